#pragma once
// Named animation clips of a model and which one plays. Our models are rigid, so the
// clip name is what game code and tests read; a cross-fade only records its length.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Animation : public Component {
 public:
  std::vector<std::string> clips;
  std::string clip;  // the clip playing now
  float fadeLength = 0.0f;
  bool playAutomatically = true;

  void Play(const std::string& name) { CrossFade(name, 0.0f); }
  void CrossFade(const std::string& name, float fadeSeconds) {
    clip = name;
    fadeLength = fadeSeconds;
  }
  bool IsPlaying(const std::string& name) const { return clip == name; }

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
