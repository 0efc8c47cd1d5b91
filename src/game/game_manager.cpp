#include "game/game_manager.h"

#include "visuals/camera_shake.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "audio/sound_manager.h"
#include "config/data_manager.h"
#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/light.h"
#include "game/game_menus.h"
#include "game/game_screens.h"
#include "objects/enemy_ctl.h"
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "progress/daily_game_duration_recoder.h"
#include "progress/key_collector.h"
#include "progress/key_reward_controller.h"
#include "progress/player_data.h"
#include "shooting/player_boom_ctl.h"
#include "shooting/player_ctl.h"

namespace ricochet {

REGISTER_COMPONENT(GameManager);

namespace {

namespace Flurry = Constant::Flurry;

// Start-up options of the run, set by the bootstrap before the game scene loads.
GameManager::StartupOptions gStartup;

bool IsModeWithLevels(GAME_TYPE type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < static_cast<int>(GAME_TYPE::COUNT);
}

}  // namespace

void GameManager::SetStartupOptions(StartupOptions options) { gStartup = std::move(options); }
const GameManager::StartupOptions& GameManager::startupOptions() { return gStartup; }

GameManager::GameManager() { objInsideExplore_.reserve(kExploreBufferSize); }
GameManager::~GameManager() = default;

void GameManager::Fields(engine::FieldVisitor& v) {
  v.Field("IsEditorMode", IsEditorMode_);
  v.Field("IsTestMode", IsTestMode_);
  v.Field("mainCam", mainCam_);
  v.Field("skinLight", skinLight_);
  v.Field("cameraShake", cameraShake_);
  v.Record("lowQualityHighlightProfile", lowQualityHighlightProfile_);
  v.Record("highQualityHighlighProfile", highQualityHighlighProfile_);
}

void GameManager::Awake() {
  SingletonAwake();
  BecomeCurrent();
  // The save store, the host bridge, the tables and the settings, then the player data.
  progress_.Start(gStartup.dataDir, gStartup.host);
  Init();
  // A mode unlocked by stars waits here until the main menu or a won level announces it;
  // the host bridge asks the scene's test switch (the daily bonus always offers a day).
  if (playerData_ != nullptr) playerData_->onNewModeUnlock = [this](GAME_TYPE mode) { SetNewModeUnlock(mode); };
  Platform::isTestMode = [this] { return IsTestMode_; };
  engine::Engine::Current().SetTargetFrameRate(60);
  // The first launch's day number, kept as a decimal string.
  launchedBefore_ = engine::PlayerPrefs::HasKey("FirstTime");
  const std::string stored = engine::PlayerPrefs::GetString("FirstTime");
  int64_t day = 0;
  if (!stored.empty()) {
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), day);
    if (error != std::errc() || end != stored.data() + stored.size()) {
      engine::Log::Error("FirstTime: \"{}\" is not a day number; counting from today", stored);
      day = 0;
    }
  }
  if (stored.empty() || day <= 0) {
    day = engine::Engine::Current().wallClock().DayNumber();
    engine::PlayerPrefs::SetString("FirstTime", std::to_string(day));
  }
  firstTime_ = day;
  SetAppropriateCameraFieldOfViewForAspectRatio();
}

void GameManager::Start() {
  // No enter step: the menus open their first form by themselves at launch.
  curState_ = GAME_STATE::MENU;
  missionInfoList_ = settings().missionInfoList;
  StartCoroutine(DelayInit());
}

void GameManager::OnDestroy() {
  CancelPendingCalls();
  if (playerData_ != nullptr) playerData_->onNewModeUnlock = nullptr;
  // A manager replaced by a newer one (a scene reload) leaves the save store and the
  // host's hooks to it; only the last one closes them.
  const bool replaced = Instance() != nullptr && Instance() != this;
  if (replaced) {
    progress_.HandOver();
  } else {
    Platform::isTestMode = nullptr;
    progress_.Quit();
  }
  playerData_ = nullptr;
  StopBeingCurrent();
  SingletonDestroy();
}

