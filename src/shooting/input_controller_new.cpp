/*
 * Turns horizontal dragging into a yaw added to the rotation the object had when the touch began.
 * Touch begin records the start point, frame and rotation, and UpdatePerform works from these each
 * frame, so the yaw follows the whole drag and snapping errors do not build up. The resulting
 * rotation also goes into a small ring, from which the transform is set once enough frames have
 * passed.
 */
#include "shooting/input_controller_new.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace ricochet {

REGISTER_COMPONENT(InputControllerNew);

void InputControllerNew::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  m_prevAngles.assign(static_cast<size_t>(nFrames), engine::IdentityRotation());
  tempPos = engine::Vector3(0.0f);
}

void InputControllerNew::OnTouchBeginListener(float x, float y, bool beginTouch) {
  tempPos = engine::Vector3(x, y, 0.0f);
  m_startPosition = tempPos;
  m_lastPosition = tempPos;
  m_bypassDrag = false;
  m_initFrameCount = static_cast<int>(engine::Time::frameCount());
  m_initialRotation = transform()->localEulerAngles();
  m_yaw = 0.0f;
  m_down = true;
}

void InputControllerNew::OnTouchEndListener() { m_down = false; }

void InputControllerNew::UpdatePerform() {
  engine::Input* input = engine::Input::Get();
  if (input == nullptr || !input->pointerHeld() || !m_down) return;
  if (m_prevAngles.size() != static_cast<size_t>(nFrames)) Initialize();
  const engine::Vector2 mouse = input->mousePosition();
  const float width = static_cast<float>(engine::Screen::width());
  const float dragX = mouse.x - m_startPosition.x;
  // The threshold holds back the first movement alone: on a screen 1000 wide the drag must exceed
  // 8.75. After that m_bypassDrag keeps turning on, so small angles near the start stay reachable.
  if (width > 0.0f && (std::fabs(dragX) / width > DRAG_DISTANCE || m_bypassDrag)) {
    m_yaw = m_speed * dragX / width;
    transform()->SetLocalEulerAngles(m_initialRotation + engine::Vector3(0.0f, m_yaw, 0.0f));
    ClampRotation();
    m_bypassDrag = true;
  }
  m_lastPosition = engine::Vector3(mouse, 0.0f);
  m_prevAngles[static_cast<size_t>(m_angleIndex)] = transform()->rotation();
  m_angleIndex = (m_angleIndex + 1) % nFrames;
  // After the first frames the facing settles on the oldest kept rotation.
  if (engine::Time::frameCount() - m_initFrameCount > nFrames) {
    transform()->SetRotation(m_prevAngles[static_cast<size_t>(nFrames - 1)]);
  }
}

void InputControllerNew::ClampRotation() {
  const engine::Vector3 euler = transform()->localEulerAngles();
  // Nearest step, a half going to the even step. The angle has been through a rotation
  // and back, so a value within a hair of a half counts as the half.
  const float exact = euler.y / m_snapAngle;
  const float below = std::floor(exact);
  float steps = std::nearbyint(exact);
  // 1.40625 degrees is 2.5 steps of 0.5625 and goes to step 2, while 3.5 steps go to 4.
  if (std::fabs(exact - below - 0.5f) < 1e-3f) steps = std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
  transform()->SetLocalEulerAngles(engine::Vector3(euler.x, steps * m_snapAngle, euler.z));
}

}  // namespace ricochet
