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
  // The computer's memory, and the graphics driver's name of its renderer ("" while no
  // OpenGL context was asked).
  int systemMemoryMB = 4096;
  std::string graphicsRenderer;

  // The desktop's own answers where it gives them: display size and density from SDL
  // when its video system is running, processor count, memory and machine name from the
  // system; the rest keeps the defaults above.
  static DeviceReport FromDesktop();
  // The same, and what the graphics driver of the OpenGL context current on this thread
  // says: its renderer's name and render-target count. The game's window opens before the
  // game starts, so the class is told by the window's own context. Without a current
  // context (no window), the answers of FromDesktop alone.
  static DeviceReport FromDesktopAndCurrentGraphics();

  // Physical memory in megabytes; 0 when the system does not say.
  static int SystemMemoryMB();
};

}  // namespace ricochet