const ConfigItemData& GameManager::settings() const { return progress_.config(); }

// Scene objects are held as handles: read at each use, empty once destroyed.
engine::GameObject* GameManager::mainCam() const { return mainCam_.Get(); }
engine::Light* GameManager::skinLight() const { return skinLight_.Get(); }
CameraShake* GameManager::cameraShake() const { return cameraShake_.Get(); }
PlayerCtl* GameManager::player() const { return player_.Get(); }
PlayerBoomCtl* GameManager::playerBoom() const { return playerBoom_.Get(); }
DailyGameDurationRecoder* GameManager::dailyGameDurationRecoder() const { return dailyGameDurationRecoder_.Get(); }

engine::Routine GameManager::DelayInit() {
  co_await engine::WaitFrames{1};
  // The page manager (when the program has one) builds the in-game pages and hands them
  // in as the flow's screens.
  if (screens_ == nullptr && engine::ComponentRegistry::IsRegistered("UIManger")) gameObject()->AddComponentByName("UIManger");
  if (!SoundManager::Exists()) {
    SoundManager* sound = gameObject()->AddComponent<SoundManager>();
    // The sound manager follows the player's sound switch from now on.
    sound->playerData = playerData_;
    if (playerData_ != nullptr) SoundManager::FollowSoundSwitch(*playerData_);
  }
  // The menu's music comes in half a second later, unless a change of state (a level
  // entered at once) cancels it first: the state entered picks its own music.
  engine::Engine::Current().delayedCalls().Schedule(0.5f, [] {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGMusic(1);
  }, &startMusicHandle_, engine::CallKind::Cosmetic);
  co_await engine::WaitSeconds{0.5f};
  dailyGameDurationRecoder_ = gameObject()->GetComponent<DailyGameDurationRecoder>();
  if (dailyGameDurationRecoder_ == nullptr || playerData_ == nullptr) co_return;
  dailyGameDurationRecoder_->Initialize();
  // The player data outlives the recorder's object; a handle reads as empty once it is gone.
  engine::Ref<DailyGameDurationRecoder> recoder = dailyGameDurationRecoder_;
  playerData_->OnGoldChangeEvent.Add([recoder](int a, int b) {
    if (DailyGameDurationRecoder* listening = recoder.Get()) listening->OnGoldChangeListener(a, b);
  });
}

void GameManager::CancelPendingCalls() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().delayedCalls().CancelAll();
  winHandle_.Cancel();
  failHandle_.Cancel();
  startMusicHandle_.Cancel();
}

// ---- state machine ----

void GameManager::ChangeGameState(GAME_STATE newState, int param) {
  // A change already under way (the transition covering the screen) drops the request.
  if (IsTransitionShowing()) return;
  if (gameType_ == GAME_TYPE::MISSION && newState == GAME_STATE::GAME) {
    if (param < 1 || param > static_cast<int>(missionInfoList_.size())) {
      engine::Log::Error("No Data :: MissionInfo :: {}", param);
      return;
    }
  }
  CancelPendingCalls();
  preState_ = curState_;
  curState_ = newState;
  curLevel_ = param;
  // Any change out of a mission starts its count again, also to the menus: otherwise the
  // change would pass for a step to the mission's next level and leave the level built.
  if (gameType_ == GAME_TYPE::MISSION) curMissionLevel_ = 0;
  if (gameType_ == GAME_TYPE::MISSION && newState == GAME_STATE::GAME) {
    curMissionInfo_ = &missionInfoList_[param - 1];
    curBulletNum_ = MissionBulletNum(*curMissionInfo_);
  }
  StartTransition();
  // Keys picked up in a level left unfinished are dropped.
  if (gameType_ != GAME_TYPE::MISSION && keyCollector_ != nullptr) keyCollector_->Teardown(false);
}

bool GameManager::IsTransitionShowing() const {
  return changingState_ || (screens_ != nullptr && screens_->IsFlashPageShowing());
}

