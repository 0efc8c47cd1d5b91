// The game flow on levels without placed objects: start-up, the state machine, the
// mission stock of bullets, and the outcome's delays, flags and stars.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/preference_store.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/game_flow_fixture.h"
#include "game/game_menus.h"
#include "game/game_screens.h"
#include "audio/sound_manager.h"
#include "shooting/player_ctl.h"
#include "progress/player_data.h"

namespace {

using ricochet::GAME_STATE;
using ricochet::GAME_TYPE;
using ricochet::GameManager;
using ricochet::LevelOutcome;

// Empty levels: key and extra bullets only, with the shooter and camera records.
constexpr const char* kEmptyLevels =
    "1_2@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "2_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "3_1@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "2015_1@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "3001_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "1001_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n";

// Base for the tests below. A test starts the game first, because Enter takes the manager from
// GameManager::Instance() and Listen hooks into the manager it is given. A second StartGame brings
// a new manager, so Listen must be called again for it, while outcome and finishes carry over
// unless the test resets them.
class GameFlow : public testing_support::GameFlowTest {
 protected:
  // Goes through the bootstrap's EnterLevel rather than ChangeGameState, so the level is already
  // playing on return and a test can shoot or end it in the next line. A refused level is a failed
  // expectation here but does not stop the test.
  GameManager* Enter(GAME_TYPE mode, int level) {
    GameManager* manager = GameManager::Instance();
    EXPECT_TRUE(game->EnterLevel(mode, level));
    return manager;
  }
  void Listen(GameManager* manager) {
    // The handler replaces whatever was set before and captures the fixture, which outlives the
    // game: TearDown resets the game while these members still exist.
    manager->onLevelFinished = [this](const LevelOutcome& o) {
      outcome = o;
      ++finishes;
    };
  }
  // Empty until a level is decided and its delay has run out, which is how the tests tell a
  // pending outcome from a delivered one.
  std::optional<LevelOutcome> outcome;
  // Counts deliveries, since outcome alone would hide a second one that overwrote the first.
  int finishes = 0;
};

TEST_F(GameFlow, StartsInTheMenuWithTheCameraOff) {
  GameManager* manager = StartGame(kEmptyLevels);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
  ASSERT_NE(manager->mainCam(), nullptr);
  EXPECT_EQ(manager->mainCam()->tag(), "MainCamera");
  EXPECT_FALSE(manager->mainCam()->activeSelf()) << "the in-game camera waits for a level";
  // One entry for each line of kEmptyLevels; the keys are all different.
  EXPECT_EQ(manager->levelDataDic().size(), 6u);
  ASSERT_NE(manager->playerData(), nullptr);
  EXPECT_EQ(engine::Engine::Current().targetFrameRate(), 60);
  EXPECT_FALSE(engine::Engine::Current().multiTouchEnabled());
}

TEST_F(GameFlow, ThePhysicsWorldTakesItsLayersFromTheProjectSettings) {
  StartGame(kEmptyLevels);
  auto* physics = game->engine().GetModule<engine::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  const engine::LayerCollisionMatrix& matrix = physics->layerMatrix();
  struct Pair {
    int a, b;
    bool collides;
  };
  // Pieces and skins (11) land on floors (10), walls (0) and props (9) but not on each other;
  // the touch plane (14) touches nothing.
  const Pair kPairs[] = {{11, 11, false}, {11, 10, true}, {11, 0, true}, {11, 9, true},
                         {12, 9, true},   {14, 0, false}, {14, 11, false}, {0, 0, true}};
  // Bodies that should rest on something need a true pair here. The list samples both results, so
  // a matrix left all on or all off fails.
  for (const Pair& pair : kPairs) {
    EXPECT_EQ(matrix.Collides(pair.a, pair.b), pair.collides) << pair.a << " with " << pair.b;
  }
  EXPECT_EQ(physics->gravity(), engine::Vector3(0.0f, -9.81f, 0.0f));
}

TEST_F(GameFlow, FirstLaunchDayIsWrittenOnceAndCountsOpenDays) {
  GameManager* manager = StartGame(kEmptyLevels);
  EXPECT_FALSE(manager->launchedBefore());
  EXPECT_EQ(manager->GetOpenDay(), 0);
  const int64_t firstDay = manager->firstTime();
  EXPECT_EQ(engine::PlayerPrefs::GetString("FirstTime"), std::to_string(firstDay));
  // Moves only the clock that StartGame put into the engine. The stored first day stays put, so
  // the difference between the two grows from 0 to 3.
  wallClock->AdvanceDays(3);
  EXPECT_EQ(manager->GetOpenDay(), 3);

  // The temporary folder belongs to the fixture and survives the restart, so this launch opens the
  // same save store and finds FirstTime in it.
  manager = StartGame(kEmptyLevels);
  EXPECT_TRUE(manager->launchedBefore());
  EXPECT_EQ(manager->firstTime(), firstDay) << "a later launch keeps the first day";
}

TEST_F(GameFlow, AManagerReplacedByANewerOneLeavesTheSaveStoreOpen) {
  GameManager* first = StartGame(kEmptyLevels);
  ASSERT_NE(first, nullptr);
  // A newer manager takes over, as on a scene reload; the older goes at the frame's end.
  auto* second = engine::GameObject::Create("ReloadedManager")->AddComponent<GameManager>();
  // The replaced manager is still alive until this frame ends. Without the frame the write below
  // would come before its teardown and could not show that the store outlives it.
  game->Frame();
  ASSERT_EQ(GameManager::Instance(), second);
  // Written after the older manager has gone. Had its teardown closed the store, this value would
  // not reach the file.
  engine::PlayerPrefs::SetString("AfterReload", "kept");
  engine::PlayerPrefs::Save();
  // The file itself, read by a store of its own, holds the write.
  std::unique_ptr<engine::PreferenceStore> reopened = engine::PreferenceStore::Open(dir.Path() / "save");
  // Reading through the game's own store could return a value that is held only in memory; a
  // second store has to find it on disk.
  EXPECT_EQ(reopened->GetString("AfterReload"), "kept");
}

TEST_F(GameFlow, FieldOfViewFollowsTheScreensIntegerAspect) {
  struct Case {
    int width, height;
    float fov;
  };
  // Height divided by width as integers gives 1, 2, 2 and 0 for these screens: 1920/1080 is 1,
  // 1600/720 is 2, 1080/540 is 2 and 720/1280 is 0. Those with 2 get 70 degrees, the others 60.
  for (const Case& c : {Case{1080, 1920, 60.0f}, Case{720, 1600, 70.0f}, Case{540, 1080, 70.0f}, Case{1280, 720, 60.0f}}) {
    // The screen size is a start option, so a new game is started for each case.
    GameManager* manager = StartGame(kEmptyLevels, c.width, c.height);
    EXPECT_FLOAT_EQ(manager->mainCam()->GetComponent<engine::Camera>()->fieldOfView, c.fov) << c.width << "x" << c.height;
  }
}

TEST_F(GameFlow, AStateChangeCompletesBehindTheCoverAndDropsRequestsMeanwhile) {
  GameManager* manager = StartGame(kEmptyLevels);
  // Start-up has a transition of its own. A request made while it still shows could be dropped,
  // and the test would then wait for a change that never began.
  Settle();
  // The mode is set before the request because ChangeGameState carries just a number; the mode
  // decides what that number refers to.
  manager->SetGameType(GAME_TYPE::CLASSIC);
  manager->ChangeGameState(GAME_STATE::GAME, 1);
  EXPECT_TRUE(manager->IsChangingState());
  EXPECT_EQ(manager->curLevelData(), nullptr) << "nothing is built before the transition ends";
  manager->ChangeGameState(GAME_STATE::GAME, 2);  // dropped
  // Runs the frames that carry the change to its end. From here the level is built and its values
  // can be read.
  EXPECT_TRUE(game->FinishStateChange());
  EXPECT_FALSE(manager->IsChangingState());
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
  EXPECT_EQ(manager->curLevel(), 1);
  // Level 1 is stored as 1_2, so 2 + 3 = 5. Had the dropped request for level 2 won, this would be
  // 0 + 3 = 3.
  EXPECT_EQ(manager->curBulletNum(), 5) << "extra bullets plus 3";
  EXPECT_TRUE(manager->mainCam()->activeSelf());
  EXPECT_EQ(manager->playerData()->GetPreviousLevel(GAME_TYPE::CLASSIC), 1);

  // Back to the level menu: the page stands in curLevel until a level is chosen.
  Settle();
  // For MENU the second argument is a page, not a level.
  manager->ChangeGameState(GAME_STATE::MENU, 1);
  EXPECT_TRUE(game->FinishStateChange());
  EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
  EXPECT_EQ(manager->preState(), GAME_STATE::GAME);
  EXPECT_EQ(manager->curLevel(), 1);
  EXPECT_FALSE(manager->mainCam()->activeSelf());
}

// The menu's music starts half a second after start-up; a level entered sooner keeps its
// own music.
TEST_F(GameFlow, TheMenuMusicOfStartUpGivesWayToAStateChangeBeforeIt) {
  GameManager* manager = StartGame(kEmptyLevels);
  // Entered with no waiting, so the change of state comes before the half second is up.
  Enter(GAME_TYPE::CLASSIC, 1);
  // One second is long enough for the delayed menu music to have started if the state change had
  // not called it off.
  RunSeconds(1.0f);
  ASSERT_NE(ricochet::SoundManager::Instance(), nullptr);
  // Level music ids start at 2, after the menu's 1. Level 1 lies in scene group 0, so the id
  // expected here is 2.
  EXPECT_EQ(ricochet::SoundManager::Instance()->lastMusicID(), manager->GetCurSceneType() + 2) << "the level's music plays";

  // Left alone, the menu plays its music once the half second is up.
  manager = StartGame(kEmptyLevels);
  RunSeconds(1.0f);
  EXPECT_EQ(ricochet::SoundManager::Instance()->lastMusicID(), 1);
}

TEST_F(GameFlow, ALevelWithoutARecordBuildsNothing) {
  GameManager* manager = StartGame(kEmptyLevels);
  Enter(GAME_TYPE::CLASSIC, 1);
  // Kept as a pointer so that the check below compares the identity of the record, not its
  // contents.
  const ricochet::LevelData* first = manager->curLevelData();
  manager->OnEnemyDie(nullptr);  // the last of no enemies: the win is decided
  ASSERT_TRUE(manager->passLevelFlag());
  // The state machine itself takes the request (the level commands refuse it earlier).
  manager->SetGameType(GAME_TYPE::CLASSIC);
  // No line of kEmptyLevels has key 40. The change still runs to its end and the state becomes
  // GAME, but the build step finds nothing to build.
  manager->ChangeGameState(GAME_STATE::GAME, 40);
  ASSERT_TRUE(game->FinishStateChange());
  EXPECT_EQ(manager->curLevelData(), first) << "the previous record stays";
  EXPECT_TRUE(manager->passLevelFlag()) << "the flags are cleared only when a level is built";
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
}

// The rows of the save store, read beside the game's own connection.
int StoredKeyCount(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // Stays -1 if opening, preparing or stepping fails, so a failed read cannot be mistaken for an
  // empty table.
  int count = -1;
  sqlite3_stmt* query = nullptr;
  // The conditions run in order and stop at the first failure, so no statement is prepared on a
  // connection that did not open. Read-only mode also keeps this helper from creating a missing
  // file.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
    count = sqlite3_column_int(query, 0);
  // The statement goes before the connection, because sqlite3_close refuses to close while a
  // statement is open. Both calls accept null, which covers the paths where opening or preparing
  // failed.
  sqlite3_finalize(query);
  sqlite3_close(db);
  return count;
}

TEST_F(GameFlow, ALevelThatDoesNotExistIsRefusedAndWritesNothing) {
  GameManager* manager = StartGame(kEmptyLevels);
  // The path is taken from the running store, so the count below reads the very file the game
  // writes.
  const std::filesystem::path store = engine::PlayerPrefs::Store().File();
  struct Case {
    GAME_TYPE mode;
    int level;
  };
  // Covers zero, a negative number, a number far too large, a gap in the file (4 has no line), the
  // two limits of int, where arithmetic on a level number would overflow, and a mission number of
  // 0.
  for (const Case& c : {Case{GAME_TYPE::CLASSIC, 0}, Case{GAME_TYPE::CLASSIC, -1}, Case{GAME_TYPE::CLASSIC, 99999},
                        Case{GAME_TYPE::CLASSIC, 4}, Case{GAME_TYPE::BOOM, std::numeric_limits<int>::min()},
                        Case{GAME_TYPE::SURVIVAL, std::numeric_limits<int>::max()}, Case{GAME_TYPE::MISSION, 0}}) {
    SCOPED_TRACE(c.level);
    const int keysBefore = StoredKeyCount(store);
    // Rules out the -1 of a failed read. Two failed reads would compare equal below and prove
    // nothing.
    ASSERT_GT(keysBefore, 0);
    // As `play --level` asks for it.
    std::string error;
    EXPECT_FALSE(ricochet::HeadlessPlay::Run(*game, c.mode, c.level, ricochet::PlayScript{}, error));
    // rfind with position 0 can match at the start alone, so this asks whether the message begins
    // with these words; the rest of it may vary.
    EXPECT_EQ(error.rfind("there is no", 0), 0u) << error;
    EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
    EXPECT_EQ(StoredKeyCount(store), keysBefore) << "no level-start marker for a level that is not there";
  }
  // A level that is there writes its first-start marker.
  const int keysBefore = StoredKeyCount(store);
  // The counterpart of the refusals: the count must grow here, which shows that the equal counts
  // above were not equal merely because markers are never written.
  Enter(GAME_TYPE::CLASSIC, 2);
  EXPECT_GT(StoredKeyCount(store), keysBefore);
}

TEST_F(GameFlow, StarsFollowTheBulletsLeft) {
  struct Case {
    int shots;
    int stars;
  };
  // Level 1 gives 5 bullets, so these shots leave 5, 4, 3, 2 and 1. Three or more left earn 3
  // stars; below that the stars equal the bullets left.
  for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{2, 3}, Case{3, 2}, Case{4, 1}}) {
    GameManager* manager = StartGame(kEmptyLevels);
    Listen(manager);
    Enter(GAME_TYPE::CLASSIC, 1);  // 5 bullets
    // Shot() is called directly, so the stock goes down without touch input or a bullet in the
    // scene.
    for (int i = 0; i < c.shots; ++i) manager->Shot();
    manager->OnEnemyDie(nullptr);  // the level's only enemy
    EXPECT_TRUE(manager->passLevelFlag());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameManager::kSlowMotionScale);
    // 0.9 s is 54 frames and the 0.2 s below adds 12, so the outcome has to arrive between frame
    // 54 and frame 66.
    RunSeconds(0.9f);
    EXPECT_FALSE(outcome) << "the win waits a second";
    RunSeconds(0.2f);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->win);
    EXPECT_EQ(outcome->starsOrFailType, c.stars) << c.shots << " shots";
    // Slow motion belongs to the wait alone. A scale left behind would slow whatever is played
    // next.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(manager->playerData()->GetCurLevel(GAME_TYPE::CLASSIC), 2) << "the next level unlocks";
    // The fixture lives on through all the cases. Without this the next case would find the old
    // outcome at its check that the win is still waiting.
    outcome.reset();
  }
}

