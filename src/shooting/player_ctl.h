#pragma once
// The shooter of every mode but BOOM: it turns to the touched point of the level's touch
// plane, draws a laser aim line from the muzzle, outlines the targets in line and fires a
// bullet along the aim when the finger lifts. It wears the chosen skin and gun and, being
// a character, shatters when it dies.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/look_at_turn.h"
#include "objects/person.h"
#include "shooting/bottom_input_ctl.h"

namespace engine {
class LineRenderer;
class Light;
class Outline;
class Transform;
}  // namespace engine

namespace ricochet {

class FlashEffect;
class InputControllerNew;

class PlayerCtl : public Person {
 public:
  static constexpr int kHitBufferSize = 10;
  static constexpr int kPieceCapacity = 20;

  engine::Ref<engine::Transform> muzzlePos;       // configured
  engine::Ref<engine::LineRenderer> lineRender;   // configured
  engine::Ref<engine::Transform> skinRoot;        // configured mount points …
  engine::Ref<engine::GameObject> skinObj;
  int curSkinId = -1;
  engine::Ref<engine::Rigidbody> skinRigidbody;
  engine::Ref<engine::Collider> skinCollider;
  engine::Ref<engine::Transform> bodyRoot;
  engine::Ref<engine::GameObject> bodyObj;
  engine::Ref<engine::Transform> gunRoot;
  engine::Ref<engine::GameObject> gunObj;
  std::string curGunId;
  engine::Ref<engine::Rigidbody> gunRigidbody;
  engine::Ref<engine::Collider> gunCollider;
  engine::Ref<engine::Transform> splitMeshRoot;
  engine::Ref<engine::GameObject> splitMeshObj;
  engine::Ref<engine::Light> laserTargetEffect;   // configured
  engine::Ref<FlashEffect> muzzleFlash;           // configured: flashes at the muzzle on each shot
  std::vector<engine::Vector3> pathList;
  std::vector<engine::Vector3> normalList;
  engine::Vector3 mCurDir{0.0f, 0.0f, 1.0f};
  bool isTouchScreenBegin = false;
  bool isPressBtm = false;
  uint32_t highlightLayer = 0;
  engine::Ref<InputControllerNew> inputControllerNew;
  bool useNewController = false;                  // configured
  std::vector<engine::Ref<engine::MeshRenderer>> crashMeshes;
  std::vector<engine::Ref<engine::Collider>> crashColliders;
  std::vector<engine::Ref<engine::Rigidbody>> crashRigidbodies;
  std::vector<engine::Vector3> originalPosition;
  std::vector<engine::Quaternion> originalRotation;
  std::vector<engine::Ref<engine::Outline>> currentHighlighters;
  std::vector<engine::Ref<engine::Outline>> newHighlighters;
  int64_t drawFrame = -1;
  float scCount = 0.0f;

  PlayerCtl();
  ~PlayerCtl() override;

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Reset(const LevelItemInfo& info) override;
  void OnDie() override;
  void DisableRigidbody() override;
  bool EnableCrash(const engine::Vector3& hitPos, float strength) override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void OnTouchBegin(const TouchContext& context);
  void OnTouchMove(const TouchContext& context);
  void OnTouchEnd(const TouchContext& context);

  // Turn to the touch plane point under the stage position (x, y from the top).
  void TouchScreenPos(float x, float y, bool beginTouch);
  void FaceDir(const engine::Vector3& dir, bool beginTouch);
  // The aim path from the muzzle along dir, at most once a rendered frame.
  void GetPathList(const engine::Vector3& dir);
  // Outline the enemies in line and the first other outlined object behind them.
  void FindHighlighter(const engine::Vector3& dir);
  void ResetHighlight();

 private:
  bool GatePasses(bool needTouch);
  void ShowAim(bool show);
  // Where bullets and the aim line start: the muzzle, or the shooter itself without one.
  engine::Vector3 MuzzlePosition();
  void FireBullet(bool countShot);
  void SubscribeTouches();
  void RebuildSkin(int skinId);
  void RebuildGun(const std::string& gunId);

  struct HitBuffer;
  HitBuffer* hits_ = nullptr;  // the outline ray's fixed buffer of kHitBufferSize hits
  engine::LookAtTurn turn_;    // towards the finger, restarted by each move
};

}  // namespace ricochet
