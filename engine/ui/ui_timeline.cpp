/*
 * Samples keyframed tracks at a given time and writes the result to the elements under a root.
 * UiTimeline::Apply hands root and time to each track, which parses its property and eases on
 * first use, finds its target and blends the two keys around the time. No play position is kept
 * here, so the caller advances the time and handles looping.
 */
#include "engine/ui/ui_timeline.h"

#include <algorithm>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UiKey::Fields(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("value", value);
  v.Field("vec", vec);
  v.Field("ease", ease);
}

void UiTrack::Fields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("property", property);
  v.Record("keys", keys);
  // New text from the file makes the cached property and eases stale, so the next Property call
  // parses again.
  if (v.IsReading()) parsed_ = false;
}

UiTrackProperty UiTrack::Property() const {
  if (!parsed_) {
    parsed_ = true;
    property_ = property == "position"   ? UiTrackProperty::Position
                : property == "scale"    ? UiTrackProperty::Scale
                : property == "rotation" ? UiTrackProperty::Rotation
                : property == "alpha"    ? UiTrackProperty::Alpha
                : property == "visible"  ? UiTrackProperty::Visible
                                         : UiTrackProperty::Unknown;
    if (property_ == UiTrackProperty::Unknown) Log::Warning("UI animation track on \"{}\": unknown property \"{}\"", target, property);
    // One ease per key, index for index, so Apply can use a key's index here.
    eases_.clear();
    for (const UiKey& k : keys) eases_.push_back(EaseFromName(k.ease.c_str()));
  }
  return property_;
}

void UiTrack::Apply(Transform* root, float time) const {
  // Without keys, the `keys.size() - 1` below would wrap around.
  if (keys.empty() || root == nullptr) return;
  const UiTrackProperty prop = Property();
  if (prop == UiTrackProperty::Unknown) return;
  Transform* t = resolved_.Get();
  // The found element is reused until it is gone or another root is passed in.
  if (t == nullptr || resolvedRoot_.Get() != root) {
    t = target.empty() ? root : root->Find(target);
    resolved_ = t;
    resolvedRoot_ = root;
    if (t == nullptr) return;
  }
  // The keys around `time`; before the first and after the last the end keys hold.
  size_t next = 0;
  while (next < keys.size() && keys[next].time <= time) ++next;
  // Keys must be in rising time order. With keys at 0, 0.1 and 0.2, time 0.05 gives a = 0 and b =
  // 1; past 0.2 both are 2, u stays 0 and the last key holds.
  const size_t a = next == 0 ? 0 : next - 1;
  const size_t b = std::min(next, keys.size() - 1);
  float u = 0.0f;
  if (a != b && keys[b].time > keys[a].time) u = Evaluate(eases_[a], (time - keys[a].time) / (keys[b].time - keys[a].time));
  const float value = keys[a].value + (keys[b].value - keys[a].value) * u;
  const Vector2 vec = keys[a].vec + (keys[b].vec - keys[a].vec) * u;
  switch (prop) {
    case UiTrackProperty::Position:
      if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) rt->SetAnchoredPosition(vec);
      else t->SetLocalPosition({vec.x, vec.y, t->localPosition().z});
      break;
    case UiTrackProperty::Scale:
      if (Vector2(t->localScale()) != vec) t->SetLocalScale({vec.x, vec.y, t->localScale().z});
      break;
    case UiTrackProperty::Rotation:
      t->SetLocalRotation(AngleAxis(value, {0.0f, 0.0f, 1.0f}));
      break;
    case UiTrackProperty::Alpha: {
      auto* group = t->gameObject()->GetComponent<CanvasGroup>();
      // Fading needs a CanvasGroup, so the first alpha key applied adds one to an element without
      // it.
      if (group == nullptr) group = t->gameObject()->AddComponent<CanvasGroup>();
      group->alpha = value;
      break;
    }
    case UiTrackProperty::Visible:
      // Reads the earlier key alone, unblended: with 0 at 0 s and 1 at 1 s the element stays
      // hidden until 1 s.
      t->gameObject()->SetActive(keys[a].value >= 0.5f);
      break;
    case UiTrackProperty::Unknown:
      break;
  }
}

void UiTimeline::Fields(FieldVisitor& v) {
  v.Field("name", name);
  v.Record("tracks", tracks);
  v.Field("loop", loop);
  v.Field("next", next);
}

float UiTimeline::Duration() const {
  // Takes the latest key over all tracks; a timeline without keys lasts 0.
  float d = 0.0f;
  for (const UiTrack& track : tracks) {
    for (const UiKey& k : track.keys) d = std::max(d, k.time);
  }
  return d;
}

void UiTimeline::Apply(Transform* root, float time) const {
  // Tracks run in list order, so of two on the same target and property the later wins.
  for (const UiTrack& track : tracks) track.Apply(root, time);
}

}  // namespace engine