TEST_F(GameFlow, WinningWithTheLastBulletBeatsTheOutOfBulletsLoss) {
  GameManager* manager = StartGame(kEmptyLevels);
  Listen(manager);
  Enter(GAME_TYPE::CLASSIC, 2);  // 3 bullets
  // Starts at a value no bullet count can have, so the 0 below must have come from the callback.
  int told = -1;
  manager->onShotBullet = [&told](int left) { told = left; };
  for (int i = 0; i < 3; ++i) manager->Shot();
  EXPECT_EQ(told, 0);
  // Stays inside the four seconds after which running out of bullets loses, so the loss is pending
  // but not yet delivered.
  RunSeconds(3.0f);
  manager->OnEnemyDie(nullptr);
  // Brings the time since the last shot to 6 s. A loss that had not been cancelled would have
  // arrived by now and made finishes 2.
  RunSeconds(3.0f);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->win);
  // A win keeps its meaning with no bullets left; it just earns no stars.
  EXPECT_EQ(outcome->starsOrFailType, 0);
  EXPECT_FALSE(manager->failLevelFlag());
  EXPECT_EQ(finishes, 1);
}

TEST_F(GameFlow, OutOfBulletsLosesAfterFourSeconds) {
  GameManager* manager = StartGame(kEmptyLevels);
  Listen(manager);
  Enter(GAME_TYPE::CLASSIC, 2);
  for (int i = 0; i < 3; ++i) manager->Shot();
  // 234 frames, six short of four seconds. The next step adds 12 and passes the limit.
  RunSeconds(3.9f);
  EXPECT_FALSE(outcome);
  RunSeconds(0.2f);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->win);
  // On a loss this field holds the kind of failure instead of stars: 0 for no bullets left, 1 for
  // the shooter's death, 2 for a hostage's.
  EXPECT_EQ(outcome->starsOrFailType, 0);
  EXPECT_TRUE(manager->failLevelFlag());
  EXPECT_TRUE(manager->finishLevelFlag());
}

