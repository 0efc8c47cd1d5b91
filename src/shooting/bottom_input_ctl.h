#pragma once
// The touch lists of the aim: begin, move, end and click, which the shooter and the thrower
// subscribe to. The HUD's full-screen touch surface feeds them while it shows; touches that
// no page takes (no HUD on screen) come here from the engine's touch events directly.
#include "engine/input/input.h"
#include "util/listener_list.h"
#include "util/scene_singleton.h"

namespace ricochet {

// What a touch handler is told: the touch position in stage pixels, y from the top.
using TouchContext = engine::TouchEvent;
using TouchCallbacks = ListenerList<const TouchContext&>;

class BottomInputCtl : public SceneSingleton<BottomInputCtl> {
 public:
  TouchCallbacks OnMove;
  TouchCallbacks OnBegin;
  TouchCallbacks OnEnd;
  TouchCallbacks OnClick;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The strip's handlers; each forwards to its list when the list is not empty.
  void OnTouchBegin(const TouchContext& context);
  void OnTouchMove(const TouchContext& context);
  void OnTouchEnd(const TouchContext& context);
  void OnClickBtn(const TouchContext& context);

 private:
  void OnInput(const engine::TouchEvent& event);
  int listenerId_ = 0;
  bool captured_ = false;  // a touch began on the strip: its moves and end follow it
};

}  // namespace ricochet
