// Renders a small scene offscreen (Mesa's software GL under SDL's offscreen driver) and
// checks the picture for what must be there.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/image_file.h"
#include "engine/render/projector.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/resources.h"
#include "engine/render/window.h"
#include "engine/temp_dir.h"
#include "tests/engine/render_test_scene.h"
#include "tools/offscreen_renderer.h"

using namespace engine;

namespace {

// Plain ints, so the tests can add channels and subtract them below zero without wrapping.
struct Rgb {
  int r, g, b;
};

// Gives each test its own engine, hidden window and renderer. A test builds a scene, calls Shoot
// to run one frame and read the picture back, then uses At to find the colour at a world point
// through the scene's camera.
class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the window opens, because SDL picks its video driver when it starts up. The
    // final 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    renderer_ = tools::OpenHiddenRenderer(engine_, window_, 270, 480, &error);
    // A failed ASSERT here makes the framework skip the test body but still run TearDown, hence
    // the null check there.
    ASSERT_NE(renderer_, nullptr) << error;
  }
  void TearDown() override {
    // Runs while window_ and engine_ still exist; the fixture's members are destroyed only after
    // TearDown.
    if (renderer_) renderer_->Shutdown();
  }

  // Every call moves the simulation on by 1/60 s, so two shots of the same scene are one frame
  // apart and effects have advanced between them.
  ImageRgba Shoot() {
    engine_.Frame(1.0f / 60);
    ImageRgba image;
    EXPECT_TRUE(renderer_->ReadPixels(image));
    return image;
  }
  // The picture's colour where a world point lands.
  static Rgb At(const ImageRgba& image, const Camera& camera, const Vector3& world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    // Clamping keeps the read inside the image. A point outside the view therefore gives the
    // colour of the nearest border pixel, not an error, so tests must choose points the camera
    // sees.
    int x = std::clamp(static_cast<int>(s.x), 0, image.width - 1);
    // Screen y grows upwards while image rows run down from the top: in a picture 480 high, y = 0
    // reads row 479.
    int y = std::clamp(image.height - 1 - static_cast<int>(s.y), 0, image.height - 1);
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }

  // Members are destroyed in reverse order, so the engine outlives the window.
  Engine engine_;
  Window window_;
  // Held as a plain pointer: the fixture shuts the renderer down but does not delete it.
  Renderer* renderer_ = nullptr;
};

// The suite runs on both APIs (RICOCHET_TEST_GL); each run must really draw with the one it names.
TEST_F(RenderSceneTest, TheContextIsTheApiAskedFor) {
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(window_.api(), PreferredGlApi());
  if (window_.api() == GlApi::Es) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
  } else {
    EXPECT_EQ(version.find("OpenGL ES"), std::string::npos) << version;
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 3) << version;
  }
}

