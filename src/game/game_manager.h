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
#include <memory>
#include <string>
#include <vector>

#include "config/key_reward_data.h"
#include "config/mission_info.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "defs/game_types.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/outline.h"
#include "game/blast_target.h"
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
class GameMenus;
class GameScreens;
class EnemyCtl;
class KeyCollector;
class KeyRewardController;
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

class GameManager : public SceneSingleton<GameManager>, public GameFlow {
 public:
  static constexpr int kBulletPoolCount = 6;
  static constexpr int kBulletEffectPoolCount = 10;
  static constexpr int kEnemyPoolCount = 4;
  static constexpr int kWallPoolCount = 20;
  static constexpr int kItemPoolCount = 5;
  static constexpr int kMooniePoolCount = 6;
  static constexpr int kExploreBufferSize = 20;
  static constexpr int kBaseBulletNum = 3;
  // The card every mission starts with.
  static constexpr int kMissionTutorial = 4;
  static constexpr float kSlowMotionScale = 0.6f;

  // ---- notifications (subscribers set these) ----
  std::function<void(int)> onShotBullet;  // told the new bullet count after each shot
  // Told the result as the finish flow starts with it (headless play, the window's
  // recorder and tests read the outcome here); the flow goes on the same without it.
  std::function<void(const LevelOutcome&)> onLevelFinished;

  // Set by the start-up before the game scene is loaded.
  struct StartupOptions {
    std::filesystem::path dataDir;  // the save store's folder
    HostOptions host;               // the host the bridge talks to; none by default
    std::filesystem::path levelFile;  // a designer's level file; "" for the packaged one
  };
  static void SetStartupOptions(StartupOptions options);
  static const StartupOptions& startupOptions();

  GameManager();
  ~GameManager() override;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- what the rest of the game reads (the flow alone changes these) ----
  // Configured in the scene.
  bool IsEditorMode() const override { return IsEditorMode_; }
  bool IsTestMode() const { return IsTestMode_; }  // menus treat every mode and level as unlocked
  engine::GameObject* mainCam() const;  // the in-game camera's object
  engine::Light* skinLight() const;      // light of the skin screens
  CameraShake* cameraShake() const override;
  const engine::OutlineProfile& lowQualityHighlightProfile() const override { return lowQualityHighlightProfile_; }
  const engine::OutlineProfile& highQualityHighlighProfile() const override { return highQualityHighlighProfile_; }
  // The scene settings.
  const ConfigItemData& settings() const override;

  // The run.
  PlayerData* playerData() const override { return playerData_; }  // persistent progress; owned by the start-up
  PlayerCtl* player() const;          // the shooter, made on first use
  PlayerBoomCtl* playerBoom() const;  // the BOOM thrower, made on first use
  const LevelTable& levelDataDic() const { return levelDataDic_; }  // keyed by level number + 1000 * mode
  int64_t firstTime() const { return firstTime_; }                  // day number of the first launch
  bool launchedBefore() const { return launchedBefore_; }           // "FirstTime" existed at start-up
  DailyGameDurationRecoder* dailyGameDurationRecoder() const;
  const std::vector<MissionInfo>& missionInfoList() const { return missionInfoList_; }
  bool hasNewModeUnlock() const { return hasNewModeUnlock_; }
  GAME_TYPE unlockedNewMode() const { return unlockedNewMode_; }

  // The state machine and the level on screen.
  GAME_STATE preState() const { return preState_; }
  GAME_STATE curState() const override { return curState_; }
  // Level number in the mode (1-based); in MENU the menu page asked for.
  int curLevel() const override { return curLevel_; }
  GAME_TYPE gameType() const override { return gameType_; }        // mode chosen in the menus
  GAME_TYPE curGameType() const override { return curGameType_; }  // mode of the level on screen
  const LevelData* curLevelData() const { return curLevelData_; }  // record of the level on screen
  const MissionInfo* curMissionInfo() const { return curMissionInfo_; }
  int curMissionLevel() const { return curMissionLevel_; }  // index into curMissionInfo()->levelId
  int rescuePersonNum() const { return rescuePersonNum_; }  // hostages in the current level
  int activeEnemyNum() const { return activeEnemyNum_; }    // enemies killed in the current level
  int curBulletNum() const override { return curBulletNum_; }  // bullets left
  bool passLevelFlag() const override { return passLevelFlag_; }
  bool failLevelFlag() const override { return failLevelFlag_; }
  // The win step and the loss still waiting on their delays (0 to 2).
  int pendingOutcomeCalls() const { return (winHandle_.IsPending() ? 1 : 0) + (failHandle_.IsPending() ? 1 : 0); }
  bool finishLevelFlag() const override { return finishLevelFlag_; }
  bool collectedKey() const { return collectedKey_; }

