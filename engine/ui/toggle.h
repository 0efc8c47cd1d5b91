#pragma once
// A switch: each click turns it on or off, showing `graphic` while on. In a toggle
// group at most one is on; a group that does not allow switching off keeps the one that
// is on until another is chosen (tabs).
#include "engine/ui/button.h"

namespace engine {

class GameObject;
class ToggleGroup;

class Toggle final : public Button {
 public:
  GameObject* graphic = nullptr;  // shown while on (a check mark, the active tab's look)
  ToggleGroup* group = nullptr;
  UiListeners<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // `notify` false sets the state without telling the listeners.
  void SetIsOn(bool on, bool notify = true);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  void Clicked() override;

 private:
  bool isOn_ = false;
};

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  // Turns every other toggle of the group off (telling their listeners).
  void NotifyToggleOn(Toggle* on);
  Toggle* ActiveToggle() const;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);

  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
