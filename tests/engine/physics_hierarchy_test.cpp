// Bodies inside bodies and colliders changing hands, as shattering characters use them.
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "physics_test_scene.h"

using namespace engine;
using physics_test::Scene;

namespace {

// A character: a whole-body capsule on a dynamic body, and pre-cut pieces below it, each a
// kinematic body of its own with its collider off until the character breaks.
struct Character {
  // Its origin is at the character's feet: the capsule's centre is set 1 above it.
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  CapsuleCollider* wholeCollider = nullptr;
  // Ordered from the lowest piece up. The test relies on this when it works out each height from
  // the index.
  std::vector<Rigidbody*> pieces;

  explicit Character(const Vector3& position) {
    root = GameObject::Create("Enemy");
    root->transform()->SetPosition(position);
    wholeCollider = root->AddComponent<CapsuleCollider>();
    wholeCollider->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    body = root->AddComponent<Rigidbody>();
    // Keeps the capsule upright, since it would otherwise be free to topple off its round end.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject* split = GameObject::Create("SplitMesh", root);
    for (int i = 0; i < 4; ++i) {
      GameObject* piece = GameObject::Create("Piece", split);
      piece->SetLayer(11);
      // Heights are 0.25, 0.75, 1.25 and 1.75. With cubes of 0.4 that leaves gaps of 0.1, so
      // pieces do not overlap when their colliders come on.
      piece->transform()->SetLocalPosition(Vector3(0.0f, 0.25f + 0.5f * i, 0.0f));
      auto* collider = piece->AddComponent<BoxCollider>();
      collider->SetSize(Vector3(0.4f));
      // Switched off before the piece gets its body, so the piece never collides with the capsule
      // that encloses it.
      collider->SetEnabled(false);
      auto* pieceBody = piece->AddComponent<Rigidbody>();
      // Kinematic and weightless, a piece goes where its parent takes it instead of falling out of
      // the character.
      pieceBody->SetIsKinematic(true);
      pieceBody->SetUseGravity(false);
      pieces.push_back(pieceBody);
    }
  }

  // Retires the whole body first, leaving the root standing still without a collider, then frees
  // the pieces one at a time. Call it once the character has been stepped into place, as the
  // pieces start from their current transforms.
  void Break(const Vector3& hitPos) {
    wholeCollider->SetEnabled(false);
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    for (Rigidbody* piece : pieces) {
      // The piece has been carried by its parents, so its body is given the transform's current
      // position before it starts to simulate.
      piece->SetPosition(piece->transform()->position());
      // Must come before the explosion, because forces do not move a kinematic body.
      piece->SetIsKinematic(false);
      piece->SetUseGravity(true);
      piece->AddExplosionForce(50.0f, hitPos, 2.0f, 0.0f, ForceMode::Force);
      piece->gameObject()->GetComponent<Collider>()->SetEnabled(true);
    }
  }
};

}  // namespace

TEST(PhysicsHierarchy, PiecesRideAlongWhileWholeAndFlyFreeOnceBroken) {
  PhysicsSettings settings;
  settings.matrix.SetCollides(11, 11, false);  // as in the game: pieces pass each other
  Scene scene(settings);
  scene.Floor();
  Character enemy(Vector3(0.0f, 3.0f, 0.0f));
  // The fall of 3 units takes about 0.8 s; 2.4 s leaves time to settle.
  scene.Step(120);
  EXPECT_NEAR(enemy.root->transform()->position().y, 0.0f, 0.03f) << "the capsule stands on the floor";
  EXPECT_EQ(enemy.body->attachedColliders().size(), 1u) << "the pieces belong to their own bodies";
  for (size_t i = 0; i < enemy.pieces.size(); ++i) {
    EXPECT_NEAR(enemy.pieces[i]->transform()->position().y, 0.25f + 0.5f * i, 0.03f) << "carried with the root";
  }
  RaycastHit hit;
  // Layer 11 is masked out, so the ray can't report a piece and has to find the capsule.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 1.0f, -5.0f), vec3::forward, hit, 10.0f, ~layers::Bit(11)));
  EXPECT_EQ(hit.rigidbody(), enemy.body);

  enemy.Break(Vector3(0.0f, 1.0f, -0.5f));
  scene.Step(200);
  Vector3 rootAfter = enemy.root->transform()->position();
  EXPECT_NEAR(rootAfter.y, 0.0f, 0.03f) << "the root stays where it broke";
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 1.75f, -5.0f), vec3::forward, hit, 10.0f, ~layers::Bit(11)))
      << "the whole-body collider is gone";
  for (Rigidbody* piece : enemy.pieces) {
    EXPECT_EQ(piece->gameObject()->GetComponent<Collider>()->attachedRigidbody(), piece);
    // A cube of 0.4 lying flat has its centre at 0.2. As pieces pass through each other they
    // cannot stack, which would hold the second one near 0.6.
    EXPECT_LT(piece->transform()->position().y, 0.3f) << "every piece came down to the floor";
  }
}

