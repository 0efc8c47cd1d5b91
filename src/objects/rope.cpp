/*
 * Ties a chain of physics segments between two level objects and lets go of an end when its object
 * dies. JointInit gathers the joints and any curved layout; each Reset then replaces dropped end
 * joints, lays the segments out at rest, connects both ends and rebuilds the joints last, so their
 * anchors match the new poses. The linked objects must be reset before the rope, because their own
 * reset clears the death callbacks added here.
 */
#include "objects/rope.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_flow.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(Rope);

namespace {
// A linked object's body: its own, or the one on its object.
engine::Rigidbody* BodyOf(ObjRoot* item) {
  if (item == nullptr) return nullptr;
  if (engine::Rigidbody* own = item->rigidbody.Get()) return own;
  return item->gameObject()->GetComponent<engine::Rigidbody>();
}
}  // namespace

void Rope::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("jointList", jointList);
  v.Field("rigidbodyList", rigidbodyList);
  v.Field("lastObj", lastObj);
  v.Field("isCurve", isCurve);
}

void Rope::Init() {
  ObjRoot::Init();
  objType = ObjType::Rope;
  JointInit();
  GameFlow* manager = GameFlow::Current();
  // Without a record the rope keeps its present transform and ties itself to whatever links are
  // already set.
  if (manager != nullptr && manager->IsEditorMode()) Reset(nullptr, linkItem1.Get(), linkItem2.Get());
}

// Both Init and Reset call this, and the flag keeps the last segment's joints from being appended
// twice. With three configured joints and two on the last segment the list grows to five, and the
// fifth becomes the tie to the second object.
void Rope::JointInit() {
  if (isInitJoint) return;
  isInitJoint = true;
  configuredJointCount = jointList.size();
  if (engine::GameObject* last = lastObj.Get()) {
    std::vector<engine::Joint*> lastJoints;
    last->GetComponents<engine::Joint>(lastJoints);
    for (size_t i = 0; i < lastJoints.size() && i < 2; ++i) jointList.push_back(lastJoints[i]);
  }
  if (gameObject()->GetComponent<engine::Joint>() == nullptr) gameObject()->AddComponent<engine::ConfigurableJoint>();
  // Stored at setup, so that later resets return to this curve and not to wherever physics left
  // the segments.
  if (isCurve) {
    posList.clear();
    rotList.clear();
    for (const auto& segmentRef : rigidbodyList) {
      engine::Rigidbody* segment = segmentRef.Get();
      if (segment == nullptr) continue;
      posList.push_back(segment->transform()->localPosition());
      rotList.push_back(segment->transform()->localRotation());
    }
  }
}

// An original that is already set up hands over a list with appended joints. Cutting it back, say
// from five to three, and clearing the flag makes the next JointInit find this copy's own joints.
// An original not yet set up has nothing to trim.
void Rope::CopyStateFrom(const engine::Component& original) {
  const auto* rope = dynamic_cast<const Rope*>(&original);
  if (rope == nullptr) return;
  if (!rope->isInitJoint) return;
  jointList.resize(std::min(jointList.size(), rope->configuredJointCount));
  isInitJoint = false;
}

engine::ConfigurableJoint* Rope::CreateJoint(engine::GameObject* obj) {
  auto* joint = obj->AddComponent<engine::ConfigurableJoint>();
  joint->LockLinearLimitAngular();
  return joint;
}

void Rope::Reset(const LevelRopeItemInfo* info, ObjRoot* item1, ObjRoot* item2) {
  if (info != nullptr) ObjRoot::Reset(*info);
  linkItem1 = item1;
  linkItem2 = item2;
  JointInit();
  if (jointList.empty() || rigidbodyList.empty()) return;

  // An end dropped when its object died is null here, so a new joint is put on that end's segment
  // before anything is connected.
  if (jointList.front() == nullptr && rigidbodyList.front() != nullptr) {
    jointList.front() = CreateJoint(rigidbodyList.front()->gameObject());
  }
  if (jointList.back() == nullptr && rigidbodyList.back() != nullptr) {
    jointList.back() = CreateJoint(rigidbodyList.back()->gameObject());
  }

  engine::Transform* self = transform();
  for (size_t i = 0; i < rigidbodyList.size(); ++i) {
    engine::Rigidbody* segment = rigidbodyList[i].Get();
    if (segment == nullptr) continue;
    engine::Transform* t = segment->transform();
    if (isCurve && i < posList.size()) {
      t->SetLocalPosition(posList[i]);
      t->SetLocalRotation(rotList[i]);
    } else {
      // Segment i hangs i * 0.4 below the rope's origin along its own down axis, so segment 3 sits
      // 1.2 down; odd segments are turned by 90 degrees.
      t->SetPosition(self->position() - self->up() * (static_cast<float>(i) * kSegmentSpacing));
      t->SetLocalEulerAngles(Vector3(0.0f, static_cast<float>(i % 2) * 90.0f, 0.0f));
    }
    // The body takes the same pose as the transform and loses its speed, so no motion carries over
    // from earlier play.
    segment->SetPosition(t->position());
    segment->SetRotation(t->rotation());
    segment->SetVelocity(Vector3(0.0f));
    segment->SetAngularVelocity(Vector3(0.0f));
  }

  if (item1 != nullptr) {
    engine::Rigidbody* body = BodyOf(item1);
    if (body != nullptr && info != nullptr && info->targetInfo1 != nullptr) {
      engine::Transform* t = body->transform();
      const auto* jointInfo = dynamic_cast<const LevelJointItemInfo*>(info->targetInfo1.get());
      // For a hinged object the record holds the child's pose separately, in local terms; other
      // kinds use the record's world pose. Either way the body is in place before the joint is
      // tied to it.
      if (info->targetType1 == ObjType::Joint && jointInfo != nullptr) {
        t->SetLocalPosition(jointInfo->childPos);
        t->SetLocalEulerAngles(jointInfo->childAngle);
      } else {
        t->SetPosition(info->targetInfo1->pos);
        t->SetEulerAngles(info->targetInfo1->angle);
      }
      body->SetPosition(t->position());
      body->SetRotation(t->rotation());
      body->SetVelocity(Vector3(0.0f));
      body->SetAngularVelocity(Vector3(0.0f));
    }
    if (jointList.front() != nullptr) jointList.front()->SetConnectedBody(body);
    engine::Ref<Rope> self(this);
    // The callback tests its reference because the object may die after the rope is gone.
    item1->AddOnDieListener([self] {
      if (self) self->OnItem1Die();
    });
  } else if (jointList.front() != nullptr) {
    jointList.front()->SetConnectedBody(OwnRigidbody());
  }

  if (jointList.back() != nullptr) {
    jointList.back()->SetConnectedBody(item2 != nullptr ? BodyOf(item2) : nullptr);
  }
  for (const auto& jointRef : jointList) {
    engine::Joint* joint = jointRef.Get();
    if (joint == nullptr) continue;
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->Rebuild();
  }
  if (item2 != nullptr) {
    engine::Ref<Rope> self(this);
    item2->AddOnDieListener([self] {
      if (self) self->OnItem2Die();
    });
  }
}

// Clearing the entry marks the end as dropped: a second call does nothing, and the next Reset
// knows to create a new joint.
void Rope::OnItem1Die() {
  if (jointList.empty() || jointList.front() == nullptr) return;
  engine::Destroy(jointList.front().Get());
  jointList.front() = nullptr;
}

void Rope::OnItem2Die() {
  if (jointList.empty() || jointList.back() == nullptr) return;
  engine::Destroy(jointList.back().Get());
  jointList.back() = nullptr;
}

}  // namespace ricochet
