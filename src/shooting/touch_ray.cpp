#include "shooting/touch_ray.h"

#include "engine/core/camera.h"
#include "engine/core/screen.h"

namespace ricochet {

bool TouchRay(float stageX, float stageY, engine::Vector3& origin, engine::Vector3& direction) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  // Stage to window pixels, then y from the bottom as camera points are measured.
  const engine::Vector2 window = engine::Screen::StageToScreen(engine::Vector2(stageX, stageY));
  const engine::Ray ray =
      camera->ScreenPointToRay(engine::Vector2(window.x, static_cast<float>(engine::Screen::height()) - window.y));
  origin = ray.origin;
  direction = ray.direction;
  return true;
}

}  // namespace ricochet