TEST_F(GameFlow, AHostageDyingInsideTheWinDelayLosesWithType2) {
  GameManager* manager = StartGame(kEmptyLevels);
  Listen(manager);
  Enter(GAME_TYPE::CLASSIC, 1);
  manager->OnEnemyDie(nullptr);
  // Halfway through the one second a classic win waits, so the win is decided but not yet
  // delivered.
  RunSeconds(0.5f);
  manager->OnHostageDie();
  // Long enough for both the pending win and the loss to come due, so finishes would show it if
  // both were delivered.
  RunSeconds(3.0f);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->win);
  EXPECT_EQ(outcome->starsOrFailType, 2);
  EXPECT_EQ(finishes, 1) << "the pending win yields to the loss";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(manager->playerData()->GetCurLevel(GAME_TYPE::CLASSIC), 1) << "nothing unlocks";
}

TEST_F(GameFlow, TheShootersDeathLosesWithType1AfterADelay) {
  GameManager* manager = StartGame(kEmptyLevels);
  Listen(manager);
  Enter(GAME_TYPE::SURVIVAL, 1);
  manager->OnPlayerDie();
  // The checks at 1.4 s and 1.6 s bracket the delay, which is longer than a classic win's second
  // and shorter than the four seconds for lack of bullets.
  RunSeconds(1.4f);
  EXPECT_FALSE(outcome);
  RunSeconds(0.2f);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->starsOrFailType, 1);
}