void GameManager::StartTransition() {
  changingState_ = true;
  if (screens_ != nullptr) {
    // The transition page calls FinishChangeState when its cover animation ends.
    screens_->ShowFlashPage();
  } else {
    // Without screens (headless play, tests) the change completes at the next frame.
    StartCoroutine(FinishChangeStateNextFrame());
  }
}

int GameManager::MissionBulletNum(const MissionInfo& mission) const {
  int bullets = kBaseBulletNum;
  for (int id : mission.levelId) {
    auto found = levelDataDic_.find(id);
    if (found != levelDataDic_.end()) bullets += found->second.extraBulletNum;
  }
  return bullets;
}

engine::Routine GameManager::FinishChangeStateNextFrame() {
  co_await engine::WaitFrames{1};
  FinishChangeState();
}

void GameManager::FinishChangeState() {
  changingState_ = false;
  CancelPendingCalls();
  const bool missionStep = gameType_ == GAME_TYPE::MISSION && curMissionLevel_ >= 1;
  if (!missionStep) {
    if (preState_ == GAME_STATE::MENU) {
      ExitMenuState();
    } else {
      ExitGameState();
    }
  }
  if (curState_ == GAME_STATE::MENU) {
    EnterMenuState();
  } else {
    EnterGameState();
    if (missionStep && screens_ != nullptr) screens_->UpdateMissionLevel(curMissionLevel_);
  }
}

void GameManager::LeaveLevelAtOnce() {
  CancelPendingCalls();
  if (gameType_ != GAME_TYPE::MISSION && keyCollector_ != nullptr) keyCollector_->Teardown(false);
  ExitGameState();
}

void GameManager::LeaveLevelKeepingObjects() {
  KeepPlacedObjects(true);
  LeaveLevelAtOnce();
  KeepPlacedObjects(false);
}

void GameManager::EnterLevelNextFrame() {
  CancelPendingCalls();
  preState_ = curState_;
  curState_ = GAME_STATE::GAME;
  if (gameType_ == GAME_TYPE::MISSION) {
    curMissionLevel_ = 0;
    if (curMissionInfo_ != nullptr) curBulletNum_ = MissionBulletNum(*curMissionInfo_);
  }
  changingState_ = true;
  StartCoroutine(EnterGameStateNextFrame());
}

engine::Routine GameManager::EnterGameStateNextFrame() {
  co_await engine::WaitFrames{1};
  changingState_ = false;
  CancelPendingCalls();
  EnterGameState();
}

