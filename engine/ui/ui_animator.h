#pragma once
// A small animator: named clips of keyframes (see ui_timeline.h), played by triggers of
// the same name ("Shake", "Open", "Stand"). A clip that ends holds its last frame, or
// goes on to its `next` clip; a looping clip plays until another is triggered. Runs on
// real time, so slow motion in the level does not slow the menus.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_timeline.h"

namespace engine {

class UiAnimator final : public Component {
 public:
  std::vector<UiTimeline> clips;
  std::string defaultClip;  // played when the animator is switched on

  // Plays the clip of that name from its start; false (and a warning) when there is none.
  bool SetTrigger(std::string_view name);
  // The clip playing or holding its end; empty before any.
  std::string_view currentClip() const;
  bool IsPlaying() const { return playing_; }
  float clipTime() const { return time_; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

 private:
  int Find(std::string_view name) const;
  int current_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