TEST_F(GameFlow, RescueAndSurvivalWinsWaitFourSeconds) {
  GameManager* manager = StartGame(kEmptyLevels);
  Listen(manager);
  Enter(GAME_TYPE::SURVIVAL, 1);
  // The same call that decides a classic level, but in this mode the outcome is held back four
  // times as long.
  manager->OnEnemyDie(nullptr);
  RunSeconds(3.9f);
  EXPECT_FALSE(outcome);
  RunSeconds(0.2f);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->win);
}

TEST_F(GameFlow, AStateChangeCancelsThePendingOutcome) {
  GameManager* manager = StartGame(kEmptyLevels);
  Listen(manager);
  Enter(GAME_TYPE::CLASSIC, 1);
  manager->OnEnemyDie(nullptr);
  // Called with the win still pending. The retry builds the level again, and the old timer must
  // not decide the new attempt.
  manager->Retry();
  // Twice the delay of a classic win, so a timer that survived the retry would have fired.
  RunSeconds(2.0f);
  EXPECT_FALSE(outcome);
  EXPECT_FALSE(manager->passLevelFlag()) << "the retried level starts undecided";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameFlow, AMissionSharesOneStockOfBulletsAcrossItsLevels) {
  GameManager* manager = StartGame(kEmptyLevels);
  Listen(manager);
  // Missions are numbered from 1 in the order of this list, so mission 1 is the first entry with
  // levels 1, 2 and 3.
  manager->SetMissionInfoList({ricochet::MissionInfo{0, {1, 2, 3}}, ricochet::MissionInfo{0, {2015, 1001}}});
  Enter(GAME_TYPE::MISSION, 1);
  // The stock is added up over all the levels at the start, and the basic 3 is counted once for
  // the mission, not once per level.
  EXPECT_EQ(manager->curBulletNum(), 6) << "extra bullets 2 + 0 + 1, plus 3";
  // The two modes differ inside a mission: curGameType is that of the level being played, gameType
  // stays MISSION throughout.
  EXPECT_EQ(manager->curGameType(), GAME_TYPE::CLASSIC);
  EXPECT_EQ(manager->curMissionLevel(), 0);
  manager->Shot();
  manager->OnEnemyDie(nullptr);
  RunSeconds(1.2f);  // the win step moves on
  // Further levels remain, so winning this one starts a change of state instead of reporting an
  // outcome.
  EXPECT_FALSE(outcome);
  EXPECT_TRUE(game->FinishStateChange());
  EXPECT_EQ(manager->curMissionLevel(), 1);
  // curMissionLevel counts from 0, so index 1 is the second id in the list, level 2.
  EXPECT_EQ(manager->curLevelData(), &manager->levelDataDic().at(2));
  // 6 less the one shot. Level 2 by itself would give 3, so the stock is not filled again on
  // entry.
  EXPECT_EQ(manager->curBulletNum(), 5) << "the bullets left carry over";
  EXPECT_EQ(manager->gameType(), GAME_TYPE::MISSION);

  // Winning the second level with no bullets left loses the mission.
  for (int i = 0; i < 5; ++i) manager->Shot();
  // The third level would have to be played with an empty stock, so the win turns into an
  // out-of-bullets loss. A single classic level won this way stays a win.
  manager->OnEnemyDie(nullptr);
  RunSeconds(1.2f);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->win);
  EXPECT_EQ(outcome->starsOrFailType, 0);
}