  // The pools' handed-out objects, for tools and tests that look at a built level.
  const SimplePool<BulletCtl*>& bulletPool() const { return bulletPool_; }
  const SimplePool<MoonieCtl*>& mooniePool() const { return mooniePool_; }
  const SimplePoolGroup<MAT_TYPE, engine::ParticleSystem*>& bulletEffectPool() const { return bulletEffectPool_; }
  const SimplePoolGroup<std::string, EnemyCtl*>& enemyPool() const { return enemyPool_; }
  const SimplePoolGroup<std::string, Wall*>& wallPool() const { return wallPool_; }
  const SimplePoolGroup<std::string, engine::GameObject*>& surroundingPool() const { return surroundingPool_; }
  const SimplePoolGroup<std::string, Bomb*>& bombPool() const { return bombPool_; }
  const SimplePoolGroup<std::string, Glass*>& glassPool() const { return glassPool_; }
  const SimplePoolGroup<std::string, SolidBox*>& solidBoxPool() const { return solidBoxPool_; }
  const SimplePoolGroup<std::string, MoveItem*>& moveItemPool() const { return moveItemPool_; }
  const SimplePoolGroup<std::string, TriggerRoot*>& triggerPool() const { return triggerPool_; }
  const SimplePoolGroup<std::string, JointRoot*>& jointItemPool() const { return jointItemPool_; }
  const SimplePoolGroup<std::string, Belt*>& beltItemPool() const { return beltItemPool_; }
  const SimplePoolGroup<std::string, Rope*>& ropeItemPool() const { return ropeItemPool_; }
  const SimplePoolGroup<std::string, Trolley*>& trolleyPool() const { return trolleyPool_; }
  const SimplePoolGroup<std::string, ToyRoot*>& toyPool() const { return toyPool_; }

  // ---- start-up and state machine ----
  void Init();
  void ChangeGameState(GAME_STATE newState, int param);
  void FinishChangeState();
  void EnterGameState();
  void ExitGameState();
  void EnterMenuState();
  void ExitMenuState();
  void SetGameType(GAME_TYPE type) { gameType_ = type; }
  // The level on screen played again from its start, as a retry does but without the
  // transition cover (the level solver's tries): LeaveLevelAtOnce leaves the level now,
  // as the change of state does; EnterLevelNextFrame builds it again in the next frame,
  // where the change from the menus to the game builds it.
  void LeaveLevelAtOnce();
  // LeaveLevelAtOnce with every placed object kept in its pool, those beyond a pool's
  // capacity too: a level built again at once gets them back instead of copies made anew.
  void LeaveLevelKeepingObjects();
  void EnterLevelNextFrame();
  // The missions in play; Start takes them from the scene settings. A designer's tool or a
  // test may hand its own.
  void SetMissionInfoList(std::vector<MissionInfo> missions) { missionInfoList_ = std::move(missions); }
  int GetCurSceneType() const;
  // The tutorial card of the level being entered: 4 in a mission, else the settings'
  // tutorial table under the level's key, or the mode's own card.
  int TutorialNumber() const;
  // Whether `level` of `mode` has a record (a mission: a mission of that number).
  bool HasLevel(GAME_TYPE mode, int level) const;
  int GetOpenDay() const;
  void SetAppropriateCameraFieldOfViewForAspectRatio();
  bool ShowReflectPath() const override { return false; }
  // True between a state change request and the transition's end.
  bool IsChangingState() const { return changingState_; }
  // True while the transition page shows (closing in, or clearing after the change),
  // when a request to change state is dropped.
  bool IsTransitionShowing() const;
  // The pages and menus the flow shows; the UI hands them in as its managers start and
  // takes them back (null) before they go. Without them a change of state completes at
  // the next frame and nothing is shown.
  void SetScreens(GameScreens* screens) { screens_ = screens; }
  // The menu forms the menu state shows, handed in by the menu form manager as it starts
  // and taken back (null) before it goes. Without them the menu state shows nothing.
  void SetMenus(GameMenus* menus) { menus_ = menus; }
  GameMenus* menus() const { return menus_; }
  // Configured in the scene; tools and tests may switch it (every mode and level open).
  void SetTestMode(bool on) { IsTestMode_ = on; }
  // A mode newly unlocked, to be announced when the main menu opens or a level is won.
  void SetNewModeUnlock(GAME_TYPE mode) {
    hasNewModeUnlock_ = true;
    unlockedNewMode_ = mode;
  }
  void ClearNewModeUnlock() { hasNewModeUnlock_ = false; }
  // Opens the mode-unlock dialog when an unlock waits to be announced.
  void CheckToShowUnlockDialog();

