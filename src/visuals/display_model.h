#pragma once
// A skin or gun model built to be looked at, not played with: the menus' previews and
// portraits use the same prefabs as the shooter, whose heads and guns carry bodies and
// colliders for the moment they fly off. On a stand those must stay put and touch nothing.
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ricochet {

// A new copy of the prefab at `path` under `parent` at zero position, no rotation and
// scale 1, every object of it on render layer `layer`, its bodies frozen and its colliders
// off. Null, with the loader's error logged, when the prefab is missing.
engine::GameObject* MountDisplayModel(std::string_view path, engine::Transform* parent, int layer);

}  // namespace ricochet
