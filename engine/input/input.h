#pragma once
// Pointer, touch and key input. Producers (the window's event pump, a headless script)
// queue raw events; at the start of each frame the module applies them and tells the
// touch listeners, so game code sees the same order whatever the source.
//
// Screen positions are window pixels with y from the top; touch listeners get them and
// the same point on the UI stage (see Screen). Only one touch is followed at a time.
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  Vector2 stagePosition{0.0f};   // stage pixels, y from the top
  Vector2 screenPosition{0.0f};  // window pixels, y from the top
};

enum class KeyCode { Escape, Space, Return, F12, Left, Right, Up, Down, F11, R, Count };

// Hears input before the game's listeners do (the UI). A touch it takes at its start,
// with that touch's moves and end, and a key it takes go no further; the polled state
// (pointerHeld, GetKeyDown) is kept either way.
class InputRouter {
 public:
  virtual ~InputRouter() = default;
  virtual bool RouteTouch(const TouchEvent& event) = 0;
  virtual bool RouteKey(KeyCode key) = 0;
  // The mouse wheel at `screenPosition` (window pixels, y from the top).
  virtual bool RouteScroll(const Vector2& screenPosition, float delta) = 0;
};

class Input final : public EngineModule {
 public:
  // ---- producers ----
  void QueuePointer(TouchPhase phase, const Vector2& screenPosition);
  // The mouse wheel turned by `delta` notches (positive away from the player).
  void QueueScroll(const Vector2& screenPosition, float delta);
  void QueueKey(KeyCode key, bool down);
  // The window gained or lost the player's focus (the app went to the background).
  void QueueFocus(bool hasFocus);

  // ---- consumers ----
  static Input* Get();  // null when the engine has no input module
  // Pointer (mouse button 0 or the first finger).
  bool pointerHeld() const { return held_; }
  bool pointerDown() const { return downThisFrame_; }
  bool pointerUp() const { return upThisFrame_; }
  // Window pixels with y from the bottom: the camera's screen points (ScreenPointToRay).
  Vector2 mousePosition() const;
  bool GetKey(KeyCode key) const { return keys_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return keysDown_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return keysUp_[Index(key)]; }
  // The key went down this frame and the router (a canvas's back listener) took it;
  // code that polls the key leaves it alone then.
  bool GetKeyDownTaken(KeyCode key) const { return keysTaken_[Index(key)]; }

  int AddTouchListener(std::function<void(const TouchEvent&)> listener);
  void RemoveTouchListener(int id);
  // Hears every touch before the router, whoever takes it (a recorder of sessions).
  int AddTouchObserver(std::function<void(const TouchEvent&)> observer);
  void RemoveTouchObserver(int id);
  int AddKeyListener(std::function<void(KeyCode)> onKeyDown);
  void RemoveKeyListener(int id);
  int AddFocusListener(std::function<void(bool)> onFocus);
  void RemoveFocusListener(int id);

  void SetRouter(InputRouter* router) { router_ = router; }
  InputRouter* router() const { return router_; }

  void OnFrameStart() override;

 private:
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  template <typename Listeners, typename Arg>
  void Notify(Listeners& listeners, const Arg& arg);
  struct Queued {
    bool isKey;
    bool isFocus;
    bool isScroll;
    TouchPhase phase;
    Vector2 position;
    KeyCode key;
    bool down;
    float scroll;
  };
  InputRouter* router_ = nullptr;
  bool routerOwnsTouch_ = false;
  std::vector<Queued> queue_;
  std::vector<Queued> applying_;
  bool held_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
  Vector2 pointer_{0.0f};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysDown_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysUp_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysTaken_{};
  std::map<int, std::function<void(const TouchEvent&)>> touchListeners_;
  std::map<int, std::function<void(const TouchEvent&)>> touchObservers_;
  std::map<int, std::function<void(KeyCode)>> keyListeners_;
  std::map<int, std::function<void(bool)>> focusListeners_;
  int nextListener_ = 1;
  // Id snapshots for Notify; one per nesting level (a listener that queues and applies
  // input again is not expected, so two levels are plenty).
  std::array<std::vector<int>, 2> notifyIds_;
  size_t notifyDepth_ = 0;
};

}  // namespace engine
