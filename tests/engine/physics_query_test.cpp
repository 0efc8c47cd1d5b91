/*
 * Checks rays and sphere overlaps against small scenes whose distances can be worked out by hand.
 * Each test builds a Scene, places colliders in it and then asks through the static Physics
 * functions, which take no world argument. The hits are compared by collider, body and distance,
 * and the same query is often repeated with another mask, buffer size or object state, so that
 * only that one change can explain a different answer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics.h"
#include "physics_test_scene.h"

using namespace engine;
using physics_test::Scene;

TEST(PhysicsQuery, RayFindsTheClosestHitWithPointNormalAndDistance) {
  Scene scene;
  GameObject* near = scene.StaticBox(Vector3(0.0f, 0.0f, 5.0f));
  scene.StaticBox(Vector3(0.0f, 0.0f, 9.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit, 50.0f));
  EXPECT_EQ(hit.collider->gameObject(), near);
  // The box is 1 wide and centred at z = 5, so its near face is at 5 - 0.5 = 4.5; the farther box
  // would give 8.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // Without a Rigidbody the hit's transform is that of the collider's own object; compare the
  // compound body further down, where it is the body's.
  EXPECT_EQ(hit.transform(), near->transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit, 4.0f)) << "out of reach";
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(0.0f), hit, 50.0f)) << "no direction";
}

TEST(PhysicsQuery, RayRespectsTheLayerMask) {
  Scene scene;
  scene.StaticBox(Vector3(0.0f, 0.0f, 3.0f), Vector3(1.0f), 11);
  GameObject* wall = scene.StaticBox(Vector3(0.0f, 0.0f, 6.0f), Vector3(1.0f), 0);
  RaycastHit hit;
  uint32_t everythingButPieces = ~layers::Bit(11);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit, 50.0f, everythingButPieces));
  EXPECT_EQ(hit.collider->gameObject(), wall);
  // Neither box is on layer 9, so a mask with just that bit has to miss both, although they lie in
  // the ray's path.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit, 50.0f, layers::Bit(9)));
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit, 50.0f, layers::Bit(11)));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST(PhysicsQuery, RayHitsTriggersUnlessAskedNotTo) {
  Scene scene;
  GameObject* belt = scene.StaticBox(Vector3(0.0f, 0.0f, 3.0f));
  belt->GetComponent<Collider>()->SetIsTrigger(true);
  GameObject* wall = scene.StaticBox(Vector3(0.0f, 0.0f, 6.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit));
  EXPECT_EQ(hit.collider->gameObject(), belt);
  // Ignore overrides the setting for this one call. The later call leaves the argument out and so
  // follows SetQueriesHitTriggers instead.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit, Physics::kInfinity, layers::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject(), wall);
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit));
  EXPECT_EQ(hit.collider->gameObject(), wall);
}

TEST(PhysicsQuery, RaycastNonAllocFillsAtMostTheBuffer) {
  Scene scene;
  // Centres at z = 3, 5, 7, 9 and 11 put the near faces at 2.5 to 10.5, all within the ray's reach
  // of 100.
  for (int i = 0; i < 5; ++i) scene.StaticBox(Vector3(0.0f, 0.0f, 3.0f + 2.0f * i));
  RaycastHit buffer[8];
  // Capacities of none, fewer than, exactly and more than the five boxes; with room for 8 the
  // count still stops at 5.
  struct Case {
    int capacity;
    int expected;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {8, 5}};
  for (const Case& c : cases) {
    // Clearing the buffer for each case keeps hits of an earlier case from passing for entries
    // written, or written too far, by this one.
    std::fill(std::begin(buffer), std::end(buffer), RaycastHit{});
    int count = Physics::RaycastNonAlloc(Vector3(0.0f), vec3::forward, buffer, c.capacity, 100.0f);
    EXPECT_EQ(count, c.expected) << "capacity " << c.capacity;
    for (int i = c.capacity; i < 8; ++i) EXPECT_EQ(buffer[i].collider, nullptr) << "wrote past the buffer";
    for (int i = 0; i < count; ++i) EXPECT_NE(buffer[i].collider, nullptr);
  }
  std::vector<RaycastHit> all = Physics::RaycastAll(Vector3(0.0f), vec3::forward, 100.0f);
  ASSERT_EQ(all.size(), 5u);
  // RaycastAll has to return its hits from near to far; for the buffer variant above just the
  // count and the filled slots are checked.
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.distance < b.distance; }));
  EXPECT_NEAR(all.front().distance, 2.5f, 1e-3f);
}

TEST(PhysicsQuery, HitOnAChildColliderReachesItsObjectRootAndBody) {
  Scene scene;
  GameObject* root = GameObject::Create("Enemy");
  root->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  GameObject* head = GameObject::Create("Head", root);
  head->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
  head->AddComponent<SphereCollider>()->SetRadius(0.3f);
  GameObject* chest = GameObject::Create("Chest", root);
  chest->SetLayer(9);
  chest->AddComponent<BoxCollider>();
  // The body is added after the child colliders exist, so it has to take in shapes that are
  // already there.
  auto* body = root->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  RaycastHit hit;
  // At y = 1 the ray passes over the chest, which ends at y = 0.5, and meets the head at 5 - 0.3 =
  // 4.7.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), vec3::forward, hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject(), head);
  EXPECT_EQ(hit.rigidbody(), body);
  // The hit keeps two levels apart: the collider names the child that was struck, while the
  // transform belongs to the object carrying the body.
  EXPECT_EQ(hit.transform(), root->transform());
  EXPECT_EQ(hit.collider->transform()->root(), root->transform());
  EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
  // Each child keeps its own layer for queries.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit, 20.0f, layers::Bit(9)));
  EXPECT_EQ(hit.collider->gameObject(), chest);
  // The chest's layer must not spread to the head: this ray meets the head alone, which is not on
  // layer 9.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), vec3::forward, hit, 20.0f, layers::Bit(9)));
}

TEST(PhysicsQuery, OverlapSphereFindsEachColliderOfACompoundOnce) {
  Scene scene;
  GameObject* root = GameObject::Create("Pane");
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  std::vector<Collider*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject* part = GameObject::Create("Part", root);
    part->transform()->SetLocalPosition(Vector3(1.2f * i, 0.0f, 0.0f));
    parts.push_back(part->AddComponent<BoxCollider>());
  }
  parts[2]->gameObject()->SetLayer(11);
  GameObject* far = scene.StaticBox(Vector3(20.0f, 0.0f, 0.0f));
  Collider* found[20] = {};
  // The sphere spans x from -0.8 to 3.2, which covers the parts at 0, 1.2 and 2.4 but not the box
  // at 20.
  int count = Physics::OverlapSphereNonAlloc(Vector3(1.2f, 0.0f, 0.0f), 2.0f, found, 20);
  ASSERT_EQ(count, 3);
  // Three results that include three different parts leave no room for a duplicate.
  for (Collider* part : parts) EXPECT_NE(std::find(found, found + count, part), found + count);
  EXPECT_EQ(std::find(found, found + count, far->GetComponent<Collider>()), found + count);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(1.2f, 0.0f, 0.0f), 2.0f, found, 20, ~layers::Bit(11)), 2);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(1.2f, 0.0f, 0.0f), 2.0f, found, 2), 2) << "the buffer is the limit";
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f, 3.0f, 0.0f), 1.0f, found, 20), 0);
}

TEST(PhysicsQuery, QueriesSeeObjectsMovedSinceTheLastStep) {
  Scene scene;
  GameObject* wall = scene.StaticBox(Vector3(0.0f, 0.0f, 5.0f));
  scene.Step();
  wall->transform()->SetPosition(Vector3(0.0f, 0.0f, 8.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit));
  // A stale pose from the last step would give 4.5; the moved wall gives 8 - 0.5 = 7.5 with no
  // step in between.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  wall->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit));
  wall->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit));
  wall->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), vec3::forward, hit));
}
