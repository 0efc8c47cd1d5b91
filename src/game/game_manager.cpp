#include "game/game_manager.h"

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
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "progress/daily_game_duration_recoder.h"
#include "progress/player_data.h"

namespace ricochet {

REGISTER_COMPONENT(GameManager);

namespace {

// Start-up options of the run, set by the bootstrap before the game scene loads.
GameManager::StartupOptions gStartup;

bool IsModeWithLevels(GAME_TYPE type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < static_cast<int>(GAME_TYPE::COUNT);
}

}  // namespace

void GameManager::SetStartupOptions(StartupOptions options) { gStartup = std::move(options); }
const GameManager::StartupOptions& GameManager::startupOptions() { return gStartup; }

GameManager::GameManager() { objInsideExplore.reserve(kExploreBufferSize); }
GameManager::~GameManager() = default;

void GameManager::Fields(engine::FieldVisitor& v) {
  v.Field("IsEditorMode", IsEditorMode);
  v.Field("IsTestMode", IsTestMode);
  v.Field("mainCam", mainCam);
  v.Field("skinLight", skinLight);
  v.Record("lowQualityHighlightProfile", lowQualityHighlightProfile);
  v.Record("highQualityHighlighProfile", highQualityHighlighProfile);
}

void GameManager::Awake() {
  SingletonAwake();
  // The save store, the host bridge, the tables and the settings, then the player data.
  progress_.Start(gStartup.dataDir, gStartup.hostLog);
  Init();
  engine::Engine::Current().SetTargetFrameRate(60);
  // The first launch's day number, kept as a decimal string.
  launchedBefore = engine::PlayerPrefs::HasKey("FirstTime");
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
  firstTime = day;
  SetAppropriateCameraFieldOfViewForAspectRatio();
}

void GameManager::Start() {
  // No enter step: the menus open their first form by themselves at launch.
  curState = GAME_STATE::MENU;
  missionInfoList = settings().missionInfoList;
  StartCoroutine(DelayInit());
}

void GameManager::OnDestroy() {
  CancelPendingCalls();
  progress_.Quit();
  playerData = nullptr;
  SingletonDestroy();
}

const ConfigItem& GameManager::settings() const { return progress_.config(); }

engine::Routine GameManager::DelayInit() {
  co_await engine::WaitFrames{1};
  // The page manager joins here once the game has one.
  if (!SoundManager::Exists()) gameObject()->AddComponent<SoundManager>();
  co_await engine::WaitSeconds{0.5f};
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGMusic(1);
  dailyGameDurationRecoder = gameObject()->GetComponent<DailyGameDurationRecoder>();
  if (dailyGameDurationRecoder == nullptr || playerData == nullptr) co_return;
  dailyGameDurationRecoder->Initialize();
  DailyGameDurationRecoder* recoder = dailyGameDurationRecoder;
  playerData->OnGoldChangeEvent.Add([recoder](int a, int b) { recoder->OnGoldChangeListener(a, b); });
}

void GameManager::CancelPendingCalls() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().delayedCalls().CancelAll();
  winHandle.Cancel();
  failHandle.Cancel();
}

// ---- state machine ----

void GameManager::ChangeGameState(GAME_STATE newState, int param) {
  // A change already under way (the transition covering the screen) drops the request.
  if (changingState_) return;
  if (gameType == GAME_TYPE::MISSION && newState == GAME_STATE::GAME) {
    if (param < 1 || param > static_cast<int>(missionInfoList.size())) {
      engine::Log::Error("No Data :: MissionInfo :: {}", param);
      return;
    }
  }
  CancelPendingCalls();
  preState = curState;
  curState = newState;
  curLevel = param;
  if (gameType == GAME_TYPE::MISSION && newState == GAME_STATE::GAME) {
    curMissionInfo = &missionInfoList[param - 1];
    curMissionLevel = 0;
    curBulletNum = MissionBulletNum(*curMissionInfo);
  }
  // Until the full-screen transition page exists, the change completes at the next frame,
  // where the end of its cover animation would complete it.
  changingState_ = true;
  StartCoroutine(FinishChangeStateNextFrame());
}

