/*
 * Reports a toy's play event and keeps its played flag; Reset ends in the virtual ResetToy, where
 * subclasses restore their own parts.
 */
#include "objects/toy_root.h"

#include "engine/core/component_registry.h"

namespace ricochet {

REGISTER_COMPONENT(ToyRoot);

void ToyRoot::Init() {
  objType = ObjType::Toy;
  ObjRoot::Init();
}

void ToyRoot::Reset(const LevelItemInfo& info) {
  ObjRoot::Reset(info);
  ResetToy();
}

void ToyRoot::EnableToy() {
  Events().Toy(EventName());
  IsToyEnabled = true;
}

void ToyRoot::ResetToy() { IsToyEnabled = false; }

}  // namespace ricochet
