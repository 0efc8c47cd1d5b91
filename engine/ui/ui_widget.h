#pragma once
// A component of a UI package, built into a scene object tree: its children are found
// by name, and it carries controllers and transitions.
//
// A controller is a named selector with pages; choosing a page (selectedIndex) sets, for
// each of its gears, the target's visibility, position, look (the picture's sprite),
// text or colour to the value given for that page:
//   { "name": "c1", "pages": ["normal", "mission"], "selectedIndex": 0,
//     "gears": [ { "target": "MissionLine", "visibleOn": [1] },
//                { "target": "Title", "texts": ["LEVEL", "MISSION"] },
//                { "target": "Panel", "positions": [[0, 0, 0], [0, -120, 0]] } ] }
// A gear controls each property whose list it fills; a page beyond a list keeps its last entry.
//
// A transition is a named keyframe timeline (see ui_timeline.h) played on the
// component's tree; its completion callback runs once, after its last key.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui_timeline.h"
#include "engine/ui/ui_touch_events.h"

namespace engine {

class RectTransform;
class UiWidget;

struct UiGear {
  std::string target;
  std::vector<int> visibleOn;        // pages on which the target shows
  std::vector<Vector3> positions;    // anchored position per page (z unused)
  std::vector<std::string> looks;    // sprite per page
  std::vector<std::string> texts;    // label text per page
  std::vector<Vector4> colors;       // colour per page
  void Fields(FieldVisitor& v);
  void Apply(Transform* root, int page) const;
};

class UiController {
 public:
  std::string name;
  std::vector<std::string> pages;
  std::vector<UiGear> gears;
  UiListeners<int> onChanged;  // the new page

  int selectedIndex() const { return selectedIndex_; }
  // Switches to `page` (ignored outside 0..pages-1) and sets every gear to it.
  void SetSelectedIndex(int page);
  void SetSelectedPage(std::string_view pageName);
  std::string_view selectedPage() const;
  int pageCount() const { return static_cast<int>(pages.size()); }

  void Fields(FieldVisitor& v);

 private:
  friend class UiWidget;
  int selectedIndex_ = 0;
  Transform* root_ = nullptr;
};

class UiWidget final : public Component {
 public:
  std::vector<UiController> controllers;
  std::vector<UiTimeline> transitions;
  std::string package;  // the package it was built from (set when built)

  // The direct child of that name (inactive ones too), or null.
  GameObject* GetChild(std::string_view name) const;
  template <typename T>
  T* GetChild(std::string_view name) const {
    GameObject* child = GetChild(name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
  }
  UiController* GetController(std::string_view name);
  UiTimeline* GetTransition(std::string_view name);

  // Plays a transition `times` times (after `delay` seconds of real time), then runs
  // `onComplete` once. Playing one that is playing starts it again; the first play's
  // callback is dropped. False when there is no such transition.
  bool PlayTransition(std::string_view name, std::function<void()> onComplete = {}, int times = 1, float delay = 0.0f);
  // Stops it; with `complete`, at its last frame and with its callback.
  void StopTransition(std::string_view name, bool complete = false);
  bool IsPlaying(std::string_view name) const;

  // Switches touch on or off for every direct child (a page's DisableChildrenTouch).
  void SetChildrenTouchable(bool touchable);

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  struct Playing {
    int transition;
    float time;
    float delay;
    int timesLeft;
    std::function<void()> onComplete;
  };
  std::vector<Playing> playing_;
};

}  // namespace engine