TEST_F(GameFlow, AMissionLevelIdPicksTheModeOfItsLevel) {
  GameManager* manager = StartGame(kEmptyLevels);
  manager->SetMissionInfoList({ricochet::MissionInfo{0, {2015, 1001}}});
  Enter(GAME_TYPE::MISSION, 1);
  // Id 2015 belongs to RESCUE, although the mission itself was entered as MISSION.
  EXPECT_EQ(manager->curGameType(), GAME_TYPE::RESCUE);
  EXPECT_EQ(manager->gameType(), GAME_TYPE::MISSION);
  EXPECT_EQ(manager->curLevelData(), &manager->levelDataDic().at(2015));
  // The basic 3, plus 1 from level 2015 and 0 from level 1001.
  EXPECT_EQ(manager->curBulletNum(), 3 + 1 + 0);
}

TEST_F(GameFlow, LeavingAMissionFromItsSecondLevelRemovesThatLevel) {
  GameManager* manager = StartGame(kEmptyLevels);
  manager->SetMissionInfoList({ricochet::MissionInfo{0, {1, 2, 3}}});
  Enter(GAME_TYPE::MISSION, 1);
  manager->OnEnemyDie(nullptr);
  RunSeconds(1.2f);
  ASSERT_TRUE(game->FinishStateChange());
  ASSERT_EQ(manager->curMissionLevel(), 1);
  // Makes the later check meaningful: the shooter has to be active now for its absence to show
  // that the level was removed.
  ASSERT_TRUE(manager->player()->gameObject()->activeSelf());
  Settle();
  manager->ChangeGameState(GAME_STATE::MENU, static_cast<int>(ricochet::MENU_PAGE::LEVEL));
  ASSERT_TRUE(game->FinishStateChange());
  // The position in the mission goes back to its first level, so the next mission does not begin
  // in the middle.
  EXPECT_EQ(manager->curMissionLevel(), 0);
  EXPECT_FALSE(manager->player()->gameObject()->activeSelf()) << "the level went with the menu";
  EXPECT_TRUE(manager->surroundingPool().EnableList().empty());
}

