/*
 * Gives a test a ready physics world in one object, so that it only has to place bodies, step and
 * check. Building a Scene hands the PhysicsWorld to the engine it contains; the builders then make
 * game objects with a collider, plus a Rigidbody where the object should move. Step drives the
 * engine, and a ContactRecorder added to an object gathers what the callbacks deliver for later
 * checks. The recorder keeps raw pointers to colliders and bodies, so read them while those
 * objects still exist.
 */
#pragma once
// A small physics scene for the physics tests: an engine with a PhysicsWorld, a floor,
// boxes and spheres, and a component that records the physics messages it receives.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

class ContactRecorder : public Component {
 public:
  // Held by value, because OnCollisionEnter receives only a reference to the collision.
  std::vector<Collision> collisions;
  std::vector<Collider*> triggerEnters;
  // Runs parallel to triggerEnters: entry i is the body that collider i had at the moment of the
  // callback, whatever happens to it later.
  std::vector<Rigidbody*> triggerEnterBodies;
  std::vector<Collider*> triggerExits;
  void OnCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }
  void OnTriggerEnter(Collider* other) override {
    triggerEnters.push_back(other);
    triggerEnterBodies.push_back(other->attachedRigidbody());
  }
  void OnTriggerExit(Collider* other) override { triggerExits.push_back(other); }
};

struct Scene {
  Engine engine;
  PhysicsWorld* world = nullptr;

  explicit Scene(PhysicsSettings settings = {}) {
    // Ownership goes to the engine through the unique_ptr; `world` is just a way to reach the
    // module and must not be deleted.
    world = engine.AddModule(std::make_unique<PhysicsWorld>(std::move(settings)));
  }

  // One fixed step of the engine's loop (0.02 s of game time).
  void Step(int steps = 1) {
    // Passing exactly the fixed step as the frame time keeps frames and physics steps one to one,
    // so Step(50) covers one second. Zero or a negative count does nothing.
    for (int i = 0; i < steps; ++i) engine.Frame(engine.time().fixedDeltaTime);
  }

  // `top` is the height of the upper surface, not the centre. The box is 1 high, so its centre
  // sits 0.5 lower: top 0 gives a centre at -0.5 and a slab from -1 to 0. It reaches 20 units from
  // the origin along x and z.
  GameObject* Floor(float top = 0.0f, int layer = 0) {
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(layer);
    floor->transform()->SetPosition(Vector3(0.0f, top - 0.5f, 0.0f));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(40.0f, 1.0f, 40.0f));
    return floor;
  }

  // Has a collider but no Rigidbody, which is what makes it static; `position` is the object's own
  // position, unlike Floor's `top`.
  GameObject* StaticBox(const Vector3& position, const Vector3& size = Vector3(1.0f), int layer = 0) {
    GameObject* box = GameObject::Create("StaticBox");
    box->SetLayer(layer);
    box->transform()->SetPosition(position);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
  }

  // Returns the body rather than the object, since tests mostly push or measure the body.
  Rigidbody* Box(const Vector3& position, float mass = 1.0f, const Vector3& size = Vector3(1.0f), int layer = 0) {
    GameObject* box = GameObject::Create("Box");
    box->SetLayer(layer);
    box->transform()->SetPosition(position);
    box->AddComponent<BoxCollider>()->SetSize(size);
    auto* body = box->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }

  // Takes no layer, so a ball stays on the default one unless the test sets it.
  Rigidbody* Ball(const Vector3& position, float radius = 0.5f, float mass = 1.0f) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(position);
    ball->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }
};

}  // namespace physics_test