  // ---- level assembly ----
  void ResetLevel(int level, GAME_TYPE type);
  void ExitLevel();
  static void ResetLevelItemInfo(engine::Transform* transform, const LevelItemInfo& info);
  template <typename T>
  static T* GetItemById(int id, const std::vector<T*>& list);
  BulletCtl* GetBullet() override;
  engine::ParticleSystem* GetBulletEffect(MAT_TYPE type) override;
  // A trigger and its targets; a rope and its two end objects (link ids as in the steps above).
  TriggerRoot* GetTriggerItem(const LevelTriggerItemInfo& info);
  Rope* GetRopeItem(const LevelRopeItemInfo& info);
  MoonieCtl* GetMoonie() override;
  void SetEditorPlayer(PlayerCtl* placed) override;
  void SetEditorPlayerBoom(PlayerBoomCtl* placed) override;

  // ---- keys and the key chest ----
  // Whether key `keyID` of the current level was collected before; false while there is
  // no key collector (before the first level outside a mission).
  bool IsKeyAlreadyCollected(int keyID) const override;
  // The keys of the level in play; made at the first level outside a mission.
  KeyCollector* keyCollector() const { return keyCollector_.get(); }
  // The chest's rewards; made at the first chest visit.
  KeyRewardController* keyRewardController() const { return keyRewardController_.get(); }
  // Ends the level's key tracking: a won level credits the keys picked up, any other
  // end drops them.
  void SettleKeys(bool isWin);
  // Whether the key chest comes before the finish screen: a won level outside a mission
  // in which a key was picked up and after which the player holds three keys.
  bool IsKeyChestDue(bool isWin) const;
  // Opens the key chest for a new visit; `onClosed` runs when the player leaves it. False
  // (nothing opened, `onClosed` not kept) when there are no menus to show it.
  bool OpenKeyChest(std::function<void()> onClosed);

  // ---- shots, explosions and outcome ----
  void Shot() override;
  void OnEnemyDie(EnemyCtl* e) override;
  void OnPlayerDie() override;
  void OnHostageDie() override;
  void BlowUpNew(const engine::Vector3& pos, float radius, float force) override;
  // What a blast at `pos` with `radius` reaches and how its wave acts on each (the
  // explosion acts on exactly these): every object once, in the order the sphere query
  // finds their colliders, at most kExploreBufferSize colliders looked at. Returns how
  // many colliders the query found (the buffer's size when it filled).
  int FindBlastTargets(const engine::Vector3& pos, float radius,
                       std::array<engine::Collider*, kExploreBufferSize>& colliders,
                       std::vector<BlastTarget>& targets) const;
  // What a blast's wave does to `obj` once it reaches it (the shooter: wherever it stands).
  BlastEffect BlastEffectOn(const ObjRoot& obj) const;
  void PassLevel(bool skipLevel);
  void FailLevel(int failType);
  void MissionPassTask();
  void SetLevelSc(GAME_TYPE type, int level, int sc);
  int GetLevelSc(GAME_TYPE type, int level) const;
  void NextLevel() { ChangeGameState(GAME_STATE::GAME, curLevel_ + 1); }
  void Retry() { ChangeGameState(GAME_STATE::GAME, curLevel_); }

  // ---- after a level: the finish flow ----
  // A decided level: the HUD closes, the level's keys settle, then the key chest (when it
  // comes first) or the finish screen. `starNum` is the stars of a win, the fail type of
  // a loss; `addGunProgress` whether this win advances the gun progress.
  void CheckFinishRewardProcess(bool isWin, int starNum, bool addGunProgress);
  // Shows the finish screen for a result; `preNum` is the level's stored stars before it.
  void ShowFiniView(bool isWin, int starNum, int preNum, bool addGunProgress);
  // The chest's close step: the finish screen for the result the flow was started with.
  void ShowFiniViewAfterChest();
  // The result the finish flow is showing (kept while the chest is open).
  const LevelOutcome& finishResult() const { return finishResult_; }

 private:
  engine::Routine DelayInit();
  template <typename T>
  void RecyclePoolGroupItem(SimplePoolGroup<std::string, T*>& group);
  // The props' share of Init, ResetLevel and ExitLevel.
  void InitPropPools();
  void InitPlacedPropPools();
  void ResetPropItems(const LevelData& data);
  void RecyclePropItems();
  // SimplePool::KeepAll for the pools of placed objects.
  void KeepPlacedObjects(bool keep);
  // A level left to be built again at once leaves its arena standing when the arena is
  // decoration only (meshes and its look: nothing that moves, ticks or collides), so
  // that the arena's hundred-odd objects are not switched off and on again for nothing;
  // ResetLevel switches it off when it draws another.
  bool KeepsStanding(engine::GameObject& scenery);
  void PutAwayStandingArena(const engine::GameObject* drawn);
  ObjRoot* GetRopeEnd(ObjType type, const LevelItemInfoPtr& record);
  void StartTransition();
  engine::Routine FinishChangeStateNextFrame();
  engine::Routine EnterGameStateNextFrame();
  void WinStep();
  // A level event of the mode and level on screen ("mode" is gameType, so a mission's
  // levels report under MISSION), sent under the id the analytics ids decide.
  void SendLevelEvent(const std::array<int, 5>& perMode, int above50Id) const;
  void SendLevelEventOnce(const std::array<int, 5>& perMode, int above50Id) const;
  void CancelPendingCalls();
  int MissionBulletNum(const MissionInfo& mission) const;
  void DeactivateShotsInFlight();
  // Makes the key collector on first use and starts it on the level being entered.
  void StartKeyTracking();