TEST_F(GameFlow, AMissionNumberWithoutAMissionIsRefused) {
  GameManager* manager = StartGame(kEmptyLevels);
  manager->SetMissionInfoList({});
  manager->SetGameType(GAME_TYPE::MISSION);
  manager->ChangeGameState(GAME_STATE::GAME, 1);
  // The refusal comes before any transition starts, so it can be seen at once, without running a
  // frame.
  EXPECT_FALSE(manager->IsChangingState());
  EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
}

TEST_F(GameFlow, LevelStarsKeepTheBest) {
  GameManager* manager = StartGame(kEmptyLevels);
  // Drops whatever scores the new save starts with, so the list below holds just what this test
  // stores.
  manager->playerData()->playerScoresDic[GAME_TYPE::CLASSIC].clear();
  manager->SetLevelSc(GAME_TYPE::CLASSIC, 5, 2);
  // Level 5 is kept at index 4. The list grows to reach it, and the levels skipped on the way get
  // 0 stars.
  EXPECT_EQ(manager->playerData()->playerScoresDic[GAME_TYPE::CLASSIC], (std::vector<int>{0, 0, 0, 0, 2}));
  manager->SetLevelSc(GAME_TYPE::CLASSIC, 5, 1);
  EXPECT_EQ(manager->GetLevelSc(GAME_TYPE::CLASSIC, 5), 2);
  EXPECT_EQ(manager->GetLevelSc(GAME_TYPE::CLASSIC, 6), 0) << "beyond the list";
  EXPECT_EQ(manager->GetLevelSc(GAME_TYPE::CLASSIC, 2), 0);
}

