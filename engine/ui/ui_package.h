#pragma once
// A UI package: a JSON file under assets/UI/ holding named components, each an object
// tree in the prefab format (see prefab.h) whose root usually carries a UiWidget with
// its controllers and transitions. A node may stand for another component of the same
// package: { "component": "BulletIcon", "name": "Icon1", "position": [40, 0, 0] } builds
// that component with the node's own values and lists added on top.
//   { "components": { "GameView": { "name": "GameView", "components": [...], "children": [...] },
//                     "BulletIcon": { ... } } }
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class UiPackage {
 public:
  // Loads (once) the package at `path` ("UI/Sample"); null with a logged error when it
  // is refused, missing or not a valid package.
  static const UiPackage* Load(std::string_view path);
  // A package from the text of its file, named `path` in errors; null (logged) when it
  // is not a valid package.
  static std::unique_ptr<UiPackage> Parse(std::string_view text, std::string_view path);
  static void ClearCache();

  // Builds the component `name` under `parent`; null (logged) when the package has no
  // such component.
  GameObject* Create(std::string_view name, GameObject* parent = nullptr) const;
  bool Has(std::string_view name) const { return components_.contains(name); }
  std::vector<std::string> ComponentNames() const;
  const std::string& path() const { return path_; }

  UiPackage(std::string path, std::map<std::string, nlohmann::json, std::less<>> components)
      : path_(std::move(path)), components_(std::move(components)) {}

 private:
  // The node with every component reference replaced by that component's tree.
  bool Expand(const nlohmann::json& node, nlohmann::json& out, int depth) const;

  std::string path_;
  std::map<std::string, nlohmann::json, std::less<>> components_;
};

}  // namespace engine
