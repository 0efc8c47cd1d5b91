/*
 * Keeps a toggle's state, its graphic and its group in step. A click goes through SetIsOn, which
 * tells the group; the group then turns its other registered toggles off through their own
 * SetIsOn. Toggles are registered only while enabled, so a disabled one is neither turned off nor
 * found by ActiveToggle.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (graphic != nullptr) graphic->SetActive(on);
  if (on == isOn_) return;
  isOn_ = on;
  // isOn_ is already set here, and the others go off before this toggle's listeners hear of it.
  // Their listeners are told even when `notify` is false.
  if (on && group != nullptr) group->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::Clicked() {
  // Refusing the click also skips Button::Clicked.
  if (isOn_ && group != nullptr && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
  Button::Clicked();
}

void Toggle::OnEnable() {
  Button::OnEnable();
  if (group != nullptr) group->Register(this);
  if (graphic != nullptr) graphic->SetActive(isOn_);
}

// The check mark follows the state even when it was handed over after the toggle woke.
void Toggle::LateUpdate() {
  Button::LateUpdate();
  if (graphic != nullptr && graphic->activeSelf() != isOn_) graphic->SetActive(isOn_);
}

void Toggle::OnDisable() {
  if (group != nullptr) group->Unregister(this);
}

void Toggle::Fields(FieldVisitor& v) {
  Button::Fields(v);
  v.Field("graphic", graphic);
  v.Field("group", group);
  v.Field("isOn", isOn_);
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (Toggle* t : toggles_) {
    if (t != on && t->isOn()) t->SetIsOn(false);
  }
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::Fields(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

}  // namespace engine