TEST_F(GameFlow, SceneGroupsAre32ClassicLevelsOr16OfOtherModes) {
  GameManager* manager = StartGame(kEmptyLevels);
  struct Case {
    GAME_TYPE mode;
    int level;
    int group;
  };
  // The pairs 32/33 and 16/17 sit on either side of a group's edge, which fits (level - 1) divided
  // by the group size: 31/32 is 0 and 32/32 is 1. Mission 40 gives 39/16 = 2.
  for (const Case& c : {Case{GAME_TYPE::CLASSIC, 32, 0}, Case{GAME_TYPE::CLASSIC, 33, 1}, Case{GAME_TYPE::RESCUE, 16, 0},
                        Case{GAME_TYPE::RESCUE, 17, 1}, Case{GAME_TYPE::MISSION, 40, 2}}) {
    // In the menus the level number is the page asked for; the group follows it at once.
    manager->SetGameType(c.mode);
    manager->ChangeGameState(GAME_STATE::MENU, c.level);
    EXPECT_EQ(manager->GetCurSceneType(), c.group) << static_cast<int>(c.mode) << " level " << c.level;
    // All cases share one manager, so the cover must clear before the next request or that one
    // would be dropped.
    Settle();
  }
}

// Screens and menus that note what the flow asks of them; the transition stays up until the test
// ends it, as the cover animation would.
class NotingScreens : public ricochet::GameScreens, public ricochet::GameMenus {
 public:
  void ShowFlashPage() override {
    // The flag stays up until EndCover, so the manager sees a transition in progress for as long
    // as the test wants one.
    flashShowing = true;
    calls.push_back("flash");
  }
  bool IsFlashPageShowing() const override { return flashShowing; }
  void ShowGameView() override { calls.push_back("hud"); }
  void CloseGameView() override { calls.push_back("close hud"); }
  void PlayMissionAnima() override { calls.push_back("mission anima"); }
  void UpdateMissionLevel(int missionLevel) override { calls.push_back("mission level " + std::to_string(missionLevel)); }
  void SetTutorial(int tutorial) override { calls.push_back("tutorial " + std::to_string(tutorial)); }
  void ShowTutorial() override { calls.push_back("show tutorial"); }
  void CloseTutorial() override { calls.push_back("close tutorial"); }
  // starNum holds the stars of a win or the fail type of a loss, as in LevelOutcome; preNum is the
  // number of stars stored earlier.
  void ShowFinishView(bool isWin, int starNum, int preNum, bool addGunProgress) override {
    calls.push_back(fmt::format("finish {} {} over {}{}", isWin ? "win" : "fail", starNum, preNum, addGunProgress ? " with gun" : ""));
  }
  void OpenMenu(ricochet::MENU_PAGE page, GAME_TYPE type) override {
    calls.push_back("menu " + std::to_string(static_cast<int>(page)) + " of mode " + std::to_string(static_cast<int>(type)));
  }
  void CloseMenu() override { calls.push_back("close menu"); }
  void OpenModeUnlockDialog(GAME_TYPE mode) override { calls.push_back("unlock " + std::to_string(static_cast<int>(mode))); }

  // The cover animation ends: the page closes itself and the flow finishes the change.
  void EndCover(GameManager* manager) {
    // Lowered before the manager finishes, so the page no longer counts as showing while the new
    // state is set up.
    flashShowing = false;
    manager->FinishChangeState();
  }

  bool flashShowing = false;
  // Screens and menus write into this one list, so a test can compare the order of calls across
  // both interfaces.
  std::vector<std::string> calls;
};

