#pragma once
// What the device says about itself, as the performance class needs it.
#include <string>

namespace ricochet {

struct DeviceReport {
  // Headless defaults: a 1920 x 1080 display at 96 dpi (about 23 inches), 1024 MB of
  // graphics memory, 8 render targets (what OpenGL 3.3 guarantees), 4 processors.
  int screenWidth = 1920;
  int screenHeight = 1080;
  float dpi = 96.0f;
  int graphicsMemoryMB = 1024;
  int renderTargetCount = 8;
  int processorCount = 4;
  std::string deviceModel = "desktop";

  // The desktop's own answers where it gives them: display size and density from SDL
  // when its video system is running, processor count and machine name from the
  // system; the rest keeps the defaults above.
  static DeviceReport FromDesktop();
};

}  // namespace ricochet
