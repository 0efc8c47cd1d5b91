// Keys picked up from enemies and the rewards of the key chest, in a running game: keys
// count only on a win and never past three, a mission keeps its keys hidden, and the chest
// deals its nine rewards with the best one (the skin on offer, or the largest gold) at
// reward index 8.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/data_manager.h"
#include "engine/prefs/player_prefs.h"
#include "game/headless_play.h"
#include "game/play_script.h"
#include "game_flow_fixture.h"
#include "objects/enemy_ctl.h"
#include "progress/key_collector.h"
#include "progress/key_reward_controller.h"
#include "progress/player_data.h"

namespace {

using engine::PlayerPrefs;
using ricochet::EnemyCtl;
using ricochet::GAME_TYPE;
using ricochet::GameManager;
using ricochet::KeyCollector;
using ricochet::KeyRewardController;
using ricochet::SkinRewardData;

// Shared by the three levels below, so they differ only in the enemies, hostage and wall added
// after it.
const std::string kHead = "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0@SGroundA;0_0_0_0_0_0_100_100_100";
// CLASSIC 1: two key carriers in one line (keys 0 and 1), one shot wins.
// CLASSIC 2: a key carrier with a hostage behind it in the same line, one shot loses.
// CLASSIC 3: a key carrier in line and an enemy off to the side behind a wall.
std::string Levels() {
  return "1_0" + kHead + "@EnemyKeyA;0_0_400_0_18000_0_100_100_100_1@EnemyKeyB;0_0_700_0_18000_0_100_100_100_1\n" +
         "2_0" + kHead + "@EnemyKeyA;0_0_400_0_18000_0_100_100_100_1@EHostageA;0_0_700_0_18000_0_100_100_100_0\n" +
         "3_0" + kHead + "@EnemyKeyA;0_0_400_0_18000_0_100_100_100_1@WallA;500_100_300_0_0_0_200_200_40" +
         "@EnemyA;500_0_700_0_18000_0_100_100_100_0\n";
}

// Each case of the flow test begins with Start, enters a level, fires one shot down the line and
// then compares the keys in three places: the level's collector, the player data and the stored
// prefs.
class KeyFlow : public testing_support::GameFlowTest {
 protected:
  // A first run (a fresh save) holding `keysHeld` keys.
  GameManager* Start(int keysHeld) {
    // The running game goes first, then its save, then a new game starts on the empty folder.
    // Without this, marks stored by one case would reach the next: the first two cases both play
    // level 1, and the second expects both keys to be there to collect.
    game.reset();
    std::filesystem::remove_all(dir.Path() / "save");
    GameManager* gm = StartGame(Levels());
    gm->playerData()->SetKey(keysHeld);
    return gm;
  }
  void Enter(GAME_TYPE mode, int level) {
    // A fatal assertion leaves only this helper, not the test that called it, and it requires the
    // helper to return void.
    ASSERT_TRUE(game->EnterLevel(mode, level));
    RunSeconds(0.5f);  // everyone lands
  }
  // Selects by carryKey, which belongs to the level's layout, not by currentLevelCarryKey, which
  // tells whether the key is there to take this time. A carrier whose key is already collected or
  // hidden is therefore still listed, so tests can check that state on it.
  std::vector<EnemyCtl*> Carriers() const {
    std::vector<EnemyCtl*> out;
    for (EnemyCtl* e : game->gameManager()->enemyPool().EnableList()) {
      if (e->carryKey) out.push_back(e);
    }
    return out;
  }
};

// Each case is followed through three moments: the key picked up but not credited, the end of the
// level that credits or drops it, and a second entry that shows whether it can be collected again.
TEST_F(KeyFlow, KeysCountOnlyOnAWinAndNeverPastThree) {
  struct Case {
    const char* name;
    int level;
    int held;
    const char* outcome;  // "win", "loss", "left": the level abandoned for the menu
    int keysAfter;
    // The prefs entries expected afterwards, one per collected key, named by mode, level and key
    // index.
    std::vector<std::string> marked;
  };
  const Case cases[] = {
      {"two keys with two held make three", 1, 2, "win", 3, {"CLASSIC-1-0", "CLASSIC-1-1"}},
      {"two keys with none held make two", 1, 0, "win", 2, {"CLASSIC-1-0", "CLASSIC-1-1"}},
      {"a lost level drops its key", 2, 1, "loss", 1, {}},
      {"a level left for the menu drops its key", 3, 0, "left", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager* gm = Start(c.held);
    Enter(GAME_TYPE::CLASSIC, c.level);
    for (EnemyCtl* carrier : Carriers()) EXPECT_TRUE(carrier->currentLevelCarryKey) << "a key not collected yet shows";
    ShootAt(0.0f, 6.0f);
    RunSeconds(0.8f);
    EXPECT_TRUE(gm->collectedKey());
    // The collector's count includes the keys held and has no ceiling of three: in the first case
    // it shows 2 + 2 = 4 while the player still holds 2. The limit applies when the win is
    // credited, giving 3.
    EXPECT_EQ(gm->keyCollector()->currentKeyCount(), c.held + (c.level == 1 ? 2 : 1)) << "the counter shows every key picked up";
    EXPECT_EQ(gm->playerData()->key(), c.held) << "nothing is credited before the level ends";
    if (std::string(c.outcome) == "left") {
      // Leaving is done while the level is still undecided; on level 3 the enemy beside the line
      // is alive after the shot.
      gm->ChangeGameState(ricochet::GAME_STATE::MENU, 1);
      Settle();
    } else {
      RunSeconds(2.0f);
      // The hostage's death decides a loss even though the last enemy fell first.
      EXPECT_EQ(gm->failLevelFlag(), std::string(c.outcome) == "loss");
      EXPECT_TRUE(gm->finishLevelFlag());
    }
    EXPECT_EQ(gm->playerData()->key(), c.keysAfter);
    // The fallback of -1 tells a missing entry from a stored 0, which the last case expects.
    EXPECT_EQ(PlayerPrefs::GetInt("Key", -1), c.keysAfter) << "the count is stored at once";
    EXPECT_FALSE(gm->keyCollector()->isActuated());
    // All four names are looked up in every case, so a key marked under another level or index is
    // caught, as is a mark left by a lost or abandoned level.
    for (const char* key : {"CLASSIC-1-0", "CLASSIC-1-1", "CLASSIC-2-0", "CLASSIC-3-0"}) {
      const bool marked = std::find(c.marked.begin(), c.marked.end(), key) != c.marked.end();
      EXPECT_EQ(PlayerPrefs::HasKey(key), marked) << key;
    }
    // Needs both a win and three keys: the second case wins but ends with two, so no chest is due.
    EXPECT_EQ(gm->IsKeyChestDue(std::string(c.outcome) == "win"), c.keysAfter == 3) << "the chest waits for the third key";

    // Back in the level, a collected key is gone and a dropped one is there again.
    Settle();
    Enter(GAME_TYPE::CLASSIC, c.level);
    for (EnemyCtl* carrier : Carriers()) {
      // No expected marks means the key was dropped, so the same flag says that it must be back.
      // After a win the carrier still stands in the level, but without its key.
      EXPECT_EQ(carrier->currentLevelCarryKey, c.marked.empty());
      EXPECT_EQ(carrier->keyObj->activeSelf(), c.marked.empty());
    }
  }
}

// Uses the two-carrier layout that CLASSIC level 1 has, so the difference in behaviour comes from
// the mode.
TEST_F(KeyFlow, AMissionHidesItsKeysAndNeverOpensTheChest) {
  GameManager* gm = Start(2);
  ricochet::MissionInfo mission;
  mission.levelId = {1};
  gm->SetMissionInfoList({mission});
  gm->SetGameType(GAME_TYPE::MISSION);
  Enter(GAME_TYPE::MISSION, 1);
  // Fixes the number of carriers, since the loop below would pass without checking anything if the
  // list were empty.
  ASSERT_EQ(Carriers().size(), 2u);
  for (EnemyCtl* carrier : Carriers()) {
    EXPECT_FALSE(carrier->currentLevelCarryKey);
    EXPECT_FALSE(carrier->keyObj->activeSelf());
  }
  ShootAt(0.0f, 6.0f);
  RunSeconds(2.0f);
  ASSERT_TRUE(gm->passLevelFlag());
  EXPECT_FALSE(gm->collectedKey());
  EXPECT_EQ(gm->playerData()->key(), 2);
  // The win must leave no mark under either mode; a CLASSIC mark would take the key away from a
  // player who has not collected it there.
  EXPECT_FALSE(PlayerPrefs::HasKey("CLASSIC-1-0"));
  EXPECT_FALSE(PlayerPrefs::HasKey("MISSION-1-0"));
  EXPECT_FALSE(gm->IsKeyChestDue(true));
  // Rules out the key count as the reason for the refusal above: with three keys and a win only
  // the mode is left to decide it.
  gm->playerData()->SetKey(3);
  EXPECT_FALSE(gm->IsKeyChestDue(true)) << "not even with three keys held";
}

// The scripted solutions of the shipped levels: "classic 3" -> its script.
std::map<std::string, std::string> ShippedSolutions() {
  std::map<std::string, std::string> out;
  std::ifstream in(std::filesystem::path(RICOCHET_SOURCE_DIR) / "tests/data/level_solutions.txt");
  std::string line;
  // A file that cannot be opened gives an empty map, which the test reports when it looks up its
  // first solution.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string mode, level, stars, script;
    // The first three words are split at white space; the stars are read only to step over them.
    // The rest of the line, after its leading blanks, is the script, which may itself contain
    // spaces.
    fields >> mode >> level >> stars;
    std::getline(fields >> std::ws, script);
    // A later line for the same mode and level replaces an earlier one.
    out[mode + " " + level] = script;
  }
  return out;
}

TEST_F(KeyFlow, ThePackagedLevelsBringTheThirdKeyWithinTheFirstTenLevels) {
  game.reset();
  GameManager* gm = StartGame();
  const std::map<std::string, std::string> solutions = ShippedSolutions();
  // The CLASSIC levels whose enemies carry a key, in play order.
  std::vector<int> keyLevels;
  // Collects the levels where at least one enemy carries a key. A gap in the level data stops the
  // test here, before the missing entry is read.
  for (int level = 1; level <= 14; ++level) {
    auto found = gm->levelDataDic().find(ricochet::LevelKey(GAME_TYPE::CLASSIC, level));
    ASSERT_NE(found, gm->levelDataDic().end()) << level;
    const auto& enemies = found->second.enemyInfoList;
    if (std::any_of(enemies.begin(), enemies.end(), [](const auto& e) { return e.carryKey; })) keyLevels.push_back(level);
  }
  // Needed before the list is indexed here and in the loop, which reads its first three entries.
  ASSERT_GE(keyLevels.size(), 3u);
  EXPECT_LE(keyLevels[0], 10) << "the first key comes early";
  // Won by their scripted solutions, as a player would win them, the third brings the chest.
  int keys = 0;
  // Plays just the first three key levels one after another in the same game and skips those
  // between, so the keys add up across wins.
  for (size_t i = 0; i < 3; ++i) {
    const int level = keyLevels[i];
    SCOPED_TRACE(testing::Message() << "CLASSIC " << level);
    auto solution = solutions.find("classic " + std::to_string(level));
    ASSERT_NE(solution, solutions.end());
    std::string error;
    std::optional<ricochet::PlayScript> script = ricochet::PlayScript::Parse(solution->second, "solution", error);
    ASSERT_TRUE(script) << error;
    std::optional<ricochet::PlayResult> result = ricochet::HeadlessPlay::Run(*game, GAME_TYPE::CLASSIC, level, *script, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->outcome, "win");
    // Each win must add exactly one key, giving 1, 2 and 3 in turn; the chest is due only after
    // the last.
    EXPECT_EQ(gm->playerData()->key(), ++keys);
    EXPECT_TRUE(PlayerPrefs::HasKey(KeyCollector::KeyPrefName(GAME_TYPE::CLASSIC, level, 0)));
    EXPECT_EQ(gm->IsKeyChestDue(true), keys == 3);
  }
}

// ---- the chest's rewards ----

class ChestRewards : public testing_support::GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    gm = StartGame();
    player = gm->playerData();
  }
  // Builds a controller of the test's own on the real player data and reward tables. The callbacks
  // capture the fixture and not the controller, so they stay valid when the controller is
  // returned. The fixed seed makes the deals the same in every run.
  KeyRewardController MakeController() {
    KeyRewardController controller(*player, ricochet::DataManager::baseRewardDataList, ricochet::DataManager::skinRewardDataList);
    controller.random.seed(7);
    controller.onGiveRewardEvent = [this](int slot, const std::optional<SkinRewardData>& skin, int before, int gold) {
      // -1 stands for no skin, so that a record can be compared as four plain numbers.
      given.push_back({slot, skin ? skin->skin_id : -1, before, gold});
    };
    controller.onKeyValueChangeEvent = [this](int keys, int opened) { spent.emplace_back(keys, opened); };
    return controller;
  }
  // The slot that holds a reward index, found as its position in the deal.
  int SlotOf(const KeyRewardController& controller, int rewardIndex) const {
    const auto& indexes = controller.rewardIndexs();
    return static_cast<int>(std::find(indexes.begin(), indexes.end(), rewardIndex) - indexes.begin());
  }
  // One reward as reported: the slot, the skin id, the gold held before it and the gold paid. The
  // defaulted comparison lets whole lists be compared.
  struct Given {
    int slot, skin, before, gold;
    bool operator==(const Given&) const = default;
  };

  GameManager* gm = nullptr;
  ricochet::PlayerData* player = nullptr;
  std::vector<Given> given;
  std::vector<std::pair<int, int>> spent;
};