// The 3D programs are built when first drawn with, so a start compiles only what it shows;
// every one of them must still build, on both APIs.
TEST_F(RenderSceneTest, EveryProgramBuildsWhenAsked) {
  std::vector<std::string> errors;
  // The listener holds a reference to errors, so it has to be removed before that vector goes out
  // of scope. Each line is copied into a string because the view is only borrowed for the call.
  const int listener = Log::AddListener([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  EXPECT_TRUE(renderer_->BuildEveryProgram());
  Log::RemoveListener(listener);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RenderSceneTest, FloorEnemyAndAimLineShow) {
  auto scene = render_test::Build();
  ImageRgba image = Shoot();
  ASSERT_EQ(image.width, 270);
  ASSERT_EQ(image.height, 480);
  Rgb floor = At(image, *scene.camera, {2, 0, -6});
  EXPECT_GT(floor.r, 150);
  EXPECT_GT(floor.g, 130);
  Rgb enemy = At(image, *scene.camera, {0, 1.2f, -0.45f});
  EXPECT_GT(enemy.r, 120);
  // Compares channels with each other, so a change in the light's strength matters less than a
  // change of hue.
  EXPECT_LT(enemy.g, enemy.r / 2) << "the enemy is red";
  Rgb line = At(image, *scene.camera, {-2.5f, 0.6f, -3});
  EXPECT_GT(line.g, 200);
  EXPECT_LT(line.r, line.g / 2) << "the aim line is green";
  // Row 0 is the top of the picture, so this reads near the upper left corner, where no scene
  // object is expected.
  Rgb sky = {image.At(5, 5)[0], image.At(5, 5)[1], image.At(5, 5)[2]};
  EXPECT_GT(sky.b, sky.r) << "the camera clears to its blue background";
  // A ceiling on draw calls for this small scene; an object added to it, or batching that stops
  // working, can reach it.
  EXPECT_LT(renderer_->stats().drawCalls, 20);
  // Keeps the picture for a person to look at when the variable names a folder; otherwise nothing
  // is written.
  if (const char* dir = std::getenv("RICOCHET_RENDER_TEST_OUT")) WritePng(std::string(dir) + "/render_scene.png", image, nullptr);
}

TEST_F(RenderSceneTest, SunShadowsFollowTheQualitySettings) {
  auto scene = render_test::Build();
  // The sun comes from the front right and above: the left side of the enemy's shadow
  // falls here, where the camera sees the floor past the enemy.
  Vector3 shadowSpot{-0.85f, 0.0f, 0.75f};
  Vector3 openFloor{2.5f, 0.0f, -5.0f};
  QualitySettings& quality = QualitySettings::Current();
  // The quality settings are shared between tests, so the old value is kept and restored at the
  // end.
  ShadowQuality saved = quality.shadows;
  auto sum = [](Rgb c) { return c.r + c.g + c.b; };
  quality.shadows = ShadowQuality::Disable;
  // The reference picture: the same points without shadows, so the floor's own colour drops out of
  // the comparison.
  ImageRgba off = Shoot();
  for (ShadowQuality q : {ShadowQuality::All, ShadowQuality::HardOnly}) {
    quality.shadows = q;
    ImageRgba on = Shoot();
    // The sum runs from 0 to 765, and the shadow must take at least 60 off it in both shadow
    // modes.
    EXPECT_LT(sum(At(on, *scene.camera, shadowSpot)) + 60, sum(At(off, *scene.camera, shadowSpot))) << static_cast<int>(q);
    // Guards against a picture that has merely become darker everywhere: floor outside the shadow
    // may differ by 6 at most.
    EXPECT_NEAR(sum(At(on, *scene.camera, openFloor)), sum(At(off, *scene.camera, openFloor)), 6);
  }
  quality.shadows = saved;
}

TEST_F(RenderSceneTest, ProjectorCastsABlobUnderItsCasters) {
  auto scene = render_test::Build();
  QualitySettings& quality = QualitySettings::Current();
  ShadowQuality saved = quality.shadows;
  quality.shadows = ShadowQuality::Disable;  // only the projector darkens
  const int kCasterLayer = 15;
  scene.enemy->SetLayer(kCasterLayer);
  GameObject* go = GameObject::Create("ShadowProjector");
  go->transform()->SetPosition({0, 6, 0});
  // A pitch of 90 degrees points the projector straight down.
  go->transform()->SetEulerAngles({90, 0, 0});
  auto* projector = go->AddComponent<Projector>();
  projector->orthographicSize = 3;
  projector->nearClipPlane = 0.5f;
  // From a height of 6, the planes at 0.5 and 10 span y = 5.5 down to -4, so both the enemy and
  // the floor lie between them.
  projector->farClipPlane = 10;
  // Only the enemy was moved to this layer, so it alone is meant to cast the blob.
  projector->casterLayerMask = 1u << kCasterLayer;
  projector->shadowColor = {0, 0, 0, 0.6f};
  Vector3 under{0.3f, 0.0f, -0.38f};  // below the enemy's rounded bottom, seen past it
  Vector3 aside{2.5f, 0.0f, 0.8f};    // in the box, but under nothing
  ImageRgba with = Shoot();
  // Switching off just the projector makes it the one intended difference between the two
  // pictures.
  projector->SetEnabled(false);
  ImageRgba without = Shoot();
  quality.shadows = saved;
  auto sum = [](Rgb c) { return c.r + c.g + c.b; };
  EXPECT_LT(sum(At(with, *scene.camera, under)) + 60, sum(At(without, *scene.camera, under)));
  EXPECT_NEAR(sum(At(with, *scene.camera, aside)), sum(At(without, *scene.camera, aside)), 6);
}

TEST_F(RenderSceneTest, CameraLayersCullDistancesAndPointLights) {
  auto scene = render_test::Build();
  Vector3 enemyFront{0, 1.2f, -0.45f};
  auto isRed = [](Rgb c) { return c.r > 120 && c.g < c.r / 2; };
  scene.enemy->SetLayer(9);
  // Has to hold first: if the enemy were not visible here, the checks that it disappears would
  // pass for the wrong reason.
  ASSERT_TRUE(isRed(At(Shoot(), *scene.camera, enemyFront)));
  scene.camera->cullingMask = ~(1u << 9);
  EXPECT_FALSE(isRed(At(Shoot(), *scene.camera, enemyFront))) << "layer 9 is not drawn";
  // Puts every layer back, so the next check can fail only through the cull distance.
  scene.camera->cullingMask = 0xFFFFFFFFu;
  // One entry for each of the 32 layers in a mask; the list must have its size before entry 9 is
  // written.
  scene.camera->layerCullDistances.assign(32, 0.0f);
  scene.camera->layerCullDistances[9] = 5.0f;  // the enemy is about 15 away
  scene.camera->layerCullSpherical = true;
  EXPECT_FALSE(isRed(At(Shoot(), *scene.camera, enemyFront))) << "beyond its layer's distance";
  // The limit of 40 now exceeds the distance of about 15, so the enemy must return. The light test
  // below needs it visible.
  scene.camera->layerCullDistances[9] = 40.0f;
  EXPECT_TRUE(isRed(At(Shoot(), *scene.camera, enemyFront)));

  // The laser's light: a green point light in front of the red enemy tints it, and
  // reaches nothing beyond its range.
  Vector3 crateFront{-3.0f, 0.75f, 1.24f};
  // Both colours are taken before the light exists, as the values it is measured against.
  Rgb enemyBefore = At(Shoot(), *scene.camera, enemyFront), crateBefore = At(Shoot(), *scene.camera, crateFront);
  GameObject* laserLight = GameObject::Create("LaserLight");
  laserLight->transform()->SetPosition(enemyFront + Vector3{0, 0, -0.6f});
  auto* light = laserLight->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = {0.1f, 1.0f, 0.1f, 1.0f};
  light->intensity = 2.0f;
  // The light sits 0.6 in front of the enemy's surface, well within 2. The crate point is about
  // 3.8 away: sqrt(3² + 0.45² + 2.29²).
  light->range = 2.0f;
  ImageRgba lit = Shoot();
  EXPECT_GT(At(lit, *scene.camera, enemyFront).g, enemyBefore.g + 30);
  EXPECT_NEAR(At(lit, *scene.camera, crateFront).g, crateBefore.g, 3) << "out of its range";
}

TEST_F(RenderSceneTest, TexturedMaterialShowsAndScrolls) {
  // A 2 x 2 checker: whichever way the face's texture runs, neighbouring quarters differ
  // and opposite ones match; half a turn of offset swaps them.
  testing_support::TempDir temp;
  const std::filesystem::path& root = temp.Path();
  std::filesystem::create_directories(root / "Texture");
  ImageRgba checker;
  checker.width = checker.height = 2;
  // Four RGBA pixels, row by row: red, blue, then blue, red.
  checker.pixels = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255};
  ASSERT_TRUE(WritePng(root / "Texture" / "Checker.png", checker, nullptr));
  auto previous = Resources::AssetRoot();
  Resources::SetAssetRoot(root);

  auto scene = render_test::Build();
  // The cube is 0.1 high and centred at 0.05, so its top lies at 0.1, the height sampled below. It
  // is 2 wide, so offsets of 0.5 hit the middle of each quarter.
  GameObject* tile = render_test::Shape("Tile", "Primitive/Cube", {-2, 0.05f, -5.5f}, {2, 0.1f, 2}, {1, 1, 1, 1});
  auto* renderer = tile->GetComponent<MeshRenderer>();
  renderer->material.texture = "Texture/Checker";
  // Unlit, so the texture's colours reach the picture without shading and the narrow red and blue
  // limits hold.
  renderer->material.unlit = true;
  auto quarter = [&](const ImageRgba& image, float dx, float dz) { return At(image, *scene.camera, {-2 + dx, 0.1f, -5.5f + dz}); };
  auto red = [](Rgb c) { return c.r > 180 && c.b < 80; };
  auto blue = [](Rgb c) { return c.b > 180 && c.r < 80; };
  ImageRgba first = Shoot();
  Rgb a = quarter(first, -0.5f, -0.5f), b = quarter(first, 0.5f, -0.5f), c = quarter(first, 0.5f, 0.5f);
  // Accepts either phase of the pattern but not a single flat colour, since b must differ from
  // both a and c.
  EXPECT_TRUE((red(a) && blue(b) && red(c)) || (blue(a) && red(b) && blue(c)));
  renderer->material.textureOffset = {0.5f, 0.0f};
  ImageRgba shifted = Shoot();
  // Half the texture's width is one of its two pixels, so the colours trade places: a quarter that
  // was blue must now be red, and one that was red must not be.
  EXPECT_EQ(red(quarter(shifted, -0.5f, -0.5f)), blue(a));
  Resources::SetAssetRoot(previous);
}

TEST_F(RenderSceneTest, OutlineDrawsAroundTheEnemyOnlyWhenOn) {
  auto scene = render_test::Build();
  // The capsule's radius is 0.5, so x = 0.53 misses the body by 0.03 and can show only the
  // background or the rim.
  Vector3 rim{0.53f, 1.0f, 0.0f};  // just outside the capsule's side
  ImageRgba off = Shoot();
  scene.outline->SetOn(true);
  ImageRgba on = Shoot();
  auto isOutline = [](Rgb c) { return c.r > 200 && c.g > 180 && c.b < 90; };
  EXPECT_FALSE(isOutline(At(off, *scene.camera, rim)));
  EXPECT_TRUE(isOutline(At(on, *scene.camera, rim)));
  // The body itself keeps its colour.
  Rgb body = At(on, *scene.camera, {0, 1.2f, -0.45f});
  EXPECT_LT(body.g, body.r / 2);
}

TEST_F(RenderSceneTest, SparksAndTrailsShow) {
  auto scene = render_test::Build();
  // With no speed, gravity or spawn radius the particles stay at the emitter, so one fixed point
  // can be sampled.
  scene.sparks->startSpeed = {0, 0};
  scene.sparks->gravityModifier = 0;
  scene.sparks->startSize = 0.8f;
  // Equal sizes, like the equal colours below, make the result independent of a particle's age.
  scene.sparks->endSize = 0.8f;
  scene.sparks->startColor = scene.sparks->endColor = {1, 0.1f, 1, 1};
  scene.sparks->radius = 0;
  Vector3 at{-3, 1.6f, 2};
  ImageRgba before = Shoot();
  scene.sparks->Play();
  ImageRgba after = Shoot();
  Rgb a = At(before, *scene.camera, at), b = At(after, *scene.camera, at);
  // Only red and blue are added up, because magenta light leaves green almost unchanged.
  EXPECT_GT(b.r + b.b, a.r + a.b + 100) << "additive magenta sparks brighten the crate";

  // A bullet crossing the floor leaves a blue trail behind it, fading to nothing.
  GameObject* bullet = GameObject::Create("Bullet");
  auto* trail = bullet->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->startWidth = trail->endWidth = 0.3f;
  trail->startColor = {0.1f, 0.3f, 1.0f, 1.0f};
  trail->endColor = {0.1f, 0.3f, 1.0f, 0.0f};
  // Thirteen frames carry the bullet from x = -3 to 3 in about 0.22 s, less than the trail's 0.5
  // s, so no part of it has expired when the picture is taken.
  for (int i = 0; i <= 12; ++i) {
    bullet->transform()->SetPosition({-3.0f + 0.5f * static_cast<float>(i), 0.2f, -5.0f});
    engine_.Frame(1.0f / 60);
  }
  ImageRgba withTrail = Shoot();
  // Blue minus the mean of red and green, so a bright but neutral floor scores near zero.
  auto blueness = [](Rgb c) { return c.b - (c.r + c.g) / 2; };
  EXPECT_GT(blueness(At(withTrail, *scene.camera, {2.0f, 0.2f, -5.0f})), 60) << "just behind the bullet";
  // One unit behind the starting point, where no trail was ever laid.
  EXPECT_LT(blueness(At(withTrail, *scene.camera, {-4.0f, 0.2f, -5.0f})), 10) << "before it started";
}

}  // namespace

