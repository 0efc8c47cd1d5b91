/*
 * Keeps one list of enabled cameras, filled and emptied by the enable hooks, and converts between
 * screen pixels and world space. The conversions share the pixel size and aspect, which follow the
 * target texture if there is one and the screen otherwise. Pixels become coordinates from -1 to 1,
 * then a point in view space, and the transform's rotation and position carry that into the world.
 */
#include "engine/core/camera.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/render_texture.h"
#include "engine/core/screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

REGISTER_COMPONENT(Camera);

// Walks the cameras in the order they were enabled, so a tie goes to the earliest. One that draws
// elsewhere is passed over even when tagged; the result is null if no other is enabled.
Camera* Camera::main() {
  Camera* fallback = nullptr;
  for (Camera* c : Enabled()) {
    if (c->offscreen || c->targetTexture != 0) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (fallback == nullptr) fallback = c;
  }
  return fallback;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& list = Enabled();
  // Keeps the order of the rest, on which the fallback in main() depends.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int Camera::pixelWidth() const {
  int w = 0, h = 0;
  return RenderTexture::Size(targetTexture, w, h) ? w : Screen::width();
}
int Camera::pixelHeight() const {
  int w = 0, h = 0;
  return RenderTexture::Size(targetTexture, w, h) ? h : Screen::height();
}
float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Rigid inverse of the camera's pose (scale ignored): left-handed view space, +Z ahead.
  Matrix4 pose = glm::translate(Matrix4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
  return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    // With size 5 and aspect 2 the view spans -10 to 10 across and -5 to 5 up.
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
  // On a view 800 pixels wide, x = 600 gives 0.5; the left edge gives -1 and the right edge 1.
  float ndcX = screenPoint.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = screenPoint.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  if (orthographic) {
    Ray ray;
    ray.direction = transform()->forward();
    // Orthographic rays all share one direction, so the pixel moves the origin across the near
    // plane instead.
    Vector3 local{ndcX * orthographicSize * aspect(), ndcY * orthographicSize, nearClipPlane};
    ray.origin = transform()->position() + transform()->rotation() * local;
    return ray;
  }
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point one unit ahead of the camera: at a 90 degree field of view tanHalf is 1, so the top
  // edge lies one unit up.
  Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
  Ray ray;
  ray.direction = Normalized(transform()->rotation() * local);
  // Slanted rays must travel further to reach the near plane. At 60 degrees off the axis the dot
  // product is 0.5, so a near plane at 0.3 puts the origin 0.6 along the ray.
  ray.origin = transform()->position() + ray.direction * (nearClipPlane / std::max(glm::dot(ray.direction, transform()->forward()), 1e-6f));
  return ray;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = projectionMatrix() * view;
  // In perspective w is the depth, so a point level with the camera has no screen position and
  // dividing would blow up. Points behind it do pass, with x and y mirrored; callers must check
  // that z is positive.
  if (std::abs(clip.w) < 1e-12f) return {0.0f, 0.0f, view.z};
  Vector3 ndc = Vector3(clip) / clip.w;
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()), (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
  float ndcX = p.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = p.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  Vector3 local{ndcX * tanHalf * aspect() * p.z, ndcY * tanHalf * p.z, p.z};
  return transform()->position() + transform()->rotation() * local;
}

void Camera::Fields(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  // The mask goes through the visitor as an int and is copied back, so a visitor that reads can
  // change it. All layers set appears as -1.
  int mask = static_cast<int>(cullingMask);
  v.Field("cullingMask", mask);
  cullingMask = static_cast<uint32_t>(mask);
  v.Field("backgroundColor", backgroundColor);
  v.Field("depth", depth);
  v.Field("clearDepthOnly", clearDepthOnly);
  v.Field("offscreen", offscreen);
  v.Field("renderOnDemand", renderOnDemand);
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("layerCullDistances", layerCullDistances);
  v.Field("layerCullSpherical", layerCullSpherical);
}

}  // namespace engine