void GameManager::EnterGameState() {
  SoundManager* sound = SoundManager::Instance();
  if (sound != nullptr) sound->PlayBGMusic(GetCurSceneType() + 2);
  if (playerData_ != nullptr && playerData_->isSoundEnable) {
    // The level's placement sounds stay quiet. Sound only: the play never waits for it.
    SoundManager::EnableSFX(false);
    engine::Engine::Current().delayedCalls().Schedule(0.5f, [] { SoundManager::EnableSFX(true); }, nullptr,
                                                      engine::CallKind::Cosmetic);
  }
  if (mainCam_ != nullptr) mainCam_->SetActive(true);
  collectedKey_ = false;
  if (gameType_ == GAME_TYPE::MISSION) {
    if (curMissionInfo_ == nullptr || curMissionLevel_ < 0 ||
        curMissionLevel_ >= static_cast<int>(curMissionInfo_->levelId.size())) {
      engine::Log::Error("No Data :: MissionLevel :: {}", curMissionLevel_);
    } else {
      const int id = curMissionInfo_->levelId[curMissionLevel_];
      if (id < 1000) {
        curGameType_ = GAME_TYPE::CLASSIC;
      } else if (id < 2000) {
        curGameType_ = GAME_TYPE::BOOM;
      } else if (id < 3000) {
        curGameType_ = GAME_TYPE::RESCUE;
      } else {
        curGameType_ = GAME_TYPE::SURVIVAL;
      }
      ResetLevel(id % 1000, curGameType_);
    }
  } else {
    StartKeyTracking();
    ResetLevel(curLevel_, gameType_);
    auto found = levelDataDic_.find(LevelKey(gameType_, curLevel_));
    curBulletNum_ = (found != levelDataDic_.end() ? found->second.extraBulletNum : 0) + kBaseBulletNum;
  }
  if (screens_ != nullptr) {
    screens_->ShowGameView();
    if (gameType_ == GAME_TYPE::MISSION) screens_->PlayMissionAnima();
    // Each card shows once per installation, the first time a level that teaches it starts.
    const int tutorial = TutorialNumber();
    screens_->SetTutorial(tutorial);
    const std::string seen = "T" + std::to_string(tutorial);
    if (!engine::PlayerPrefs::HasKey(seen)) {
      engine::PlayerPrefs::SetInt(seen, 1);
      screens_->ShowTutorial();
    }
  }
  Platform::ShowAdsBanner();
  // A mission reports its start once, at its first level; a level without a record
  // (a number asked for that does not exist) reports and marks nothing.
  if (gameType_ == GAME_TYPE::MISSION ? curMissionLevel_ == 0 : HasLevel(gameType_, curLevel_)) {
    SendLevelEvent(Flurry::flurryID_LevelStart, Flurry::flurryID_LevelStart_GreaterThan50);
    SendLevelEventOnce(Flurry::flurryID_LevelStartFirstTime, Flurry::flurryID_LevelStartFirstTime_GreaterThan50);
  }
  if (IsModeWithLevels(gameType_)) {
    const int mode = static_cast<int>(gameType_);
    if (playerData_ != nullptr && mode < static_cast<int>(playerData_->playerPreviousLevel.size())) {
      playerData_->playerPreviousLevel[mode] = curLevel_;
    }
  }
}

int GameManager::TutorialNumber() const {
  if (gameType_ == GAME_TYPE::MISSION) return kMissionTutorial;
  const std::map<int, int>& table = settings().tutorialDic();
  auto found = table.find(LevelKey(gameType_, curLevel_));
  return found != table.end() ? found->second : static_cast<int>(gameType_);
}

void GameManager::ExitGameState() {
  if (screens_ != nullptr) {
    // The card goes with its level, before the HUD under it.
    screens_->CloseTutorial();
    screens_->CloseGameView();
  }
  ExitLevel();
  Platform::ShowAdsBanner();
}

void GameManager::EnterMenuState() {
  if (mainCam_ != nullptr) mainCam_->SetActive(false);
  if (menus_ != nullptr) menus_->OpenMenu(static_cast<MENU_PAGE>(curLevel_), gameType_);
  // A level left within half a second of its start never got its effects back.
  if (playerData_ != nullptr && playerData_->isSoundEnable) SoundManager::EnableSFX(true);
  Platform::ShowAdsBanner();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGMusic(1);
}

void GameManager::ExitMenuState() {
  if (menus_ != nullptr) menus_->CloseMenu();
  Platform::ShowAdsBanner();
}

void GameManager::CheckToShowUnlockDialog() {
  if (!hasNewModeUnlock_ || menus_ == nullptr) return;
  menus_->OpenModeUnlockDialog(unlockedNewMode_);
}

// ---- shots and outcome ----

void GameManager::Shot() {
  curBulletNum_ -= 1;
  if (onShotBullet) onShotBullet(curBulletNum_);
  if (curBulletNum_ == 0) {
    // The last bullet has this long to finish the level.
    const float delay = curGameType_ == GAME_TYPE::BOOM ? 6.0f : 4.0f;
    engine::Engine::Current().delayedCalls().Schedule(delay, [this] {
      if (passLevelFlag_) return;
      failLevelFlag_ = true;
      FailLevel(0);
    }, &failHandle_);
  }
}