namespace {

// The slanted edges of a flat square on black: pixels part square, part background.
int BlendedEdgePixels(const ImageRgba& image, int& interiorRed) {
  // The centre pixel is taken as the square's full colour and handed back to the caller, so the
  // square must cover the middle of the picture.
  interiorRed = image.At(image.width / 2, image.height / 2)[0];
  int blended = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int red = image.At(x, y)[0];
      // Counts reds strictly between 15 and 85 percent of the full colour: for 200, from 31 to
      // 169. The margins keep small shading differences from counting as edges. If the centre is
      // black, nothing can count.
      if (red > interiorRed * 15 / 100 && red < interiorRed * 85 / 100) ++blended;
    }
  return blended;
}

}  // namespace

TEST_F(RenderSceneTest, EdgesAreSmoothedAsTheQualitySettingsSay) {
  const Color ambient = RenderSettings::ambientLight();
  // Full white ambient light, restored at the end, keeps the square's face evenly bright.
  RenderSettings::SetAmbientLight({1, 1, 1, 1});
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform()->SetPosition({0, 0, -5});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* square = render_test::Shape("Square", "Primitive/Cube", {0, 0, 0}, {2, 2, 0.1f}, {0.9f, 0.9f, 0.9f, 1});
  // The tilt matters: edges parallel to the pixel rows could line up with them and leave nothing
  // to blend.
  square->transform()->SetEulerAngles({0, 0, 25});
  RenderQuality quality;  // as the quality settings say
  renderer_->SetQuality(quality);
  QualitySettings& settings = QualitySettings::Current();
  const AntiAliasing before = settings.antiAliasing;

  struct Case {
    AntiAliasing mode;
    bool blends;
  };
  // Holds one centre value per mode in the order of the list below, so a further mode needs a
  // longer array.
  int interior[3] = {};
  int i = 0;
  for (Case c : {Case{AntiAliasing::None, false}, Case{AntiAliasing::SmoothEdges, true}, Case{AntiAliasing::Msaa4x, true}}) {
    settings.antiAliasing = c.mode;
    const ImageRgba image = Shoot();
    const int blended = BlendedEdgePixels(image, interior[i]);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_GT(interior[i], 150) << "the square is drawn";
    if (c.blends) {
      EXPECT_GT(blended, 40) << "the edges blend into the background";
    } else {
      // Not zero, so a few stray pixels do not fail the unsmoothed mode.
      EXPECT_LT(blended, 10) << "hard edges without smoothing";
    }
    ++i;
  }
  // Inside the square smoothing changes nothing.
  EXPECT_EQ(interior[0], interior[1]);
  settings.antiAliasing = before;
  RenderSettings::SetAmbientLight(ambient);
}
