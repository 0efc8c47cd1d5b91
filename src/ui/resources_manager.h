#pragma once
// Loads the menus' resources by path: a form template is built as a new object in the
// scene, a picture is handed over as loaded. Nothing, with the loader's error logged,
// when the resource is missing.
#include <string_view>

namespace engine {
class GameObject;
}

namespace ricochet {

class ResourcesManager {
 public:
  // A new copy of the prefab at `path` ("UI_New/MainMenuForm"), placed under `parent`.
  static engine::GameObject* LoadAndInstantiate(std::string_view path, engine::GameObject* parent = nullptr);
  // True when the prefab at `path` can be loaded (it is read once and kept).
  static bool Load(std::string_view path);
};

}  // namespace ricochet
