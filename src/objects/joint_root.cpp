/*
 * Places a hinged body from its level record and lets bullets push it. The base reset runs first,
 * then mass and gravity, then the child's local pose; only after that is the body moved onto the
 * child and stopped, with the hinge rebuilt last.
 */
#include "objects/joint_root.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(JointRoot);

void JointRoot::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("joint", joint);
  v.Field("linkMeshRoot", linkMeshRoot);
  v.Field("childObj", childObj);
}

void JointRoot::Init() {
  ObjRoot::Init();
  objType = ObjType::Joint;
}

void JointRoot::Reset(const LevelJointItemInfo& info) {
  ObjRoot::Reset(info);
  (linkMeshRoot ? linkMeshRoot.Get() : transform())->SetLocalScale(info.scale);
  engine::Rigidbody* body = OwnRigidbody();
  if (body != nullptr) {
    body->SetMass(info.mass);
    body->SetUseGravity(info.isUseGravity);
  }
  engine::Transform* child = childObj != nullptr ? childObj->transform() : nullptr;
  if (child != nullptr) {
    child->SetLocalPosition(info.childPos);
    child->SetLocalEulerAngles(info.childAngle);
  }
  if (body != nullptr) {
    // The child was just placed by its local pose; the body goes where the child now is.
    body->SetPosition(child != nullptr ? child->position() : transform()->TransformPoint(info.childPos));
    if (child != nullptr) body->SetRotation(child->rotation());
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
  }
  transform()->SetLocalScale(engine::vec3::one);
  // Comes after the pose changes above, because the auto-configured anchor is worked out from
  // where the bodies are at the rebuild.
  if (joint != nullptr) {
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->Rebuild();
  }
}

// The push acts at the hit point rather than at the centre of mass, so an off-centre hit also
// turns the body. Without a rigid body the hit is only logged.
void JointRoot::HitBox(const Vector3& hitPos, const Vector3& hitNormal, float force) {
  engine::Log::Info("JointRoot hit with force {}", force);
  if (engine::Rigidbody* body = OwnRigidbody()) body->AddForceAtPosition(hitNormal * force, hitPos, engine::ForceMode::Force);
}

}  // namespace ricochet
