/*
 * Plays one clip at a time on the object's transform. SetTrigger picks the clip and shows its
 * first frame at once; Update then advances the time and applies the clip until it loops, chains
 * or stops.
 */
#include "engine/ui/ui_animator.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

int UiAnimator::Find(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool UiAnimator::SetTrigger(std::string_view name) {
  const int clip = Find(name);
  if (clip < 0) {
    Log::Warning("Animator on \"{}\" has no clip \"{}\"", gameObject()->name(), name);
    return false;
  }
  current_ = clip;
  time_ = 0.0f;
  playing_ = true;
  clips[static_cast<size_t>(clip)].Apply(transform(), 0.0f);
  return true;
}

std::string_view UiAnimator::currentClip() const {
  return current_ >= 0 ? std::string_view(clips[static_cast<size_t>(current_)].name) : std::string_view();
}

void UiAnimator::OnEnable() {
  if (!defaultClip.empty() && Find(defaultClip) >= 0) SetTrigger(defaultClip);
}

void UiAnimator::Update() {
  if (!playing_ || current_ < 0) return;
  time_ += Time::unscaledDeltaTime();
  const UiTimeline& clip = clips[static_cast<size_t>(current_)];
  const float duration = clip.Duration();
  if (time_ < duration) {
    clip.Apply(transform(), time_);
    return;
  }
  // fmod keeps the overshoot, so a 0.5 s loop at 0.6 s goes on from 0.1 s. A clip of zero length
  // takes the ending path instead, as fmod by 0 gives NaN.
  if (clip.loop && duration > 0.0f) {
    time_ = std::fmod(time_, duration);
    clip.Apply(transform(), time_);
    return;
  }
  clip.Apply(transform(), duration);
  // Cleared before chaining, because SetTrigger sets it again; if `next` names no clip, the last
  // frame stays.
  playing_ = false;
  if (!clip.next.empty()) SetTrigger(clip.next);
}

void UiAnimator::Fields(FieldVisitor& v) {
  v.Record("clips", clips);
  v.Field("defaultClip", defaultClip);
}

REGISTER_COMPONENT(UiAnimator);

}  // namespace engine