  // ---- configured in the scene ----
  bool IsEditorMode_ = false;
  bool IsTestMode_ = false;
  engine::Ref<engine::GameObject> mainCam_;
  engine::Ref<engine::Light> skinLight_;
  engine::Ref<CameraShake> cameraShake_;  // the game camera's shake, used by explosions
  engine::OutlineProfile lowQualityHighlightProfile_;  // outline of enemies
  engine::OutlineProfile highQualityHighlighProfile_;  // outline of other objects

  // ---- pools (built by Init) ----
  SimplePool<BulletCtl*> bulletPool_;
  SimplePoolGroup<MAT_TYPE, engine::ParticleSystem*> bulletEffectPool_;
  SimplePoolGroup<std::string, EnemyCtl*> enemyPool_;
  SimplePoolGroup<std::string, Wall*> wallPool_;
  SimplePoolGroup<std::string, engine::GameObject*> surroundingPool_;
  bool keepingPlacedObjects_ = false;
  engine::Ref<engine::GameObject> standingArena_;      // left standing by the level left
  engine::Ref<engine::GameObject> decorationArena_;   // an arena found to be decoration only
  SimplePoolGroup<std::string, Bomb*> bombPool_;
  SimplePoolGroup<std::string, Glass*> glassPool_;
  SimplePoolGroup<std::string, SolidBox*> solidBoxPool_;
  // Moving props, triggers, ropes, toys and the BOOM thrower's projectiles.
  SimplePool<MoonieCtl*> mooniePool_;
  SimplePoolGroup<std::string, MoveItem*> moveItemPool_;
  SimplePoolGroup<std::string, TriggerRoot*> triggerPool_;
  SimplePoolGroup<std::string, JointRoot*> jointItemPool_;
  SimplePoolGroup<std::string, Belt*> beltItemPool_;
  SimplePoolGroup<std::string, Rope*> ropeItemPool_;
  SimplePoolGroup<std::string, Trolley*> trolleyPool_;
  SimplePoolGroup<std::string, ToyRoot*> toyPool_;
  engine::Ref<PlayerBoomCtl> playerBoom_;  // made on first use and kept for the run
  engine::Ref<PlayerCtl> player_;          // made on first use and kept for the run

  LevelTable levelDataDic_;
  const LevelData* curLevelData_ = nullptr;
  int curLevel_ = 0;
  GAME_TYPE gameType_ = GAME_TYPE::CLASSIC;
  GAME_TYPE curGameType_ = GAME_TYPE::CLASSIC;

  PlayerData* playerData_ = nullptr;
  int64_t firstTime_ = 0;
  std::vector<MissionInfo> missionInfoList_;
  const MissionInfo* curMissionInfo_ = nullptr;
  int curMissionLevel_ = 0;
  engine::CallHandle winHandle_;
  engine::CallHandle failHandle_;
  engine::CallHandle startMusicHandle_;  // the menu's music after start-up
  bool launchedBefore_ = false;
  engine::Ref<DailyGameDurationRecoder> dailyGameDurationRecoder_;
  bool hasNewModeUnlock_ = false;
  GAME_TYPE unlockedNewMode_ = GAME_TYPE::CLASSIC;
  GAME_STATE preState_ = GAME_STATE::MENU;
  GAME_STATE curState_ = GAME_STATE::MENU;
  int rescuePersonNum_ = 0;
  std::array<engine::Collider*, kExploreBufferSize> collidersInsideExplore_{};
  std::vector<BlastTarget> objInsideExplore_;             // handled by one explosion
  uint32_t exploreLayer_ = ~GameDefine::LAYER_CRASH_OBJ;  // every layer but 11
  int activeEnemyNum_ = 0;
  int curBulletNum_ = 0;
  bool passLevelFlag_ = false;
  bool failLevelFlag_ = false;
  bool finishLevelFlag_ = false;
  bool collectedKey_ = false;
  std::unique_ptr<KeyCollector> keyCollector_;
  std::unique_ptr<KeyRewardController> keyRewardController_;
  KeyRewardData keyRewardData_;
  LevelOutcome finishResult_;  // the finish flow's result, remembered for the chest's close step

  ProgressServices progress_;
  GameScreens* screens_ = nullptr;
  GameMenus* menus_ = nullptr;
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
