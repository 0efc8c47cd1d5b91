/*
 * Fills a device report from the running machine. Each value starts at its default and is replaced
 * only when the system, SDL or OpenGL gives a usable answer, so a failed query never leaves a zero
 * behind.
 */
#include "device/device_report.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

#include "engine/core/log.h"

namespace ricochet {

int DeviceReport::SystemMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // Dividing before multiplying keeps the product small where long has 32 bits: 2097152 pages of
  // 4096 bytes give 2048 * 4096 / 1024 = 8192 MB.
  return pages > 0 && pageSize > 0 ? static_cast<int>(pages / 1024 * pageSize / 1024) : 0;
}

DeviceReport DeviceReport::FromDesktop() {
  DeviceReport specs;
  // hardware_concurrency may return 0 when the count is unknown.
  if (unsigned count = std::thread::hardware_concurrency(); count > 0) specs.processorCount = static_cast<int>(count);
  if (int memory = SystemMemoryMB(); memory > 0) specs.systemMemoryMB = memory;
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

DeviceReport DeviceReport::FromDesktopAndCurrentGraphics() {
  DeviceReport specs = FromDesktop();
  // The OpenGL queries below need a context current on this thread, so both checks come first.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr) {
    engine::Log::Warning("Device: no OpenGL context to ask about the graphics; the class goes by processors and memory");
    return specs;
  }
  // glGetString can return null; the name then stays empty, which ClassifyDesktop never rates
  // High.
  if (const GLubyte* renderer = glGetString(GL_RENDERER)) specs.graphicsRenderer = reinterpret_cast<const char*>(renderer);
  GLint drawBuffers = 0;
  glGetIntegerv(GL_MAX_DRAW_BUFFERS, &drawBuffers);
  if (drawBuffers > 0) specs.renderTargetCount = drawBuffers;
  return specs;
}

}  // namespace ricochet
