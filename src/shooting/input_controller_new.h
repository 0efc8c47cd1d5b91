#pragma once
// The drag-to-turn aiming of the shooter: horizontal dragging turns it in fine snapped
// steps, and the visible facing settles through a short ring of past rotations.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ricochet {

class InputControllerNew : public engine::Component {
 public:
  static constexpr float DRAG_DISTANCE = 0.00875f;  // fraction of the screen width

  float m_snapAngle = 0.5625f;  // degrees per yaw step
  float m_speed = 500.0f;       // degrees per screen width of drag
  float m_yaw = 0.0f;
  engine::Vector3 m_startPosition{0.0f};
  engine::Vector3 m_lastPosition{0.0f};
  bool m_bypassDrag = false;
  int m_initFrameCount = 0;
  std::vector<engine::Quaternion> m_prevAngles;
  int m_angleIndex = 0;
  int nFrames = 3;
  engine::Vector3 m_initialRotation{0.0f};
  engine::Vector3 tempPos{0.0f};
  bool isInitialized = false;
  bool m_down = false;

  void Initialize();
  void Teardown() {}
  void OnTouchBeginListener(float x, float y, bool beginTouch);
  void OnTouchEndListener();
  // Once a frame while a touch is held.
  void UpdatePerform();
  // Snap the yaw to whole steps (halves to the even step).
  void ClampRotation();
};

}  // namespace ricochet