void GameManager::OnEnemyDie(EnemyCtl* e) {
  activeEnemyNum_ += 1;
  const int enemies = static_cast<int>(enemyPool_.EnableList().size()) - rescuePersonNum_;
  Platform::vibrate(false);
  if (activeEnemyNum_ >= enemies) {
    passLevelFlag_ = true;
    engine::Time::SetTimeScale(kSlowMotionScale);
    const bool longDelay = curGameType_ == GAME_TYPE::RESCUE || curGameType_ == GAME_TYPE::SURVIVAL;
    engine::Engine::Current().delayedCalls().Schedule(longDelay ? 4.0f : 1.0f, [this] { WinStep(); }, &winHandle_);
  }
  if (gameType_ != GAME_TYPE::MISSION && e != nullptr && e->currentLevelCarryKey) {
    collectedKey_ = true;
    if (keyCollector_ != nullptr) {
      keyCollector_->AddKey(gameType_, curLevel_, e->keyID, e->keyObj != nullptr ? e->keyObj->transform() : e->transform());
    }
  }
}

void GameManager::WinStep() {
  engine::Time::SetTimeScale(1.0f);
  if (failLevelFlag_) return;
  if (gameType_ == GAME_TYPE::MISSION && curMissionInfo_ != nullptr) {
    curMissionLevel_ += 1;
    if (curMissionLevel_ < static_cast<int>(curMissionInfo_->levelId.size())) {
      if (curBulletNum_ <= 0) {
        FailLevel(0);
      } else {
        MissionPassTask();
      }
      return;
    }
  }
  PassLevel(false);
}

void GameManager::OnPlayerDie() {
  failLevelFlag_ = true;
  Platform::vibrate(false);
  engine::Engine::Current().delayedCalls().Schedule(1.5f, [this] { FailLevel(1); }, &failHandle_);
}

void GameManager::OnHostageDie() {
  failLevelFlag_ = true;
  engine::Engine::Current().delayedCalls().Schedule(1.5f, [this] { FailLevel(2); }, &failHandle_);
}

void GameManager::MissionPassTask() {
  if (screens_ != nullptr) screens_->CloseTutorial();
  ExitLevel();
  // The transition to the mission's next level; FinishChangeState skips the exit step.
  StartTransition();
}

void GameManager::PassLevel(bool skipLevel) {
  finishLevelFlag_ = true;
  failHandle_.Cancel();
  const int stars = skipLevel ? 3 : std::min(curBulletNum_, 3);
  bool gunProgress = false;
  const int mode = static_cast<int>(gameType_);
  if (playerData_ != nullptr && IsModeWithLevels(gameType_) && mode < static_cast<int>(playerData_->playerLevel.size()) &&
      playerData_->playerLevel[mode] < curLevel_ + 1) {
    playerData_->playerLevel[mode] = curLevel_ + 1;
    gunProgress = gameType_ != GAME_TYPE::BOOM && gameType_ != GAME_TYPE::MISSION && playerData_->IsHaveGunSkin();
  }
  if (screens_ != nullptr) screens_->CloseTutorial();
  CheckFinishRewardProcess(true, stars, gunProgress);
  // A skipped level counts only as won for the first time.
  if (!skipLevel) {
    SendLevelEvent(Flurry::flurryID_LevelWin, Flurry::flurryID_LevelWin_GreaterThan50);
    const int medal = Flurry::MedalEventId(gameType_, curLevel_, std::clamp(stars, 0, 3));
    if (medal != 0) Platform::flurryLogEventMap(medal, std::to_string(curLevel_));
  }
  SendLevelEventOnce(Flurry::flurryID_LevelWinFirstTime, Flurry::flurryID_LevelWinFirstTime_GreaterThan50);
}

void GameManager::FailLevel(int failType) {
  finishLevelFlag_ = true;
  winHandle_.Cancel();
  engine::Time::SetTimeScale(1.0f);
  DeactivateShotsInFlight();
  if (screens_ != nullptr) screens_->CloseTutorial();
  // On a loss the star argument carries the fail type.
  CheckFinishRewardProcess(false, failType, false);
  SendLevelEvent(Flurry::flurryID_LevelFail, Flurry::flurryID_LevelFail_GreaterThan50);
}

