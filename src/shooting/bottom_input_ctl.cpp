/*
 * Passes the engine's touch events on to the begin, move, end and click lists while the component
 * is enabled. OnInput lets moves and ends through only after a begin, and the public handlers can
 * also be called directly, which bypasses that check.
 */
#include "shooting/bottom_input_ctl.h"

#include "engine/core/component_registry.h"

namespace ricochet {

REGISTER_COMPONENT(BottomInputCtl);

void BottomInputCtl::Awake() { SingletonAwake(); }

void BottomInputCtl::OnEnable() {
  // An id of 0 means not subscribed, so enabling twice adds one listener.
  if (engine::Input* input = engine::Input::Get(); input != nullptr && listenerId_ == 0) {
    listenerId_ = input->AddTouchListener([this](const engine::TouchEvent& event) { OnInput(event); });
  }
}

void BottomInputCtl::OnDisable() {
  if (engine::Input* input = engine::Input::Get(); input != nullptr && listenerId_ != 0) {
    input->RemoveTouchListener(listenerId_);
  }
  listenerId_ = 0;
  // A touch in progress is dropped; its later moves and end are ignored after a new enable until
  // another begin arrives.
  captured_ = false;
}

void BottomInputCtl::OnDestroy() {
  // Runs again harmlessly after an earlier disable, since the id is then 0.
  OnDisable();
  SingletonDestroy();
}

void BottomInputCtl::OnInput(const engine::TouchEvent& event) {
  switch (event.phase) {
    case engine::TouchPhase::Began:
      // The strip captures the touch, so its moves and end follow wherever the finger goes.
      captured_ = true;
      OnTouchBegin(event);
      break;
    case engine::TouchPhase::Moved:
      if (captured_) OnTouchMove(event);
      break;
    case engine::TouchPhase::Ended:
      if (!captured_) break;
      captured_ = false;
      // End handlers run before click handlers, and a click follows each captured end however far
      // the finger moved.
      OnTouchEnd(event);
      OnClickBtn(event);
      break;
  }
}

void BottomInputCtl::OnTouchBegin(const TouchContext& context) {
  if (OnBegin.Count() > 0) OnBegin.Invoke(context);
}
void BottomInputCtl::OnTouchMove(const TouchContext& context) {
  if (OnMove.Count() > 0) OnMove.Invoke(context);
}
void BottomInputCtl::OnTouchEnd(const TouchContext& context) {
  if (OnEnd.Count() > 0) OnEnd.Invoke(context);
}
void BottomInputCtl::OnClickBtn(const TouchContext& context) {
  if (OnClick.Count() > 0) OnClick.Invoke(context);
}

}  // namespace ricochet
