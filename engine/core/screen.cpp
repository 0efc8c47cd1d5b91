/*
 * Keeps the display's size and density in one shared state and converts between pixels and stage
 * units by one scale, with no offset.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenState {
  int width = 720;
  int height = 1280;
  float dpi = 320.0f;
};
ScreenState g_screen;
}  // namespace

int Screen::width() { return g_screen.width; }
int Screen::height() { return g_screen.height; }
float Screen::dpi() { return g_screen.dpi; }
void Screen::Set(int width, int height, float dpi) {
  g_screen.width = std::max(width, 1);
  g_screen.height = std::max(height, 1);
  g_screen.dpi = dpi;
}
// The smaller ratio keeps the whole stage on the screen: 1080 x 2400 gives min(1.5, 1.875) = 1.5.
// Set keeps both sides at least 1, so ScreenToStage never divides by zero.
float Screen::StageScale() {
  return std::min(static_cast<float>(g_screen.width) / kStageWidth, static_cast<float>(g_screen.height) / kStageHeight);
}
Vector2 Screen::ScreenToStage(const Vector2& screen) { return screen / StageScale(); }
Vector2 Screen::StageToScreen(const Vector2& stage) { return stage * StageScale(); }

}  // namespace engine