int GameManager::MissionBulletNum(const MissionInfo& mission) const {
  int bullets = kBaseBulletNum;
  for (int id : mission.levelId) {
    auto found = levelDataDic.find(id);
    if (found != levelDataDic.end()) bullets += found->second.extraBulletNum;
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
  const bool missionStep = gameType == GAME_TYPE::MISSION && curMissionLevel >= 1;
  if (!missionStep) {
    if (preState == GAME_STATE::MENU) {
      ExitMenuState();
    } else {
      ExitGameState();
    }
  }
  if (curState == GAME_STATE::MENU) {
    EnterMenuState();
  } else {
    EnterGameState();
  }
}

void GameManager::EnterGameState() {
  SoundManager* sound = SoundManager::Instance();
  if (sound != nullptr) sound->PlayBGMusic(GetCurSceneType() + 2);
  if (playerData != nullptr && playerData->isSoundEnable) {
    // The level's placement sounds stay quiet.
    SoundManager::EnableSFX(false);
    engine::Engine::Current().delayedCalls().Schedule(0.5f, [] { SoundManager::EnableSFX(true); });
  }
  if (mainCam != nullptr) mainCam->SetActive(true);
  collectedKey = false;
  if (gameType == GAME_TYPE::MISSION) {
    if (curMissionInfo == nullptr || curMissionLevel < 0 ||
        curMissionLevel >= static_cast<int>(curMissionInfo->levelId.size())) {
      engine::Log::Error("No Data :: MissionLevel :: {}", curMissionLevel);
    } else {
      const int id = curMissionInfo->levelId[curMissionLevel];
      if (id < 1000) {
        curGameType = GAME_TYPE::CLASSIC;
      } else if (id < 2000) {
        curGameType = GAME_TYPE::BOOM;
      } else if (id < 3000) {
        curGameType = GAME_TYPE::RESCUE;
      } else {
        curGameType = GAME_TYPE::SURVIVAL;
      }
      ResetLevel(id % 1000, curGameType);
    }
  } else {
    ResetLevel(curLevel, gameType);
    auto found = levelDataDic.find(LevelKey(gameType, curLevel));
    curBulletNum = (found != levelDataDic.end() ? found->second.extraBulletNum : 0) + kBaseBulletNum;
  }
  Platform::ShowAdsBanner();
  if (IsModeWithLevels(gameType)) {
    const int mode = static_cast<int>(gameType);
    const std::string levelText = std::to_string(curLevel);
    if (curLevel <= 50 && (gameType != GAME_TYPE::MISSION || curMissionLevel == 0)) {
      Platform::flurryLogEventMap(Constant::Flurry::flurryID_LevelStart[mode], levelText);
      Platform::flurryLogEventMapOnlyOnce(Constant::Flurry::flurryID_LevelStartFirstTime[mode], levelText);
    }
    if (curLevel > 50 && gameType == GAME_TYPE::CLASSIC) {
      Platform::flurryLogEventMap(Constant::Flurry::flurryID_LevelStart_GreaterThan50, levelText);
      Platform::flurryLogEventMapOnlyOnce(Constant::Flurry::flurryID_LevelStartFirstTime_GreaterThan50, levelText);
    }
    if (playerData != nullptr && mode < static_cast<int>(playerData->playerPreviousLevel.size())) {
      playerData->playerPreviousLevel[mode] = curLevel;
    }
  }
}

void GameManager::ExitGameState() {
  ExitLevel();
  Platform::ShowAdsBanner();
}

void GameManager::EnterMenuState() {
  if (mainCam != nullptr) mainCam->SetActive(false);
  // A level left within half a second of its start never got its effects back.
  if (playerData != nullptr && playerData->isSoundEnable) SoundManager::EnableSFX(true);
  Platform::ShowAdsBanner();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGMusic(1);
}

void GameManager::ExitMenuState() { Platform::ShowAdsBanner(); }

// ---- shots and outcome ----

void GameManager::Shot() {
  curBulletNum -= 1;
  if (onShotBullet) onShotBullet(curBulletNum);
  if (curBulletNum == 0) {
    // The last bullet has this long to finish the level.
    const float delay = curGameType == GAME_TYPE::BOOM ? 6.0f : 4.0f;
    engine::Engine::Current().delayedCalls().Schedule(delay, [this] {
      if (passLevelFlag) return;
      failLevelFlag = true;
      FailLevel(0);
    }, &failHandle);
  }
}

void GameManager::OnEnemyDie(EnemyCtl* e) {
  activeEnemyNum += 1;
  const int enemies = static_cast<int>(enemyPool.EnableList().size()) - rescuePersonNum;
  Platform::vibrate(false);
  if (activeEnemyNum >= enemies) {
    passLevelFlag = true;
    engine::Time::SetTimeScale(kSlowMotionScale);
    const bool longDelay = curGameType == GAME_TYPE::RESCUE || curGameType == GAME_TYPE::SURVIVAL;
    engine::Engine::Current().delayedCalls().Schedule(longDelay ? 4.0f : 1.0f, [this] { WinStep(); }, &winHandle);
  }
  // Keys join here once the game has a key collector.
  (void)e;
}

void GameManager::WinStep() {
  engine::Time::SetTimeScale(1.0f);
  if (failLevelFlag) return;
  if (gameType == GAME_TYPE::MISSION && curMissionInfo != nullptr) {
    curMissionLevel += 1;
    if (curMissionLevel < static_cast<int>(curMissionInfo->levelId.size())) {
      if (curBulletNum <= 0) {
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
  failLevelFlag = true;
  Platform::vibrate(false);
  engine::Engine::Current().delayedCalls().Schedule(1.5f, [this] { FailLevel(1); }, &failHandle);
}

void GameManager::OnHostageDie() {
  failLevelFlag = true;
  engine::Engine::Current().delayedCalls().Schedule(1.5f, [this] { FailLevel(2); }, &failHandle);
}

void GameManager::MissionPassTask() {
  ExitLevel();
  // The transition to the mission's next level; FinishChangeState skips the exit step.
  changingState_ = true;
  StartCoroutine(FinishChangeStateNextFrame());
}

void GameManager::PassLevel(bool skipLevel) {
  finishLevelFlag = true;
  failHandle.Cancel();
  const int stars = skipLevel ? 3 : std::min(curBulletNum, 3);
  bool gunProgress = false;
  const int mode = static_cast<int>(gameType);
  if (playerData != nullptr && IsModeWithLevels(gameType) && mode < static_cast<int>(playerData->playerLevel.size()) &&
      playerData->playerLevel[mode] < curLevel + 1) {
    playerData->playerLevel[mode] = curLevel + 1;
    gunProgress = gameType != GAME_TYPE::BOOM && gameType != GAME_TYPE::MISSION && playerData->IsHaveGunSkin();
  }
  // The finish flow takes over here.
  if (onLevelFinished) onLevelFinished(LevelOutcome{true, stars, gunProgress});
  if (IsModeWithLevels(gameType)) {
    const std::string levelText = std::to_string(curLevel);
    const int medal = std::clamp(stars, 0, 3);
    if (!skipLevel) {
      if (curLevel <= 50) {
        Platform::flurryLogEventMap(Constant::Flurry::flurryID_LevelWin[mode], levelText);
        Platform::flurryLogEventMap(Constant::Flurry::flurryID_Medals[mode][medal], levelText);
      } else if (gameType == GAME_TYPE::CLASSIC) {
        Platform::flurryLogEventMap(Constant::Flurry::flurryID_LevelWin_GreaterThan50, levelText);
        Platform::flurryLogEventMap(Constant::Flurry::flurryID_Medals_GreaterThan50[medal], levelText);
      }
    }
    if (curLevel <= 50) {
      Platform::flurryLogEventMapOnlyOnce(Constant::Flurry::flurryID_LevelWinFirstTime[mode], levelText);
    } else if (gameType == GAME_TYPE::CLASSIC) {
      Platform::flurryLogEventMapOnlyOnce(Constant::Flurry::flurryID_LevelWinFirstTime_GreaterThan50, levelText);
    }
  }
}

void GameManager::FailLevel(int failType) {
  finishLevelFlag = true;
  winHandle.Cancel();
  engine::Time::SetTimeScale(1.0f);
  DeactivateShotsInFlight();
  // The finish flow takes over here.
  if (onLevelFinished) onLevelFinished(LevelOutcome{false, failType, false});
  if (IsModeWithLevels(gameType)) {
    const std::string levelText = std::to_string(curLevel);
    if (curLevel <= 50) {
      Platform::flurryLogEventMap(Constant::Flurry::flurryID_LevelFail[static_cast<int>(gameType)], levelText);
    } else if (gameType == GAME_TYPE::CLASSIC) {
      Platform::flurryLogEventMap(Constant::Flurry::flurryID_LevelFail_GreaterThan50, levelText);
    }
  }
}

int GameManager::GetCurSceneType() const {
  const int group = gameType == GAME_TYPE::CLASSIC ? 32 : 16;
  return (curLevel - 1) / group;
}

int GameManager::GetOpenDay() const {
  return static_cast<int>(engine::Engine::Current().wallClock().DayNumber() - firstTime);
}

void GameManager::SetAppropriateCameraFieldOfViewForAspectRatio() {
  if (mainCam == nullptr) return;
  engine::Camera* camera = mainCam->GetComponent<engine::Camera>();
  if (camera == nullptr || camera->pixelWidth() <= 0) return;
  camera->fieldOfView = camera->pixelHeight() / camera->pixelWidth() >= 2 ? 70.0f : 60.0f;
}

void GameManager::SetLevelSc(GAME_TYPE type, int level, int sc) {
  if (playerData == nullptr || level < 1) return;
  std::vector<int>& scores = playerData->playerScoresDic[type];
  while (static_cast<int>(scores.size()) < level) scores.push_back(0);
  scores[level - 1] = std::max(sc, scores[level - 1]);
}

int GameManager::GetLevelSc(GAME_TYPE type, int level) const {
  if (playerData == nullptr || level < 1) return 0;
  auto found = playerData->playerScoresDic.find(type);
  if (found == playerData->playerScoresDic.end() || static_cast<int>(found->second.size()) < level) return 0;
  return found->second[level - 1];
}

}  // namespace ricochet
