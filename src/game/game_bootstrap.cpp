#include "game/game_bootstrap.h"

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/core/start_timeline.h"
#include "engine/physics/physics_world.h"
#include "engine/input/input.h"
#include "engine/resources/prefab.h"
#include "engine/ui/ui_input.h"

namespace ricochet {

GameBootstrap::GameBootstrap(Options options) : options_(std::move(options)) {
  engine_ = std::make_unique<engine::Engine>();
  engine::Screen::Set(options_.screenWidth, options_.screenHeight, 320.0f);
  engine_->AddModule(std::make_unique<engine::Input>());
  // Touches and the back key reach the UI first; what it leaves goes to the game.
  engine::UiInput::Install(*engine_);
  // Which layers collide comes from the project settings: pieces of broken glass and
  // character skins fall onto the level but pass through each other.
  engine_->AddModule(std::make_unique<engine::PhysicsWorld>(engine::PhysicsSettings::Load()));
  engine::StartTimeline::Mark("physics ready");
  engine_->AddModule(engine::AudioModule::Create(options_.audio));
  engine::StartTimeline::Mark("audio opened");
  GameManager::SetStartupOptions(options_.startup);
}

GameBootstrap::~GameBootstrap() {
  // The scene goes with the engine; the game manager's end closes the save store.
  engine_.reset();
}

bool GameBootstrap::Start() {
  if (!engine::LoadScene("Scenes/Game")) return false;
  engine::StartTimeline::Mark("game scene loaded");
  if (gameManager() == nullptr) {
    engine::Log::Error("Scenes/Game: the scene has no GameManager");
    return false;
  }
  Frame();
  engine::StartTimeline::Mark("game's first frame");
  return true;
}

GameManager* GameBootstrap::gameManager() const { return GameManager::Instance(); }

void GameBootstrap::Frame() {
  engine_->Frame(kFrameSeconds);
  ++frames_;
}

void GameBootstrap::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool GameBootstrap::EnterLevel(GAME_TYPE mode, int level) {
  GameManager* game = gameManager();
  if (game == nullptr) return false;
  // The cover of the last change clears first; a request while it shows is dropped.
  if (!RunUntil([game] { return !game->IsTransitionShowing(); }, kStateChangeFrames)) return false;
  game->SetGameType(mode);
  game->ChangeGameState(GAME_STATE::GAME, level);
  if (!game->IsChangingState()) return false;
  return FinishStateChange();
}

bool GameBootstrap::FinishStateChange(int maxFrames) {
  GameManager* game = gameManager();
  if (game == nullptr) return false;
  return RunUntil([game] { return !game->IsChangingState(); }, maxFrames);
}

}  // namespace ricochet