TEST_F(ChestRewards, TheGoldListsComeFromTheTableAndEachVisitDealsAPermutation) {
  KeyRewardController controller = MakeController();
  EXPECT_EQ(controller.goldRewardForBestGold(), (std::vector<int>{50, 50, 50, 50, 100, 100, 100, 200, 500}));
  // One entry shorter than the list above: when a skin is on offer it takes the place of reward
  // index 8, and the other eight amounts stay the same.
  EXPECT_EQ(controller.goldRewardForBestSkin(), (std::vector<int>{50, 50, 50, 50, 100, 100, 100, 200}));
  EXPECT_EQ(controller.bestGoldReward(), 500);
  std::set<std::vector<int>> deals;
  for (int visit = 0; visit < 6; ++visit) {
    controller.Actuate(3);
    std::vector<int> deal(controller.rewardIndexs().begin(), controller.rewardIndexs().end());
    // Sorting a copy shows that each index from 0 to 8 occurs once, while the deal itself keeps
    // its order for the set.
    std::vector<int> sorted = deal;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    deals.insert(deal);
  }
  // Equal deals fall together in the set, so more than one entry means that at least two of the
  // six visits differed.
  EXPECT_GT(deals.size(), 1u) << "the rewards are dealt again for every visit";
}

TEST_F(ChestRewards, RewardIndexEightGivesTheLargestGoldOrTheSkinOnOffer) {
  for (bool skinLeft : {false, true}) {
    SCOPED_TRACE(skinLeft ? "a skin on offer" : "every chest skin owned");
    // Both rounds write to the same fixture lists, so the records of the first must go before the
    // second is compared.
    given.clear();
    spent.clear();
    // Set before Actuate, which settles the visit's offer: skin 5 is the only one left to win, or
    // there is none.
    player->remainSkinList = skinLeft ? std::vector<int>{5} : std::vector<int>{};
    player->SetKey(3);
    player->SetGold(1000);
    player->SetShowNewSkinHint(false);
    KeyRewardController controller = MakeController();
    controller.Actuate(3);
    ASSERT_EQ(controller.bestSkinReward().has_value(), skinLeft);
    const int best = SlotOf(controller, 8);
    ASSERT_TRUE(controller.TryOpenChest(best));
    EXPECT_EQ(player->key(), 2);
    // One report, with two keys left and one chest opened.
    EXPECT_EQ(spent, (std::vector<std::pair<int, int>>{{2, 1}}));
    if (skinLeft) {
      EXPECT_EQ(given, (std::vector<Given>{{best, 5, 1000, 0}}));
      EXPECT_EQ(player->gold(), 1000);
      EXPECT_TRUE(player->skinData[5]);
      EXPECT_EQ(player->useSkin, 5) << "the new skin is put on";
      EXPECT_TRUE(player->ShowNewSkinHint());
    } else {
      EXPECT_EQ(given, (std::vector<Given>{{best, -1, 1000, 500}}));
      EXPECT_EQ(player->gold(), 1500);
      EXPECT_FALSE(player->ShowNewSkinHint());
    }
    // Any other chest pays gold from the list of the visit.
    const int other = SlotOf(controller, 7);
    // Index 7 is worth 200 in both gold lists. The gold before it is worked back from the present
    // total: 1700 - 200 = 1500 after the gold prize, 1200 - 200 = 1000 after the skin.
    ASSERT_TRUE(controller.TryOpenChest(other));
    EXPECT_EQ(given.back(), (Given{other, -1, player->gold() - 200, 200}));
  }
}

