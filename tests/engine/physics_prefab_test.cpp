/*
 * Builds a two-body hinge from JSON through Prefab and checks that the component values, the link
 * between the bodies and the simulated motion come out as written. The test reads the freshly
 * instantiated components first, then steps the scene so that the child swings down to its limit,
 * and last clones the swung item and steps again. Both halves share one Scene, so the joint count
 * grows from one to two.
 */
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/resources/prefab.h"
#include "physics_test_scene.h"

using namespace engine;
using physics_test::Scene;

// A hanging prop as level objects carry it: a fixed post and a body on a hinge below it.
constexpr const char* kHangingProp = R"({
  "name": "JointItem", "layer": 9, "position": [0, 4, 0],
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}
  ],
  "children": [
    {"name": "Child", "position": [1, 0, 0],
     "components": [
       {"type": "Rigidbody", "mass": 2.5, "drag": 0.1, "constraints": 8,
        "collisionDetectionMode": 1},
       {"type": "BoxCollider", "size": [1.5, 0.2, 0.2], "isTrigger": false,
        "material": {"dynamicFriction": 0.2, "bounciness": 0.5}},
       {"type": "HingeJoint", "connectedBody": {"ref": ""}, "anchor": [-1, 0, 0], "axis": [0, 0, 1],
        "useLimits": true, "limits": {"min": -60, "max": 60}}
     ]}
  ]
})";

TEST(PhysicsPrefab, PrefabsCarryBodiesCollidersAndJoints) {
  Scene scene;
  Prefab prefab("Item/JointItem", nlohmann::json::parse(kHangingProp));
  GameObject* item = prefab.Instantiate();
  ASSERT_NE(item, nullptr);
  GameObject* child = item->transform()->Find("Child")->gameObject();
  auto* body = child->GetComponent<Rigidbody>();
  auto* hinge = child->GetComponent<HingeJoint>();
  auto* collider = child->GetComponent<BoxCollider>();
  // The checks below dereference these pointers, so a missing component has to end the test here.
  ASSERT_TRUE(body && hinge && collider);
  EXPECT_FLOAT_EQ(body->mass(), 2.5f);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePositionZ);
  EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
  EXPECT_FLOAT_EQ(collider->material().bounciness, 0.5f);
  EXPECT_EQ(hinge->connectedBody(), item->GetComponent<Rigidbody>());
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_FLOAT_EQ(hinge->limits().min, -60.0f);
  scene.Step(100);
  EXPECT_EQ(scene.world->jointCount(), 1);
  EXPECT_EQ(scene.world->bodyCount(), 2);
  // Held at the post, and stopped by the limit before hanging straight down.
  Vector3 anchor = child->transform()->TransformPoint(Vector3(-1.0f, 0.0f, 0.0f));
  // The child's offset of +1 and its local anchor of -1 cancel out, which puts the hinge point at
  // the post's origin.
  EXPECT_LT(glm::length(anchor - Vector3(0.0f, 4.0f, 0.0f)), 0.05f);
  // The child's centre is 1 away from the hinge, so at 60 degrees it lies sin(60) = 0.866 below
  // the post, at y = 3.134. The bound with its 0.1 tolerance is 3.034, still above the 3.0 of
  // hanging straight down.
  EXPECT_GT(child->transform()->position().y, 4.0f - std::sin(glm::radians(60.0f)) - 0.1f);
  EXPECT_NEAR(hinge->angle(), -60.0f, 5.0f);

  // A copy of the live item hangs on its own post.
  GameObject* copy = Instantiate(item);
  copy->transform()->SetPosition(Vector3(5.0f, 4.0f, 0.0f));
  scene.Step(100);
  EXPECT_EQ(scene.world->jointCount(), 2);
  GameObject* copyChild = copy->transform()->Find("Child")->gameObject();
  // The cloned hinge has to refer to the cloned post, not to the body the original hangs on.
  EXPECT_EQ(copyChild->GetComponent<HingeJoint>()->connectedBody(), copy->GetComponent<Rigidbody>());
  Vector3 copyAnchor = copyChild->transform()->TransformPoint(Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_LT(glm::length(copyAnchor - Vector3(5.0f, 4.0f, 0.0f)), 0.05f);
}
