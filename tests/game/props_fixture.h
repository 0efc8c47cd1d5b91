#pragma once
// A small physics scene for the prop tests: an engine with the physics world, a floor on
// the floor layer, and the prefabs of the props made and reset from records.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "defs/game_define.h"

namespace props_test {

class PropsScene {
 public:
  engine::Engine engine;

  PropsScene() {
    engine::Resources::SetAssetRoot(std::string(RICOCHET_SOURCE_DIR) + "/assets");
    engine.AddModule(std::make_unique<engine::PhysicsWorld>(engine::PhysicsSettings::Load()));
  }

  // A static floor whose top is at y = 0.
  engine::GameObject* AddFloor() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(ricochet::GameDefine::LAYER_FLOOR_num);
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({60.0f, 1.0f, 60.0f});
    return floor;
  }

  // A loose 1 x 1 x 1 box on the loose-prop layer.
  engine::Rigidbody* AddBox(const engine::Vector3& pos, float mass = 1.0f) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->SetLayer(ricochet::GameDefine::LAYER_RIGIDBODY_num);
    box->transform()->SetPosition(pos);
    box->AddComponent<engine::BoxCollider>();
    auto* body = box->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    return body;
  }

  template <typename T>
  T* Make(const std::string& prefab) {
    engine::GameObject* object = engine::Instantiate(prefab);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  void Run(float seconds) { engine.RunFor(seconds); }
  // Exactly `count` physics steps, in short frames so none takes two.
  void Steps(int count) {
    auto* world = engine.GetModule<engine::PhysicsWorld>();
    const int64_t target = world->stepCount() + count;
    while (world->stepCount() < target) engine.Frame(0.005f);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
  }
};

}  // namespace props_test