TEST(PhysicsHierarchy, AColliderJoinsTheNearestBodyAboveIt) {
  Scene scene;
  GameObject* root = GameObject::Create("Root");
  auto* rootBody = root->AddComponent<Rigidbody>();
  GameObject* arm = GameObject::Create("Arm", root);
  auto* armBody = arm->AddComponent<Rigidbody>();
  GameObject* hand = GameObject::Create("Hand", arm);
  auto* handCollider = hand->AddComponent<SphereCollider>();
  GameObject* chest = GameObject::Create("Chest", root);
  auto* chestCollider = chest->AddComponent<BoxCollider>();
  // Each change in this test is followed by a step before ownership is read, so it checks the
  // state after a step, not straight after the call.
  scene.Step();
  EXPECT_EQ(handCollider->attachedRigidbody(), armBody);
  EXPECT_EQ(chestCollider->attachedRigidbody(), rootBody);
  // Added later, a collider still joins; losing its body, it turns static.
  GameObject* head = GameObject::Create("Head", root);
  auto* headCollider = head->AddComponent<SphereCollider>();
  scene.Step();
  // Chest and head only: the hand still belongs to the arm's nearer body.
  EXPECT_EQ(rootBody->attachedColliders().size(), 2u);
  EXPECT_EQ(headCollider->attachedRigidbody(), rootBody);
  EXPECT_EQ(scene.world->staticObjectCount(), 0);
  // Removes just the body component. The arm object stays, so the hand's search upwards passes it
  // and ends at the root, which then has three colliders.
  DestroyImmediate(armBody);
  scene.Step();
  EXPECT_EQ(handCollider->attachedRigidbody(), rootBody);
  EXPECT_EQ(rootBody->attachedColliders().size(), 3u);
  DestroyImmediate(rootBody);
  scene.Step();
  EXPECT_EQ(handCollider->attachedRigidbody(), nullptr);
  // With no body left above them, hand, chest and head each count as a static object.
  EXPECT_EQ(scene.world->staticObjectCount(), 3);
  EXPECT_EQ(scene.world->bodyCount(), 0);
}

TEST(PhysicsHierarchy, AMovingKinematicBodyPushesWhatIsInItsWay) {
  Scene scene;
  Rigidbody* ball = scene.Ball(Vector3(2.0f, 0.0f, 0.0f));
  ball->SetUseGravity(false);
  Rigidbody* paddle = scene.Box(Vector3(0.0f), 1.0f, Vector3(0.5f, 2.0f, 2.0f));
  paddle->SetIsKinematic(true);
  scene.Step();
  for (int i = 1; i <= 40; ++i) {
    // Advances 0.1 per step, or 5 units/s, so the paddle sweeps into the ball instead of appearing
    // on the far side.
    paddle->MovePosition(Vector3(0.1f * i, 0.0f, 0.0f));
    scene.Step();
  }
  EXPECT_NEAR(paddle->transform()->position().x, 4.0f, 1e-4f);
  // The paddle ends with its front face at 4.25, while the ball began at 2, so it can only be here
  // if it was pushed.
  EXPECT_GT(ball->transform()->position().x, 4.5f) << "kept ahead of the paddle";
  EXPECT_GT(ball->velocity().x, 1.0f);
}
