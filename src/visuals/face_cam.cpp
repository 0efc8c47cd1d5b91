/*
 * Points the object at the main camera's position at start; without a main camera its rotation is
 * left alone.
 */
#include "visuals/face_cam.h"

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/transform.h"

namespace ricochet {

REGISTER_COMPONENT(FaceCam);

void FaceCam::Start() {
  if (engine::Camera* camera = engine::Camera::main()) transform()->LookAt(camera->transform()->position());
}

}  // namespace ricochet
