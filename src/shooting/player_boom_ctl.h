#pragma once
// The thrower of the BOOM mode: the player presses on the floor, pulls back like a
// slingshot, sees the predicted arc of the throw with a marker where it lands, and lets go
// to lob a timed explosive. It cannot be killed.
#include <string>
#include <vector>

#include "engine/core/look_at_turn.h"
#include "engine/core/math.h"
#include "objects/obj_root.h"
#include "shooting/bottom_input_ctl.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace ricochet {

class PlayerBoomCtl : public ObjRoot {
 public:
  static constexpr int kMaxArcPoints = 50;     // appended after the muzzle point
  static constexpr float kArcTimeStep = 0.1f;  // seconds of flight between points
  static constexpr float kFloorRayLength = 100.0f;
  static constexpr int kThrowSound = 207;

  engine::Ref<engine::Transform> muzzlePos;      // configured: throw point and heading
  engine::Ref<engine::LineRenderer> lineRender;  // configured: the arc
  engine::Ref<engine::Transform> skinRoot;       // configured
  engine::Ref<engine::GameObject> skinObj;
  engine::Ref<engine::Transform> bodyRoot;       // configured
  engine::Ref<engine::GameObject> bodyObj;
  int curSkinId = -1;
  float minSpeed = 3.0f;       // configured: horizontal speed of the shortest pull
  float maxSpeed = 12.0f;      // configured: horizontal speed of the longest pull
  float dragLength = 4.0f;     // configured: pull beyond the dead zone that gives maxSpeed
  float dragMinLength = 0.5f;  // configured: dead zone
  float ySpeed = 5.0f;         // configured: vertical throw speed
  engine::Ref<engine::GameObject> targetEffect;  // configured: marker where the arc ends
  bool isPressBtm = false;
  engine::Vector3 beginPos{0.0f};
  engine::Vector3 moonieSpeed{0.0f};
  std::vector<engine::Vector3> pathList;
  engine::Vector3 effectFinalNormal{0.0f, 1.0f, 0.0f};
  engine::Vector3 effectFinalPos{0.0f};

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Reset(const LevelItemInfo& info) override;
  void OnDestroy() override;

  void OnTouchBegin(const TouchContext& context);
  void OnTouchMove(const TouchContext& context);
  void OnTouchEnd(const TouchContext& context);

  // The floor point under a stage position (x, y from the top); the origin when the
  // floor is missed.
  engine::Vector3 TouchScreenPos(float x, float y);
  void FaceDir(const engine::Vector3& dir, float length);
  static engine::Vector3 GetPos(const engine::Vector3& startPos, const engine::Vector3& speed, float t);
  void GetPathList(const engine::Vector3& speed);

  // For designers' scripts: the floor points where a pull begins and ends so that its
  // throw lands at floor point (x, z), or goes as far as it can towards it. False when
  // the thrower has no muzzle.
  bool PlanThrow(float x, float z, engine::Vector3& pullBegin, engine::Vector3& pullEnd) const;

 private:
  bool GatePasses(bool needPull);
  void ShowAim(bool show);
  bool AimShown() const;
  void SubscribeTouches();
  void RebuildSkin(int skinId);

  int beginListener_ = 0, moveListener_ = 0, endListener_ = 0;
  engine::LookAtTurn turn_;  // towards the pull, restarted by each move
};

}  // namespace ricochet
