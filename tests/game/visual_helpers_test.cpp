/*
 * Runs small scene helpers (camera shake, texture scroll, spinner, step list, shadow light, camera
 * facing, cull distances) in a bare engine and checks the numbers they leave on transforms,
 * materials and cameras. A typical test makes the Engine, adds objects and components, steps time
 * with Frame or RunFor, then reads the result. Where a component acts as soon as it is enabled,
 * its object is switched off, filled in and only then activated, so the order of those lines
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/render/animation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "visuals/camera_shake.h"
#include "visuals/cull_distance.h"
#include "visuals/doodle_anima_list_tool.h"
#include "visuals/face_cam.h"
#include "visuals/rotate_self.h"
#include "visuals/shadow_projector.h"
#include "visuals/uv_move.h"

using namespace engine;
using namespace ricochet;

namespace {

// Angle in degrees between two rotations, from the half angle that their dot product gives. The
// absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps rounding
// from pushing acos out of its range and returning NaN.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(CameraShakeTest, ShakesForFourFramesAndReturnsExactly) {
  Engine engine;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform()->SetLocalEulerAngles({55, 10, 0});
  auto* shake = cam->AddComponent<CameraShake>();
  engine.Frame(1.0f / 60);  // Start takes the transform
  Quaternion start = cam->transform()->localRotation();
  shake->StartCameraShake();
  float largest = 0.0f;
  // Samples three of the shake's four frames and keeps the largest tilt; the fourth frame, stepped
  // after the loop, has to land back on the start rotation.
  for (int frame = 1; frame <= 3; ++frame) {
    engine.Frame(1.0f / 60);
    largest = std::max(largest, AngleBetween(start, cam->transform()->localRotation()));
  }
  EXPECT_GT(largest, 0.2f) << "the camera moved while shaking";
  EXPECT_LT(largest, 1.0f) << "a shake is a small one";
  engine.Frame(1.0f / 60);
  Quaternion end = cam->transform()->localRotation();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(end[i], start[i], 1e-6f);
  Vector3 angles = cam->transform()->localEulerAngles();
  EXPECT_NEAR(angles.x, 55.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 10.0f, 1e-3f);
}

TEST(CameraShakeTest, OverlappingShakesSettleWhereTheSecondBegan) {
  Engine engine;
  GameObject* cam = GameObject::Create("Main Camera");
  auto* shake = cam->AddComponent<CameraShake>();
  engine.Frame(1.0f / 60);
  Quaternion start = cam->transform()->localRotation();
  shake->StartCameraShake();
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  // Taken two frames into the first shake, so this tilted rotation is what the second shake sees
  // as its starting point.
  Quaternion midway = cam->transform()->localRotation();
  shake->Shake();  // bombs start the routine directly; unstarted, it does nothing
  shake->StartCoroutine(shake->Shake());
  engine.RunFor(0.2f);
  // The first ended at its start, then the second put back the angles it had seen.
  EXPECT_LT(AngleBetween(cam->transform()->localRotation(), midway), 1e-3f);
  // Guards the check above: if midway were equal to start, settling on either one would look the
  // same.
  EXPECT_GT(AngleBetween(midway, start), 0.1f);
}

TEST(UVmoveTest, OffsetScrollsAndWraps) {
  struct Case {
    float offset, rate, dt, expected;
  };
  const Case cases[] = {
      {0.8f, 0.5f, 0.5f, 0.0f},     // reaches 1.05: wraps to 0
      {0.2f, 0.5f, 0.5f, 0.45f},
      {0.9f, 0.1f, 1.0f, 0.0f},     // exactly 1
      {0.1f, -0.5f, 0.5f, -0.15f},  // backwards keeps its sign
      {-0.9f, -0.5f, 0.5f, -0.15f},
  };
  for (const Case& c : cases) EXPECT_NEAR(UVmove::Advance(c.offset, c.rate, c.dt), c.expected, 1e-5f) << c.offset << " " << c.rate;

  Engine engine;
  GameObject* belt = GameObject::Create("Belt");
  auto* renderer = belt->AddComponent<MeshRenderer>();
  auto* uv = belt->AddComponent<UVmove>();
  uv->rate = 0.6f;
  renderer->material.textureOffset = {0.25f, 0.0f};
  engine.RunFor(0.5f);
  // 0.6 per second for 0.5 s gives 0.3; one 1/60 s frame moves 0.01, so the tolerance allows for
  // about two frames. Only y scrolls, and x keeps the 0.25 set beforehand.
  EXPECT_NEAR(renderer->material.textureOffset.y, 0.3f, 0.02f);
  EXPECT_FLOAT_EQ(renderer->material.textureOffset.x, 0.25f);
}

TEST(RotateSelfTest, SpinsAboutForwardAndRunsItsEffectWhileEnabled) {
  Engine engine;
  GameObject* fan = GameObject::Create("Fan");
  fan->SetActive(false);
  GameObject* fx = GameObject::Create("Wind", fan);
  auto* effect = fx->AddComponent<ParticleSystem>();
  // With its own start switched off, the effect can emit only if the spinner plays it on being
  // enabled.
  effect->playOnAwake = false;
  effect->looping = true;
  auto* spin = fan->AddComponent<RotateSelf>();
  spin->speed = 90.0f;
  spin->effect = effect;
  fan->SetActive(true);
  EXPECT_TRUE(effect->isEmitting());
  engine.RunFor(1.0f);
  // 90 degrees a second for one second. DeltaAngle compares across the 360 wrap, and 2 degrees
  // covers one frame's 1.5.
  EXPECT_NEAR(Mathf::DeltaAngle(fan->transform()->localEulerAngles().z, 90.0f), 0.0f, 2.0f);
  EXPECT_NEAR(glm::dot(fan->transform()->forward(), vec3::forward), 1.0f, 1e-4f);
  spin->SetEnabled(false);
  EXPECT_FALSE(effect->isEmitting());
}

TEST(DoodleAnimaListToolTest, PlaysStepsInOrderAndLoopsOnlyWhenAsked) {
  for (bool loop : {true, false}) {
    Engine engine;
    GameObject* doodle = GameObject::Create("Doodle");
    // Kept inactive until the list is complete, so the tool never starts on an empty or partly
    // filled list.
    doodle->SetActive(false);
    auto* animation = doodle->AddComponent<Animation>();
    auto* tool = doodle->AddComponent<DoodleAnimaListTool>();
    tool->IsLoop = loop;
    for (int i = 0; i < 3; ++i) {
      AnimaListStep step;
      step.TargetPos = Vector3{static_cast<float>(i + 1), 0, 0};
      step.UseTime = 1.0f;
      step.AnimaName = "clip" + std::to_string(i);
      tool->DataList.push_back(step);
    }
    doodle->SetActive(true);
    std::vector<std::string> seen;
    // 330 frames are 5.5 s. With 1 s steps, the looping run is then halfway through its sixth
    // clip, which gives two full rounds of names and no seventh; the other run has been at rest
    // since about 3 s.
    for (int frame = 0; frame < 60 * 5 + 30; ++frame) {
      engine.Frame(1.0f / 60);
      // Records a clip only when the name changes, so many frames of one step count once.
      if (seen.empty() || seen.back() != animation->clip) seen.push_back(animation->clip);
    }
    if (loop) {
      EXPECT_EQ(seen, (std::vector<std::string>{"clip0", "clip1", "clip2", "clip0", "clip1", "clip2"}));
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"clip0", "clip1", "clip2"}));
      EXPECT_NEAR(doodle->transform()->position().x, 3.0f, 1e-3f) << "it rests at the last target";
    }
    EXPECT_FLOAT_EQ(animation->fadeLength, 0.3f);
  }
}

TEST(ShadowUtilsTest, FitsAnOrthographicViewAroundTheBox) {
  Engine engine;
  GameObject* go = GameObject::Create("ShadowLight");
  go->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
  auto* camera = go->AddComponent<Camera>();
  Bounds box{{1, 2, 3}, {4, 2, 6}};
  ShadowUtils::SetLightCamera(box, *camera);
  // Across the view: x half 2, y (world z) half 3. Along it: 1 either side of the centre,
  // so the camera backs off by 1 and sees 2 deep.
  EXPECT_TRUE(camera->orthographic);
  EXPECT_NEAR(camera->orthographicSize, 3.0f, 1e-4f);
  EXPECT_NEAR(camera->aspect(), 2.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(camera->nearClipPlane, 2.0f, 1e-6f);
  EXPECT_NEAR(camera->farClipPlane, 2.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(go->transform()->position(), Vector3(1, 3, 3)), 0.0f, 1e-4f);
}

TEST(ShadowProjectorTest, LightCameraFeedsTheProjectorOnly) {
  Engine engine;
  GameObject* main = GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  auto* mainCamera = main->AddComponent<Camera>();
  GameObject* go = GameObject::Create("Shadow");
  go->transform()->SetEulerAngles({90, 0, 0});
  auto* projector = go->AddComponent<Projector>();
  auto* shadow = go->AddComponent<ShadowProjector>();
  shadow->boundCenter = {0, 0, 0};
  // Seen from above, x spans the view's width and z its height: the half height is 4 / 2 = 2 and
  // the aspect 8 / 4 = 2, as checked on the projector below.
  shadow->boundSize = {8, 2, 4};
  engine.Frame(1.0f / 60);
  ASSERT_NE(shadow->_lightCamera, nullptr);
  EXPECT_EQ(shadow->_mainCamera, mainCamera);
  EXPECT_TRUE(shadow->_lightCamera->offscreen);
  EXPECT_EQ(shadow->_lightCamera->cullingMask, 1u << ShadowProjector::kShadowCasterLayer);
  // The light's camera must not take over as the main one, or the game would be drawn from the
  // light.
  EXPECT_EQ(Camera::main(), mainCamera);
  EXPECT_NEAR(projector->orthographicSize, 2.0f, 1e-4f);
  EXPECT_NEAR(projector->aspectRatio, 2.0f, 1e-4f);
  EXPECT_EQ(projector->casterLayerMask, 1u << ShadowProjector::kShadowCasterLayer);
}

TEST(FaceCamAndCullDistanceTest, TurnToTheCameraAndSetLayerDistances) {
  Engine engine;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 5, -10});
  cam->SetActive(false);
  auto* camera = cam->AddComponent<Camera>();
  auto* cull = cam->AddComponent<CullDistance>();
  cull->distances = {0, 0, 0, 0, 0, 0, 0, 0, 0, 25.0f};  // short list: padded to 32
  cam->SetActive(true);
  // No frame has run yet, so the distances must reach the camera during activation itself.
  EXPECT_TRUE(camera->layerCullSpherical);
  ASSERT_EQ(camera->layerCullDistances.size(), 32u);
  EXPECT_FLOAT_EQ(camera->layerCullDistances[9], 25.0f);

  GameObject* sign = GameObject::Create("Sign");
  sign->transform()->SetPosition({3, 0, 0});
  sign->AddComponent<FaceCam>();
  engine.Frame(1.0f / 60);
  // From the sign to the camera is (-3, 5, -10). The sign stands off the camera's axis on purpose:
  // merely facing back along the view, (0, 0, -1), would give a dot of about 0.86 and fail.
  Vector3 toCamera = glm::normalize(Vector3(0, 5, -10) - Vector3(3, 0, 0));
  EXPECT_NEAR(glm::dot(sign->transform()->forward(), toCamera), 1.0f, 1e-4f);
}

}  // namespace