TEST_F(GameFlow, AChangeOfStateWaitsForTheTransitionAndShowsTheScreensOfTheNewState) {
  GameManager* manager = StartGame(kEmptyLevels);
  NotingScreens screens;
  manager->SetScreens(&screens);
  manager->SetMenus(&screens);
  manager->SetGameType(GAME_TYPE::CLASSIC);
  manager->ChangeGameState(GAME_STATE::GAME, 1);
  game->RunFrames(30);
  EXPECT_EQ(manager->curLevelData(), nullptr) << "nothing is built while the cover is still coming up";
  manager->ChangeGameState(GAME_STATE::MENU, 1);
  // curState changes as soon as a request is accepted, while the level waits for the end of the
  // cover. That is why GAME is already reported with no record loaded.
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME) << "a request during the transition is dropped";
  screens.EndCover(manager);
  EXPECT_EQ(manager->curLevelData(), &manager->levelDataDic().at(1));

  manager->ChangeGameState(GAME_STATE::MENU, static_cast<int>(ricochet::MENU_PAGE::LEVEL));
  screens.EndCover(manager);
  // The first five calls enter the level and the rest leave it for the menu. The dropped request
  // has left no flash of its own between them.
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"flash", "close menu", "hud", "tutorial 0", "show tutorial", "flash", "close tutorial",
                                                     "close hud", "menu 1 of mode 0"}));

  // A mission: its title animation at the start, its bar at the next level, no exit step
  // between its levels.
  screens.calls.clear();
  manager->SetMissionInfoList({ricochet::MissionInfo{0, {1, 2}}});
  manager->SetGameType(GAME_TYPE::MISSION);
  manager->ChangeGameState(GAME_STATE::GAME, 1);
  screens.EndCover(manager);
  manager->OnEnemyDie(nullptr);
  RunSeconds(1.2f);
  // No outcome ends the level here. The manager itself asks for the transition, which is why a
  // raised flag is the sign to look for.
  ASSERT_TRUE(screens.flashShowing) << "the win step moves on to the mission's next level";
  screens.EndCover(manager);
  EXPECT_EQ(manager->curLevelData(), &manager->levelDataDic().at(2));
  // The mission's card shows at its first level only.
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"flash", "close menu", "hud", "mission anima", "tutorial 4", "show tutorial",
                                                     "close tutorial", "flash", "hud", "mission anima", "tutorial 4",
                                                     "mission level 1"}));
  // The screens object is a local and dies at the end of this body, while the game lives until
  // TearDown. The manager must let go of it first.
  manager->SetScreens(nullptr);
  manager->SetMenus(nullptr);
}

TEST_F(GameFlow, ADecidedLevelClosesTheHudAndShowsTheFinishScreenWithTheStoredStars) {
  GameManager* manager = StartGame(kEmptyLevels);
  NotingScreens screens;
  manager->SetScreens(&screens);
  manager->SetMenus(&screens);
  manager->SetGameType(GAME_TYPE::CLASSIC);
  // Stored before either level starts, so both finish screens have 2 as the earlier result. The
  // loss after the win still expects 2, so deciding a level does not by itself store its stars.
  manager->SetLevelSc(GAME_TYPE::CLASSIC, 1, 2);
  struct Case {
    bool win;
    std::vector<std::string> calls;
  };
  // Level 1 has 2 extra bullets: a win with all five left earns 3 stars over the 2 stored;
  // a first pass advances the gun. A loss carries its fail type (1: the shooter died).
  for (const Case& c : {Case{true, {"close tutorial", "close hud", "finish win 3 over 2 with gun"}},
                      Case{false, {"close tutorial", "close hud", "finish fail 1 over 2"}}}) {
    manager->ChangeGameState(GAME_STATE::GAME, 1);
    screens.EndCover(manager);
    // Drops the calls made on entering the level, leaving just those of the finish to compare.
    screens.calls.clear();
    std::optional<LevelOutcome> heard;
    manager->onLevelFinished = [&heard](const LevelOutcome& o) { heard = o; };
    if (c.win) {
      manager->OnEnemyDie(nullptr);
    } else {
      manager->OnPlayerDie();
    }
    // Covers both delays, the one second of a win and the longer wait after the shooter's death.
    RunSeconds(1.6f);
    EXPECT_EQ(screens.calls, c.calls);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->win, c.win);
    EXPECT_FALSE(manager->IsKeyChestDue(c.win)) << "no key was picked up";
  }
  manager->SetScreens(nullptr);
  manager->SetMenus(nullptr);
}

}  // namespace
