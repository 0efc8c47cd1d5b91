#pragma once
// A diagnostic placed in a scene: logs what the device reports about its graphics once
// it starts. The text stays readable in Text() for an overlay to draw.
#include <string>

#include "engine/core/component.h"

namespace ricochet {

class PerformanceTracker : public engine::Component {
 public:
  // Shader model of OpenGL 3.3 core, as the phones' "shader level" numbers count.
  static constexpr int kShaderLevel = 33;

  void Start() override;
  const std::string& Text() const { return text_; }
  // Font size of the overlay for a screen of `screenHeight` pixels.
  static int FontSize(int screenHeight) { return screenHeight * 12 / 480; }

 private:
  std::string text_;
};

}  // namespace ricochet