// The analytics ids decide which id the mode and level report under, or none.
void GameManager::SendLevelEvent(const std::array<int, 5>& perMode, int above50Id) const {
  const int id = Flurry::LevelEventId(perMode, above50Id, gameType_, curLevel_);
  if (id != 0) Platform::flurryLogEventMap(id, std::to_string(curLevel_));
}

void GameManager::SendLevelEventOnce(const std::array<int, 5>& perMode, int above50Id) const {
  const int id = Flurry::LevelEventId(perMode, above50Id, gameType_, curLevel_);
  if (id != 0) Platform::flurryLogEventMapOnlyOnce(id, std::to_string(curLevel_));
}

// ---- the finish flow ----

void GameManager::CheckFinishRewardProcess(bool isWin, int starNum, bool addGunProgress) {
  finishResult_ = LevelOutcome{isWin, starNum, addGunProgress};
  if (onLevelFinished) onLevelFinished(finishResult_);
  if (screens_ != nullptr) screens_->CloseGameView();
  SettleKeys(isWin);
  // The chest first when this win brought the third key; the finish screen follows when
  // the chest closes (or at once when it cannot open).
  if (IsKeyChestDue(isWin) && OpenKeyChest([this] { ShowFiniViewAfterChest(); })) return;
  ShowFiniView(isWin, starNum, GetLevelSc(gameType_, curLevel_), addGunProgress);
}

void GameManager::ShowFiniViewAfterChest() {
  ShowFiniView(finishResult_.win, finishResult_.starsOrFailType, GetLevelSc(gameType_, curLevel_), finishResult_.gunProgress);
}

void GameManager::ShowFiniView(bool isWin, int starNum, int preNum, bool addGunProgress) {
  if (screens_ != nullptr) screens_->ShowFinishView(isWin, starNum, preNum, addGunProgress);
}

int GameManager::GetCurSceneType() const {
  const int group = gameType_ == GAME_TYPE::CLASSIC ? 32 : 16;
  // Counted in a wider type: the level number may be any int asked for.
  return static_cast<int>((static_cast<long long>(curLevel_) - 1) / group);
}

bool GameManager::HasLevel(GAME_TYPE mode, int level) const {
  if (mode == GAME_TYPE::MISSION) return level >= 1 && level <= static_cast<int>(missionInfoList_.size());
  if (level < 1 || level >= 1000) return false;
  return levelDataDic_.count(LevelKey(mode, level)) > 0;
}

int GameManager::GetOpenDay() const {
  return static_cast<int>(engine::Engine::Current().wallClock().DayNumber() - firstTime_);
}

void GameManager::SetAppropriateCameraFieldOfViewForAspectRatio() {
  if (mainCam_ == nullptr) return;
  engine::Camera* camera = mainCam_->GetComponent<engine::Camera>();
  if (camera == nullptr || camera->pixelWidth() <= 0) return;
  camera->fieldOfView = camera->pixelHeight() / camera->pixelWidth() >= 2 ? 70.0f : 60.0f;
}

void GameManager::SetLevelSc(GAME_TYPE type, int level, int sc) {
  if (playerData_ == nullptr || level < 1) return;
  std::vector<int>& scores = playerData_->playerScoresDic[type];
  while (static_cast<int>(scores.size()) < level) scores.push_back(0);
  scores[level - 1] = std::max(sc, scores[level - 1]);
}

int GameManager::GetLevelSc(GAME_TYPE type, int level) const {
  if (playerData_ == nullptr || level < 1) return 0;
  auto found = playerData_->playerScoresDic.find(type);
  if (found == playerData_->playerScoresDic.end() || static_cast<int>(found->second.size()) < level) return 0;
  return found->second[level - 1];
}

}  // namespace ricochet
