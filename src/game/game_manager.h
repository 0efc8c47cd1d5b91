#pragma once
// The one scene object that owns a run of the game: start-up of the other services, the
// object pools and the level table, the MENU/GAME state machine, building and removing a
// level, counting shots and kills, explosions, win and loss, and the stars per level.
//
// Outcomes are never immediate: a win or a loss is scheduled on one of two handles
// (real seconds), and the flags keep a decided win and a decided loss apart.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/mission_info.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/outline.h"
#include "game/game_define.h"
#include "game/game_types.h"
#include "level/level_data.h"
#include "level/level_data_reader.h"
#include "progress/progress_services.h"
#include "util/scene_singleton.h"
#include "util/simple_pool.h"
#include "util/simple_pool_group.h"

namespace engine {
class Collider;
class GameObject;
class Light;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace ricochet {

class CameraShake;

class BulletCtl;
class Bomb;
class DailyGameDurationRecoder;
class EnemyCtl;
class Glass;
class ObjRoot;
class PlayerCtl;
class PlayerData;
class SolidBox;
// Moving props, triggers, ropes, toys and the BOOM thrower.
class Belt;
class JointRoot;
class MoonieCtl;
class MoveItem;
class PlayerBoomCtl;
class Rope;
class ToyRoot;
class TriggerRoot;
class Trolley;
class Wall;

// What the finish flow is handed when a level ends: a win with its stars, or a loss with
// its fail type (0 out of bullets, 1 the shooter died, 2 a hostage died).
struct LevelOutcome {
  bool win = false;
  int starsOrFailType = 0;
  bool gunProgress = false;
};

class GameManager : public SceneSingleton<GameManager> {
 public:
  static constexpr int kBulletPoolCount = 6;
  static constexpr int kBulletEffectPoolCount = 10;
  static constexpr int kEnemyPoolCount = 4;
  static constexpr int kWallPoolCount = 20;
  static constexpr int kItemPoolCount = 5;
  static constexpr int kMooniePoolCount = 6;
  static constexpr int kExploreBufferSize = 20;
  static constexpr int kBaseBulletNum = 3;
  static constexpr float kSlowMotionScale = 0.6f;

  // ---- configured in the scene ----
  bool IsEditorMode = false;  // level editing: objects skip game-only behaviour
  bool IsTestMode = false;    // menus treat every mode and existing level as unlocked

  // ---- pools (built by Init) ----
  SimplePool<BulletCtl*> bulletPool;
  SimplePoolGroup<MAT_TYPE, engine::ParticleSystem*> bulletEffectPool;
  SimplePoolGroup<std::string, EnemyCtl*> enemyPool;
  SimplePoolGroup<std::string, Wall*> wallPool;
  SimplePoolGroup<std::string, engine::GameObject*> surroundingPool;
  SimplePoolGroup<std::string, Bomb*> bombPool;
  SimplePoolGroup<std::string, Glass*> glassPool;
  SimplePoolGroup<std::string, SolidBox*> solidBoxPool;

  // ---- moving props, triggers, ropes, toys and the BOOM thrower ----
  SimplePool<MoonieCtl*> mooniePool;
  SimplePoolGroup<std::string, MoveItem*> moveItemPool;
  SimplePoolGroup<std::string, TriggerRoot*> triggerPool;
  SimplePoolGroup<std::string, JointRoot*> jointItemPool;
  SimplePoolGroup<std::string, Belt*> beltItemPool;
  SimplePoolGroup<std::string, Rope*> ropeItemPool;
  SimplePoolGroup<std::string, Trolley*> trolleyPool;
  SimplePoolGroup<std::string, ToyRoot*> toyPool;
  PlayerBoomCtl* playerBoom = nullptr;  // the BOOM thrower, made on first use and kept for the run

  PlayerCtl* player = nullptr;  // the shooter, made on first use and kept for the run

  LevelTable levelDataDic;                  // keyed by level number + 1000 * mode
  const LevelData* curLevelData = nullptr;  // record of the level on screen
  int curLevel = 0;  // level number in the mode (1-based); in MENU the menu page asked for
  GAME_TYPE gameType = GAME_TYPE::CLASSIC;     // mode chosen in the menus
  GAME_TYPE curGameType = GAME_TYPE::CLASSIC;  // mode of the level on screen

