/*
 * Runs the shared object setup and marks the object as a wall.
 */
#include "objects/wall.h"

#include "engine/core/component_registry.h"

namespace ricochet {

REGISTER_COMPONENT(Wall);

void Wall::Init() {
  ObjRoot::Init();
  objType = ObjType::Wall;
}

}  // namespace ricochet
