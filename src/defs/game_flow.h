#pragma once
// The game flow as placed objects and shooters see it: what they read of the level being
// played and what they tell it (a shot, a death, an explosion). `GameManager` fills it;
// objects and shooters sit below the game flow and reach it only through this face, so
// the flow can include them without either side including the other's header.
#include "defs/game_types.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
struct OutlineProfile;
}  // namespace engine

namespace ricochet {

class BulletCtl;
class CameraShake;
class ConfigItemData;
class EnemyCtl;
class MoonieCtl;
class PlayerBoomCtl;
class PlayerCtl;
class PlayerData;

class GameFlow {
 public:
  // The running game flow, or null (pure-logic tests, tools that build objects alone).
  static GameFlow* Current() { return current_; }

  // ---- what objects read ----
  virtual bool IsEditorMode() const = 0;  // level editing: objects skip game-only behaviour
  virtual GAME_TYPE gameType() const = 0;     // the mode chosen in the menus
  virtual GAME_TYPE curGameType() const = 0;  // the mode of the level on screen
  virtual int curLevel() const = 0;
  virtual GAME_STATE curState() const = 0;
  virtual int curBulletNum() const = 0;
  virtual bool passLevelFlag() const = 0;
  virtual bool failLevelFlag() const = 0;
  virtual bool finishLevelFlag() const = 0;
  virtual bool ShowReflectPath() const = 0;
  virtual bool IsKeyAlreadyCollected(int keyID) const = 0;
  virtual const ConfigItemData& settings() const = 0;
  virtual PlayerData* playerData() const = 0;
  virtual CameraShake* cameraShake() const = 0;
  virtual const engine::OutlineProfile& lowQualityHighlightProfile() const = 0;
  virtual const engine::OutlineProfile& highQualityHighlighProfile() const = 0;

  // ---- what objects tell ----
  virtual void Shot() = 0;
  virtual void OnEnemyDie(EnemyCtl* e) = 0;
  virtual void OnPlayerDie() = 0;
  virtual void OnHostageDie() = 0;
  virtual void BlowUpNew(const engine::Vector3& pos, float radius, float force) = 0;
  // Pooled shots and impact effects.
  virtual BulletCtl* GetBullet() = 0;
  virtual engine::ParticleSystem* GetBulletEffect(MAT_TYPE type) = 0;
  virtual MoonieCtl* GetMoonie() = 0;
  // In editor mode the shooter and thrower placed in the scene by hand stand in for the
  // ones the flow would make.
  virtual void SetEditorPlayer(PlayerCtl* placed) = 0;
  virtual void SetEditorPlayerBoom(PlayerBoomCtl* placed) = 0;

 protected:
  GameFlow() = default;
  // A flow destroyed without going away properly never stays current.
  virtual ~GameFlow() { StopBeingCurrent(); }
  GameFlow(const GameFlow&) = delete;
  GameFlow& operator=(const GameFlow&) = delete;

  // The newest flow becomes current; a flow that goes away stops being current.
  void BecomeCurrent() { current_ = this; }
  void StopBeingCurrent() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline GameFlow* current_ = nullptr;
};

}  // namespace ricochet