TEST_F(ChestRewards, WithoutKeysNoChestOpensAndNothingChanges) {
  player->SetKey(0);
  player->SetGold(300);
  KeyRewardController controller = MakeController();
  controller.Actuate(0);
  // The first and last valid slots and one beyond each end; without a key all four are refused.
  for (int slot : {0, 8, 9, -1}) EXPECT_FALSE(controller.TryOpenChest(slot)) << slot;
  // With a key in hand, slot 9 can only be refused for being out of range, and the refusal must
  // not cost the key.
  player->SetKey(1);
  EXPECT_FALSE(controller.TryOpenChest(9)) << "there is no tenth chest";
  EXPECT_EQ(player->gold(), 300);
  EXPECT_EQ(player->key(), 1);
  EXPECT_EQ(controller.chestOpenCount(), 0);
  EXPECT_TRUE(given.empty());
  EXPECT_TRUE(spent.empty());
}

TEST_F(ChestRewards, SkinsAreOfferedInTurnFromTheRowAfterTheLastOffered) {
  // Five rows; the previous visit offered row 2, so the search runs 3, 4, 0, 1, 2.
  const std::vector<SkinRewardData> rows = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 5}, {"e", 6}};
  struct Case {
    std::vector<int> winnable;  // skin ids still to win
    int row;                    // the row offered; -1 none
  };
  // With skin 5 gone, row 3 is passed over for row 4. With only skin 3 left the search goes all
  // the way round to row 2, the one offered last. With nothing left there is no offer.
  const Case cases[] = {
      {{1, 2, 3, 5, 6}, 3}, {{1, 2, 3, 6}, 4}, {{1, 2, 3}, 0}, {{2, 3}, 1}, {{3}, 2}, {{}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected row " << c.row);
    // Written again for each case, because a successful offer stores its own row there. An empty
    // offer leaves the 2 in place.
    PlayerPrefs::SetInt("PreviouSkinID", 2);
    player->remainSkinList = c.winnable;
    KeyRewardController controller(*player, ricochet::DataManager::baseRewardDataList, rows);
    const std::optional<SkinRewardData> offered = controller.GetAvailableSkinReward();
    EXPECT_EQ(offered ? offered->id : "", c.row >= 0 ? rows[static_cast<size_t>(c.row)].id : "");
    EXPECT_EQ(PlayerPrefs::GetInt("PreviouSkinID", -1), c.row >= 0 ? c.row : 2) << "the row offered is remembered";
  }
  // A first visit ("PreviouSkinID" missing) starts at row 0; a damaged value starts there too.
  for (int stored : {-1, -7}) {
    PlayerPrefs::SetInt("PreviouSkinID", stored);
    // Every skin in the table can be won, so the first row looked at is the one offered, and "a"
    // shows that the search began at row 0.
    player->remainSkinList = {1, 2, 3, 5, 6};
    KeyRewardController controller(*player, ricochet::DataManager::baseRewardDataList, rows);
    const std::optional<SkinRewardData> offered = controller.GetAvailableSkinReward();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->id, "a") << stored;
  }
}

}  // namespace
