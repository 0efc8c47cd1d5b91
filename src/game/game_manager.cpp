#include "game/game_manager.h"

#include <algorithm>
#include <string>

#include "config/data_manager.h"
#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "progress/player_data.h"

namespace ricochet {

REGISTER_COMPONENT(GameManager);

GameManager::GameManager() { objInsideExplore.reserve(kExploreBufferSize); }
GameManager::~GameManager() = default;

void GameManager::Fields(engine::FieldVisitor& v) {
  v.Field("IsEditorMode", IsEditorMode);
  v.Field("IsTestMode", IsTestMode);
  v.Field("mainCam", mainCam);
}

void GameManager::Awake() {
  SingletonAwake();
  engine::Engine::Current().SetTargetFrameRate(60);
  // The first launch's day number, kept as a decimal string.
  launchedBefore = engine::PlayerPrefs::HasKey("FirstTime");
  const std::string stored = engine::PlayerPrefs::GetString("FirstTime");
  int64_t day = 0;
  if (!stored.empty()) {
    try {
      day = std::stoll(stored);
    } catch (const std::exception&) {
      engine::Log::Error("FirstTime: \"{}\" is not a day number; counting from today", stored);
      day = 0;
    }
  }
  if (day <= 0) {
    day = engine::Engine::Current().wallClock().DayNumber();
    engine::PlayerPrefs::SetString("FirstTime", std::to_string(day));
  }
  firstTime = day;
  SetAppropriateCameraFieldOfViewForAspectRatio();
}

void GameManager::Start() {
  curState = GAME_STATE::MENU;
}

void GameManager::OnDestroy() {
  winHandle.Cancel();
  failHandle.Cancel();
  transitionHandle_.Cancel();
  SingletonDestroy();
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
