#include <gtest/gtest.h>

#include "engine/physics/configurable_joint.h"
#include "objects/rope.h"
#include "props_fixture.h"

using namespace engine;
using namespace ricochet;
using props_test::PropsScene;

namespace {

// A level object with a body of its own, standing in for the bomb or box on a rope.
class Weight : public ObjRoot {};

Weight* AddWeight(const Vector3& pos, bool kinematic = false) {
  GameObject* object = GameObject::Create("Weight");
  object->SetLayer(GameDefine::LAYER_RIGIDBODY_num);
  object->transform()->SetPosition(pos);
  object->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
  auto* body = object->AddComponent<Rigidbody>();
  body->SetIsKinematic(kinematic);
  auto* weight = object->AddComponent<Weight>();
  weight->rigidbody = body;
  return weight;
}

LevelRopeItemInfo RopeRecord() {
  LevelRopeItemInfo info;
  info.name = "DRopeA";
  info.pos = {0.0f, 5.0f, 0.0f};
  return info;
}

constexpr float kBelowRope = 6 * 0.4f - 0.2f + 0.25f;  // six segments, then half the weight

TEST(PropsRopeTest, LaysAStraightRopeDownItsUpAxisWithAlternateSegmentsTurned) {
  PropsScene scene;
  auto* rope = scene.Make<Rope>("Item/DRopeA");
  ASSERT_NE(rope, nullptr);
  ASSERT_GE(rope->rigidbodyList.size(), 6u);
  Weight* weight = AddWeight({0.0f, 5.0f - kBelowRope, 0.0f});
  const LevelRopeItemInfo info = RopeRecord();
  rope->Reset(&info, nullptr, weight);
  for (size_t i = 0; i < rope->rigidbodyList.size(); ++i) {
    Transform* segment = rope->rigidbodyList[i]->transform();
    EXPECT_NEAR(glm::length(segment->position() - Vector3(0.0f, 5.0f - 0.4f * static_cast<float>(i), 0.0f)), 0.0f, 1e-4f) << i;
    EXPECT_NEAR(glm::length(segment->localEulerAngles() - Vector3(0.0f, static_cast<float>(i % 2) * 90.0f, 0.0f)), 0.0f, 1e-3f) << i;
  }
  // jointList: one tie per segment, the last segment's two joints last.
  EXPECT_EQ(rope->jointList.size(), rope->rigidbodyList.size() + 1);
  EXPECT_EQ(rope->jointList.back()->connectedBody(), weight->rigidbody);
  EXPECT_EQ(rope->jointList.front()->connectedBody(), rope->rigidbody);
}

TEST(PropsRopeTest, TheSecondEndDropsWhenItsObjectDiesAndIsTiedAgainAtTheNextReset) {
  PropsScene scene;
  scene.AddFloor();
  auto* rope = scene.Make<Rope>("Item/DRopeA");
  Weight* weight = AddWeight({0.0f, 5.0f - kBelowRope, 0.0f});
  const LevelRopeItemInfo info = RopeRecord();
  rope->Reset(&info, nullptr, weight);
  scene.Run(1.0f);
  EXPECT_NEAR(weight->transform()->position().y, 5.0f - kBelowRope, 0.3f);  // hanging

  weight->OnDie();
  EXPECT_EQ(rope->jointList.back(), nullptr);
  scene.Run(1.5f);
  EXPECT_LT(weight->transform()->position().y, 0.5f);  // dropped to the floor
  // The rest keeps hanging from the first end.
  EXPECT_NEAR(rope->rigidbodyList.front()->transform()->position().y, 5.0f, 0.3f);

  // The next level: the weight is placed again and the rope ties it again.
  weight->Reset(info);  // any record: the weight only needs to be active again
  weight->rigidbody->SetPosition({0.0f, 5.0f - kBelowRope, 0.0f});
  weight->rigidbody->SetVelocity(Vector3(0.0f));
  rope->Reset(&info, nullptr, weight);
  ASSERT_NE(rope->jointList.back(), nullptr);
  auto* tie = dynamic_cast<ConfigurableJoint*>(rope->jointList.back().Get());
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->xMotion, ConfigurableJointMotion::Locked);
  EXPECT_EQ(tie->yMotion, ConfigurableJointMotion::Locked);
  EXPECT_EQ(tie->zMotion, ConfigurableJointMotion::Locked);
  EXPECT_EQ(tie->angularXMotion, ConfigurableJointMotion::Limited);
  EXPECT_EQ(tie->angularZMotion, ConfigurableJointMotion::Limited);
  EXPECT_EQ(tie->connectedBody(), weight->rigidbody);
  scene.Run(1.0f);
  EXPECT_NEAR(weight->transform()->position().y, 5.0f - kBelowRope, 0.3f);
}

TEST(PropsRopeTest, TheFirstEndDropsWithItsObjectAndTakesTheRestDown) {
  PropsScene scene;
  scene.AddFloor();
  auto* rope = scene.Make<Rope>("Item/DRopeA");
  Weight* anchor = AddWeight({0.0f, 5.45f, 0.0f}, true);
  Weight* weight = AddWeight({0.0f, 5.0f - kBelowRope, 0.0f});
  const LevelRopeItemInfo info = RopeRecord();  // no first-end record: the anchor stays where it is
  rope->Reset(&info, anchor, weight);
  EXPECT_EQ(rope->jointList.front()->connectedBody(), anchor->rigidbody);
  scene.Run(1.0f);
  EXPECT_NEAR(weight->transform()->position().y, 5.0f - kBelowRope, 0.3f);
  anchor->OnDie();
  EXPECT_EQ(rope->jointList.front(), nullptr);
  scene.Run(1.5f);
  EXPECT_LT(weight->transform()->position().y, 0.5f);
  EXPECT_LT(rope->rigidbodyList.front()->transform()->position().y, 3.5f);
  // Still tied to the weight at the other end.
  EXPECT_NE(rope->jointList.back(), nullptr);
  rope->Reset(&info, anchor, weight);
  EXPECT_NE(rope->jointList.front(), nullptr);
}

TEST(PropsRopeTest, ACopyOfARopeInUseHasTheSameTiesAndHoldsItsOwnWeight) {
  PropsScene scene;
  auto* rope = scene.Make<Rope>("Item/DRopeA");
  Weight* weight = AddWeight({0.0f, 5.0f - kBelowRope, 0.0f});
  const LevelRopeItemInfo info = RopeRecord();
  rope->Reset(&info, nullptr, weight);
  // The pool makes its next rope as a copy of one handed out.
  auto* copy = Instantiate(rope->gameObject())->GetComponent<Rope>();
  LevelRopeItemInfo second = RopeRecord();
  second.pos = {3.0f, 5.0f, 0.0f};
  Weight* other = AddWeight({3.0f, 5.0f - kBelowRope, 0.0f});
  copy->Reset(&second, nullptr, other);
  EXPECT_EQ(copy->jointList.size(), rope->jointList.size());
  EXPECT_EQ(copy->jointList.back()->connectedBody(), other->rigidbody);
  EXPECT_EQ(copy->jointList.back()->gameObject(), copy->lastObj);
  EXPECT_NE(copy->jointList.back(), copy->jointList[copy->jointList.size() - 2]);  // the last segment's two ties
  EXPECT_NE(copy->lastObj, rope->lastObj);
  scene.Run(1.0f);
  EXPECT_NEAR(other->transform()->position().y, 5.0f - kBelowRope, 0.3f);
  EXPECT_NEAR(other->transform()->position().x, 3.0f, 0.3f);
}

}  // namespace
