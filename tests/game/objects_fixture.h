#pragma once
// A small level without the game flow: an engine with the physics world, and level
// objects built from their shipped prefabs and reset from hand-made records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "level/level_item_info.h"

namespace testing_support {

class ObjectsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ObjectsTest() {
    engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
    physics = engine.AddModule(std::make_unique<engine::PhysicsWorld>());
  }

  // The prefab's component of type T, reset from `info` (kept alive by the fixture).
  template <typename T, typename Info>
  T* Place(const std::string& prefab, Info info) {
    engine::GameObject* object = engine::Instantiate(prefab);
    EXPECT_NE(object, nullptr) << prefab;
    if (object == nullptr) return nullptr;
    T* component = object->GetComponent<T>();
    EXPECT_NE(component, nullptr) << prefab;
    auto record = std::make_unique<Info>(std::move(info));
    if (component != nullptr) component->Reset(*record);
    records.push_back(std::move(record));
    return component;
  }

  template <typename Info = ricochet::LevelItemInfo>
  static Info Record(const std::string& name, engine::Vector3 pos, engine::Vector3 angle = engine::Vector3(0.0f),
                     engine::Vector3 scale = engine::Vector3(1.0f)) {
    Info info;
    info.name = name;
    info.pos = pos;
    info.angle = angle;
    info.scale = scale;
    return info;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
  std::vector<std::unique_ptr<ricochet::LevelItemInfo>> records;
};

}  // namespace testing_support
