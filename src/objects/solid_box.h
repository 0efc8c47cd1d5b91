#pragma once
// A loose box that bullets push and blasts throw, with an impact sound.
#include "objects/obj_root.h"

namespace ricochet {

class SolidBox : public ObjRoot, public RigidBodyInterface {
 public:
  int soundCount = 0;  // non-floor impact sounds since the last reset

  void Init() override;
  using ObjRoot::Reset;
  void Reset(const LevelItemRigidbodyInfo& info);
  void HitBox(const engine::Vector3& hitPos, const engine::Vector3& hitNormal, float force) override;
  void BlowedUp(const engine::Vector3& blowUpPos, float radius, float force);
  void InitRigidbody() override;
  void EnableRigidbody() override;
  void DisableRigidbody() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace ricochet
