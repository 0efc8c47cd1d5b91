#include "device/device_report.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <thread>

namespace ricochet {

DeviceReport DeviceReport::FromDesktop() {
  DeviceReport specs;
  if (unsigned count = std::thread::hardware_concurrency(); count > 0) specs.processorCount = static_cast<int>(count);
  utsname name{};
  if (uname(&name) == 0) specs.deviceModel = std::string(name.sysname) + " " + name.machine;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      specs.screenWidth = mode.w;
      specs.screenHeight = mode.h;
    }
    float diagonalDpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonalDpi, nullptr, nullptr) == 0 && diagonalDpi > 0.0f) specs.dpi = diagonalDpi;
  }
  return specs;
}

}  // namespace ricochet
