#pragma once
// Keyframed animation of UI elements: tracks of position, scale, rotation, alpha and
// visibility on elements found by path under a root, each a list of keys in seconds.
// Between two keys the value eases with the earlier key's ease; visibility steps.
// Used by the animator's clips and by the transitions of package components.
//
//   { "name": "Shake", "tracks": [
//       { "target": "Icon", "property": "rotation",
//         "keys": [ {"time": 0, "value": 0}, {"time": 0.1, "value": 12, "ease": "OutQuad"},
//                   {"time": 0.2, "value": 0} ] } ] }
// Positions and scales take "vec": [x, y]; rotation (degrees about z), alpha and
// visible (0 or 1) take "value". "target" is "" for the root itself.
#include <string>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class FieldVisitor;
class Transform;

enum class UiTrackProperty { Position, Scale, Rotation, Alpha, Visible, Unknown };

struct UiKey {
  float time = 0.0f;
  float value = 0.0f;
  Vector2 vec{0.0f, 0.0f};
  std::string ease = "Linear";
  void Fields(FieldVisitor& v);
};

struct UiTrack {
  std::string target;
  std::string property;
  std::vector<UiKey> keys;
  void Fields(FieldVisitor& v);

  UiTrackProperty Property() const;
  // Applies the value at `time` to the element (found again when it was replaced).
  void Apply(Transform* root, float time) const;

 private:
  mutable Ref<Transform> resolved_;
  mutable Ref<Transform> resolvedRoot_;
  mutable UiTrackProperty property_ = UiTrackProperty::Unknown;
  mutable bool parsed_ = false;
  mutable std::vector<Ease> eases_;
};

struct UiTimeline {
  std::string name;
  std::vector<UiTrack> tracks;
  bool loop = false;
  std::string next;  // animator clips: the clip that follows this one when it ends
  void Fields(FieldVisitor& v);

  // The time of the last key.
  float Duration() const;
  void Apply(Transform* root, float time) const;
};

}  // namespace engine