  PlayerData* playerData = nullptr;        // persistent progress; owned by the start-up
  engine::GameObject* mainCam = nullptr;   // configured: the in-game camera's object
  int64_t firstTime = 0;                   // day number of the first launch
  std::vector<MissionInfo> missionInfoList;
  const MissionInfo* curMissionInfo = nullptr;
  int curMissionLevel = 0;  // index into curMissionInfo->levelId
  engine::CallHandle winHandle;
  engine::CallHandle failHandle;
  engine::Light* skinLight = nullptr;  // configured: light of the skin screens
  CameraShake* cameraShake = nullptr;  // configured: the game camera's shake, used by explosions
  bool launchedBefore = false;         // "FirstTime" existed at start-up
  engine::OutlineProfile lowQualityHighlightProfile;  // configured: outline of enemies
  engine::OutlineProfile highQualityHighlighProfile;  // configured: outline of other objects
  DailyGameDurationRecoder* dailyGameDurationRecoder = nullptr;
  bool hasNewModeUnlock = false;
  GAME_TYPE unlockedNewMode = GAME_TYPE::CLASSIC;
  GAME_STATE preState = GAME_STATE::MENU;
  GAME_STATE curState = GAME_STATE::MENU;
  int rescuePersonNum = 0;  // hostages in the current level
  std::array<engine::Collider*, kExploreBufferSize> collidersInsideExplore{};
  std::vector<ObjRoot*> objInsideExplore;                   // handled by one explosion
  uint32_t exploreLayer = ~GameDefine::LAYER_CRASH_OBJ;     // every layer but 11
  int activeEnemyNum = 0;  // enemies killed in the current level
  int curBulletNum = 0;    // bullets left
  bool passLevelFlag = false;
  bool failLevelFlag = false;
  bool finishLevelFlag = false;
  bool collectedKey = false;
  std::function<void(int)> onShotBullet;  // told the new bullet count after each shot

  // Told where the finish flow takes over a decided level (the headless play reads the
  // outcome here).
  std::function<void(const LevelOutcome&)> onLevelFinished;

  // Set by the start-up before the game scene is loaded.
  struct StartupOptions {
    std::filesystem::path dataDir;  // the save store's folder
    std::string hostLog;            // host calls logged here; "" runs without a host
    std::filesystem::path levelFile;  // a designer's level file; "" for the packaged one
  };
  static void SetStartupOptions(StartupOptions options);
  static const StartupOptions& startupOptions();

  GameManager();
  ~GameManager() override;

  // The scene settings.
  const ConfigItemData& settings() const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- start-up and state machine ----
  void Init();
  void ChangeGameState(GAME_STATE newState, int param);
  void FinishChangeState();
  void EnterGameState();
  void ExitGameState();
  void EnterMenuState();
  void ExitMenuState();
  void SetGameType(GAME_TYPE type) { gameType = type; }
  int GetCurSceneType() const;
  int GetOpenDay() const;
  void SetAppropriateCameraFieldOfViewForAspectRatio();
  bool ShowReflectPath() const { return false; }
  // True between a state change request and the transition's end.
  bool IsChangingState() const { return changingState_; }

  // ---- level assembly ----
  void ResetLevel(int level, GAME_TYPE type);
  void ExitLevel();
  static void ResetLevelItemInfo(engine::Transform* transform, const LevelItemInfo& info);
  template <typename T>
  static T* GetItemById(int id, const std::vector<T*>& list);
  template <typename T>
  void RecyclePoolGroupItem(SimplePoolGroup<std::string, T*>& group);
  BulletCtl* GetBullet();
  engine::ParticleSystem* GetBulletEffect(MAT_TYPE type);
  // A trigger and its targets; a rope and its two end objects (link ids as in the steps above).
  TriggerRoot* GetTriggerItem(const LevelTriggerItemInfo& info);
  Rope* GetRopeItem(const LevelRopeItemInfo& info);
  MoonieCtl* GetMoonie();

  // Whether key `keyID` of the current level was collected before; false while there is
  // no key collector, which this build does not have yet.
  bool IsKeyAlreadyCollected(int keyID) const { return false; }

  // ---- shots, explosions and outcome ----
  void Shot();
  void OnEnemyDie(EnemyCtl* e);
  void OnPlayerDie();
  void OnHostageDie();
  void BlowUpNew(const engine::Vector3& pos, float radius, float force);
  void PassLevel(bool skipLevel);
  void FailLevel(int failType);
  void MissionPassTask();
  void SetLevelSc(GAME_TYPE type, int level, int sc);
  int GetLevelSc(GAME_TYPE type, int level) const;
  void NextLevel() { ChangeGameState(GAME_STATE::GAME, curLevel + 1); }
  void Retry() { ChangeGameState(GAME_STATE::GAME, curLevel); }

 private:
  engine::Routine DelayInit();
  // The props' share of Init, ResetLevel and ExitLevel.
  void InitPropPools();
  void InitPlacedPropPools();
  void ResetPropItems(const LevelData& data);
  void RecyclePropItems();
  ObjRoot* GetRopeEnd(ObjType type, const LevelItemInfoPtr& record);
  engine::Routine FinishChangeStateNextFrame();
  void WinStep();
  void CancelPendingCalls();
  int MissionBulletNum(const MissionInfo& mission) const;
  void DeactivateShotsInFlight();

  ProgressServices progress_;
  bool changingState_ = false;
};

template <typename T>
T* GameManager::GetItemById(int id, const std::vector<T*>& list) {
  for (T* item : list) {
    if (item != nullptr && item->id == id) return item;
  }
  return nullptr;
}

}  // namespace ricochet
