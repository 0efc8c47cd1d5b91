/*
 * Checks that the camera's screen and world conversions undo each other, and that input reaches
 * listeners in stage coordinates. Both tests set the screen size first, since the expected
 * positions depend on it. Input is queued and then delivered by running a frame, so the results
 * are read after Frame returns.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

TEST(CameraTest, ScreenRaysAndWorldPointsAgree) {
  Engine engine;
  Screen::Set(720, 1280, 320);
  GameObject* go = GameObject::Create("Cam");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 10, -8});
  go->transform()->SetEulerAngles({55, 0, 0});
  auto* cam = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  // The middle of a 720 x 1280 screen, where the ray must run along the camera's forward axis.
  Ray centre = cam->ScreenPointToRay({360, 640});
  EXPECT_NEAR(glm::dot(centre.direction, go->transform()->forward()), 1.0f, 1e-5f);
  for (Vector3 p : {Vector3{1, 0, 2}, Vector3{-3, 1, 5}, Vector3{2.5f, 0, -1}}) {
    Vector3 s = cam->WorldToScreenPoint(p);
    Ray r = cam->ScreenPointToRay({s.x, s.y});
    // The direction has unit length, so the dot product is the distance along the ray to the spot
    // nearest p; a ray through p passes within the tolerance there.
    float t = glm::dot(p - r.origin, r.direction);
    EXPECT_LT(glm::length(r.GetPoint(t) - p), 1e-3f);
    EXPECT_NEAR(glm::length(cam->ScreenToWorldPoint(s) - p), 0.0f, 1e-3f);
  }
  // A point right of the camera shows right of the centre (left-handed, +X right).
  EXPECT_GT(cam->WorldToScreenPoint({2, 0, 3}).x, 360.0f);
}

TEST(InputTest, TouchesReachTheStageOneAtATime) {
  Engine engine;
  auto* input = engine.AddModule(std::make_unique<Input>());
  std::vector<TouchEvent> seen;
  input->AddTouchListener([&](const TouchEvent& e) { seen.push_back(e); });
  struct Case {
    int w, h;
    Vector2 screen;
    Vector2 stage;
  };
  // The stage is 720 units wide here: on a 360-pixel screen x = 90 doubles to 180, and on a
  // 1080-pixel one x = 1080 shrinks to 720.
  for (Case c : {Case{720, 1280, {360, 640}, {360, 640}}, Case{360, 640, {90, 320}, {180, 640}}, Case{1080, 1920, {1080, 0}, {720, 0}}}) {
    Screen::Set(c.w, c.h, 320);
    seen.clear();
    input->QueuePointer(TouchPhase::Began, c.screen);
    input->QueuePointer(TouchPhase::Began, {1, 1});  // a second finger is ignored
    input->QueuePointer(TouchPhase::Ended, c.screen);
    engine.Frame(1.0f / 60);
    // Three events were queued, but the second Began is dropped, leaving one Began and one Ended.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_NEAR(seen[0].stagePosition.x, c.stage.x, 1e-3f);
    EXPECT_NEAR(seen[0].stagePosition.y, c.stage.y, 1e-3f);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
  }
  input->QueueKey(KeyCode::Escape, true);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(input->GetKeyDown(KeyCode::Escape));
  // No release was queued, so in the next frame the key still counts as held but no longer as
  // newly pressed.
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(input->GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input->GetKey(KeyCode::Escape));
}

}  // namespace
