/*
 * Fits an orthographic light camera around a world-space box and copies the view to a projector,
 * so both cover the same volume. Start finds or adds the camera on this object, then Start and
 * LateUpdate run Fit, which must call SetLightCamera before it copies. The fit moves the transform
 * of the object that holds the camera, so a position set elsewhere is overwritten, while its
 * rotation still chooses the light's direction.
 */
#include "visuals/shadow_projector.h"

#include <cmath>
#include <limits>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ricochet {

REGISTER_COMPONENT(ShadowProjector);

void ShadowUtils::SetLightCamera(const Bounds& box, engine::Camera& lightCamera) {
  engine::Transform* t = lightCamera.transform();
  // Moving to the centre before converting the corners makes their local coordinates symmetric
  // about zero, so one absolute maximum serves both sides. It also keeps the step back below from
  // adding up over frames.
  t->SetPosition(box.center);
  engine::Vector3 lo = box.min(), hi = box.max();
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the x, y and z end: i = 5 gives hi.x, lo.y, hi.z.
    engine::Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    _vList[static_cast<size_t>(i)] = engine::Vector4(t->InverseTransformPoint(corner), 1.0f);
  }
  constexpr float kLowest = -std::numeric_limits<float>::max();
  float maxX = kLowest, maxY = kLowest, maxZ = kLowest, minZ = std::numeric_limits<float>::max();
  for (const engine::Vector4& p : _vList) {
    maxX = std::max(maxX, std::abs(p.x));
    maxY = std::max(maxY, std::abs(p.y));
    // Each end is checked on its own, so the nearest corner counts even when it is
    // the first one walked.
    maxZ = std::max(maxZ, p.z);
    minZ = std::min(minZ, p.z);
  }
  // For a 10 x 4 x 10 box seen along world z, minZ is -5, so the camera steps back 5 and maxZ
  // grows from 5 to 10.
  if (minZ < 0.0f) {
    t->SetPosition(t->position() - t->forward() * std::abs(minZ));
    maxZ += std::abs(minZ);
  }
  lightCamera.orthographic = true;
  // The same box has maxX 5 and maxY 2, giving aspect 2.5 and a half-height of 2. A view with no
  // height takes 1 to avoid dividing by zero.
  lightCamera.SetAspect(maxY > 0.0f ? maxX / maxY : 1.0f);
  lightCamera.orthographicSize = maxY;
  lightCamera.nearClipPlane = 2.0f;
  lightCamera.farClipPlane = std::abs(maxZ);
}

void ShadowProjector::Start() {
  engine::Projector* projector = gameObject()->GetComponent<engine::Projector>();
  _projector = projector;
  _mainCamera = nullptr;
  for (engine::Camera* camera : engine::Camera::allCameras())
    if (camera->gameObject()->CompareTag("MainCamera")) _mainCamera = camera;
  if (_lightCamera == nullptr) {
    engine::Camera* light = gameObject()->GetComponent<engine::Camera>();
    if (light == nullptr) light = gameObject()->AddComponent<engine::Camera>();
    _lightCamera = light;
    light->orthographic = true;
    light->cullingMask = 1u << kShadowCasterLayer;
    light->backgroundColor = {0, 0, 0, 0};
    light->offscreen = true;  // it feeds the projector, never the screen
    if (projector != nullptr) {
      projector->casterLayerMask = light->cullingMask;
      projector->textureSize = 1024;
    }
  }
  Fit();
}

void ShadowProjector::LateUpdate() { Fit(); }

void ShadowProjector::Fit() {
  engine::Camera* light = _lightCamera.Get();
  if (light == nullptr) return;
  ShadowUtils::SetLightCamera(Bounds{boundCenter, boundSize}, *light);
  engine::Projector* projector = _projector.Get();
  if (projector == nullptr) return;
  projector->orthographic = true;
  projector->aspectRatio = light->aspect();
  projector->orthographicSize = light->orthographicSize;
  projector->nearClipPlane = light->nearClipPlane;
  projector->farClipPlane = light->farClipPlane;
}

void ShadowProjector::Fields(engine::FieldVisitor& v) {
  v.Field("shadowReplaceShader", shadowReplaceShader);
  v.Field("boundSize", boundSize);
  v.Field("boundCenter", boundCenter);
}

}  // namespace ricochet
