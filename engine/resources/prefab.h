#pragma once
// Prefabs: object trees kept as JSON files in the asset folder ("Item/Bullet" is
// assets/Item/Bullet.json). A node:
//   { "name": "Bullet", "active": true, "layer": 0, "tag": "Untagged",
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "BulletCtl", "speed": 20, "trail": {"ref": "Trail"} } ],
//     "children": [ ... ],
//     "prefab": "Other/Path" }      // optional: this node is a copy of another prefab,
//                                   // its own values and lists added on top
// References name an object of the same prefab by its path from the prefab's root
// ("" is the root itself); a component reference takes the first component of the
// field's type on that object. Rotations are Euler degrees (z, then x, then y).
// A scene file is { "objects": [ node, node, ... ] }.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace engine {

class Prefab {
 public:
  // Loads (once) and returns the prefab at `path`; null with a logged error when the
  // path is refused, the file is missing or it is not valid JSON.
  static const Prefab* Load(std::string_view path);
  static void ClearCache();

  // Builds a new tree. Lifecycle (Awake, OnEnable) runs once the whole tree exists.
  GameObject* Instantiate(GameObject* parent = nullptr) const;
  const std::string& path() const { return path_; }
  const nlohmann::json& root() const { return root_; }

  Prefab(std::string path, nlohmann::json root) : path_(std::move(path)), root_(std::move(root)) {}

 private:
  std::string path_;
  nlohmann::json root_;
};

// The prefab at `path`, built (null if it cannot be loaded).
GameObject* Instantiate(std::string_view prefabPath, GameObject* parent = nullptr);
// A copy of a live object and its children, with the current values of every
// configured field; references inside the tree point into the copy, others stay.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
// Builds an object tree from a JSON node; `source` names the file in error lines.
GameObject* BuildFromJson(const nlohmann::json& node, std::string_view source, GameObject* parent = nullptr);
// Writes a live tree as a JSON node.
nlohmann::json SerializeTree(const GameObject* root);

// Replaces the scene: destroys what does not survive loads, then builds the scene
// file's objects. False (and nothing destroyed) when the file cannot be read.
bool LoadScene(std::string_view scenePath);

}  // namespace engine
