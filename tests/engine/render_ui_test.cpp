// The renderer's UI pass, offscreen (Mesa's software GL under SDL's offscreen driver):
// pictures from the shipped atlas, distance-field text with colour tags and outline,
// clipping, callbacks at their place in the UI's order, and cameras drawing into render
// textures that the UI shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/render_texture.h"
#include "engine/core/transform.h"
#include "engine/render/image_file.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

UiRect R(float x, float y, float w, float h) { return UiRect::FromPositionSize({x, y}, {w, h}); }

class RenderUiTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;  // half the design size: canvas scale 0.5
  // The window's size as a multiple of the 720 x 1280 design.
  virtual float Scale() const { return 0.5f; }

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    previousRoot_ = Resources::AssetRoot();
    Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
    std::string error;
    WindowConfig config;
    config.width = static_cast<int>(720 * Scale());
    config.height = static_cast<int>(1280 * Scale());
    config.hidden = true;
    config.vsync = false;
    ASSERT_TRUE(window_.Open(config, &error)) << error;
    renderer_ = engine_.AddModule(std::make_unique<Renderer>());
    RenderQuality quality;
    quality.msaaSamples = 0;  // exact pixels for the checks
    renderer_->SetQuality(quality);
    ASSERT_TRUE(renderer_->Init(&error)) << error;
    renderer_->SetViewport(window_.drawableWidth(), window_.drawableHeight());
    atlas_ = SpriteAtlas::Load(SpriteAtlas::kDefaultPath, &error);
    ASSERT_NE(atlas_, nullptr) << error;
    font_ = Font::Load(Font::kDefaultPath, FontDef{}, &error);
    ASSERT_NE(font_, nullptr) << error;
    list_.canvasScale = Scale();
    list_.SetOnScreen(true);
  }
  void TearDown() override {
    list_.SetOnScreen(false);
    if (renderer_) renderer_->Shutdown();
    Resources::SetAssetRoot(previousRoot_);
  }

  ImageRgba Shoot() {
    engine_.Frame(1.0f / 60);
    ImageRgba image;
    EXPECT_TRUE(renderer_->ReadPixels(image));
    if (const char* dir = std::getenv("RICOCHET_RENDER_TEST_OUT")) {
      WritePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png", image, nullptr);
    }
    return image;
  }
  // The colour where a canvas point (units, y up) lands in the picture.
  Rgb At(const ImageRgba& image, Vector2 canvas) const {
    int x = std::clamp(static_cast<int>(canvas.x * Scale()), 0, image.width - 1);
    int y = std::clamp(image.height - 1 - static_cast<int>(canvas.y * Scale()), 0, image.height - 1);
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }
  const Sprite& Pic(const char* name) {
    const Sprite* s = atlas_->Find(name);
    EXPECT_NE(s, nullptr) << name;
    return *s;
  }

  Engine engine_;
  Window window_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<Font> font_;
  UiDrawList list_;
  std::filesystem::path previousRoot_;
};

}  // namespace

TEST_F(RenderUiTest, PicturesTextAndClipsLandWhereTheListPutsThem) {
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  list_.AddSprite(Pic("White"), {}, R(0, 0, 720, 1280), grey);
  list_.AddSprite(Pic("White"), {}, R(100, 1000, 200, 100), {0, 1, 0, 1});
  // Two red and two white bars with a dark outline.
  TextSettings settings;
  settings.font = font_.get();
  settings.fontSize = 160;
  TextLayoutResult text;
  TextLayout::Build("<#ff0000>II</color>II", settings, text);
  const UiRect box = R(100, 500, text.size.x, text.size.y);
  TextStyle style;
  style.outlineColor = {0.05f, 0.05f, 0.1f, 1.0f};
  style.outlineWidth = 6;
  list_.AddText(text, TextLayout::BoxToLocal(box), style);
  list_.PushClip(R(400, 1000, 100, 100));
  list_.AddSprite(Pic("White"), {}, R(350, 950, 300, 300), {0, 0, 1, 1});
  list_.PopClip();

  ImageRgba image = Shoot();
  ASSERT_EQ(image.width, kWidth);
  Rgb green = At(image, {200, 1050});
  EXPECT_GT(green.g, 240);
  EXPECT_LT(green.r, 15);
  Rgb blue = At(image, {450, 1050});
  EXPECT_GT(blue.b, 240);
  Rgb clippedAway = At(image, {370, 1050});  // the blue sprite, but outside its clip
  EXPECT_NEAR(clippedAway.b, 128, 3);
  EXPECT_NEAR(clippedAway.r, 128, 3);

  ASSERT_EQ(text.glyphs.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const PositionedGlyph& g = text.glyphs[i];
    const Vector2 middle = TextLayout::BoxToLocal(box).Apply(g.rect.center());
    Rgb c = At(image, middle);
    if (i < 2) {
      EXPECT_GT(c.r, 230) << i;
      EXPECT_LT(c.g, 30) << i;
    } else {
      EXPECT_GT(c.g, 230) << i;
      EXPECT_GT(c.r, 230) << i;
    }
    // Walking left from the bar's middle: grey backdrop, then the dark outline, then the fill.
    bool seenOutline = false, seenFill = false;
    if (i == 0) {
      Rgb first = At(image, {TextLayout::BoxToLocal(box).Apply(g.rect.min).x + 1, middle.y});
      EXPECT_NEAR(first.r, 128, 6) << "the glyph's padding shows the backdrop";
    }
    for (float x = TextLayout::BoxToLocal(box).Apply(g.rect.min).x; x < middle.x; x += 2) {
      Rgb p = At(image, {x, middle.y});
      if (p.r + p.g + p.b < 90) seenOutline = true;
      if (seenOutline && p.r > 200) seenFill = true;
    }
    EXPECT_TRUE(seenOutline) << i;
    EXPECT_TRUE(seenFill) << i;
  }
  // Between the bars' tops and the picture above them the backdrop stays.
  EXPECT_NEAR(At(image, {box.center().x, box.max.y + 40}).r, 128, 3);
  // Backdrop and green share the atlas; the text and the clip make two more.
  EXPECT_EQ(list_.commandCount(), 3);
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 3);
}

TEST_F(RenderUiTest, CallbacksRunAtTheirPlaceInTheOrder) {
  int calls = 0;
  Matrix4 projection{0.0f};
  list_.AddSprite(Pic("White"), {}, R(0, 0, 720, 1280), {1, 0, 0, 1});
  list_.AddCallback([&](const UiCallbackContext& context) {
    ++calls;
    projection = context.canvasToClip;
    // Native drawing: clear a square to green where the canvas puts it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(50, 50, 50, 50);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  // Drawn after the callback, so it covers part of the green square.
  list_.AddSprite(Pic("White"), {}, R(150, 150, 50, 50), {0, 0, 1, 1});
  ImageRgba image = Shoot();
  EXPECT_EQ(calls, 1);
  // The canvas's 720 x 1280 units fill clip space.
  const Vector4 topRight = projection * Vector4(720, 1280, 0, 1);
  EXPECT_NEAR(topRight.x, 1.0f, 1e-5f);
  EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
  EXPECT_GT(At(image, {120, 120}).g, 240);
  EXPECT_GT(At(image, {170, 170}).b, 240);
  EXPECT_GT(At(image, {400, 400}).r, 240);
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 2);
}

TEST_F(RenderUiTest, CameraDrawsItsLayersIntoARenderTextureTheUiShows) {
  const Color ambient = RenderSettings::ambientLight();
  RenderSettings::SetAmbientLight({1, 1, 1, 1});
  auto shape = [](const char* name, Vector3 position, Color color, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<MeshFilter>()->mesh = "Primitive/Cube";
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->material.color = color;
    renderer->material.unlit = true;
    return go;
  };
  shape("Model", {0, 1.5f, 0}, {1, 0, 0, 1}, 8);
  shape("Other layer", {0, -1.5f, 0}, {0, 1, 0, 1}, 9);
  const uint32_t target = RenderTexture::Create(64, 64);
  GameObject* camObject = GameObject::Create("Portrait camera");
  camObject->transform()->SetPosition({0, 0, -8});
  Camera* camera = camObject->AddComponent<Camera>();
  camera->targetTexture = target;
  camera->cullingMask = 1u << 8;
  camera->backgroundColor = {0, 0, 0, 0};
  EXPECT_EQ(camera->pixelWidth(), 64);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  EXPECT_EQ(Camera::main(), nullptr) << "a camera drawing into a texture is not the main camera";

  // Multisampled like the window, then resolved into the texture.
  RenderQuality quality;
  quality.msaaSamples = 4;
  renderer_->SetQuality(quality);
  // The picture over the canvas's top-left quarter.
  list_.AddSprite(Pic("White"), {}, R(0, 0, 720, 1280), {0.2f, 0.2f, 0.6f, 1});
  list_.AddRenderTexture(target, {}, R(0, 640, 360, 640), {1, 1, 1, 1});
  ImageRgba window = Shoot();

  ImageRgba picture;
  ASSERT_TRUE(renderer_->ReadRenderTexture(target, picture));
  ASSERT_EQ(picture.width, 64);
  const uint8_t* top = picture.At(32, 21);  // the red cube, above the middle
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[1], 40);
  const uint8_t* below = picture.At(32, 42);  // where the other layer's cube stands
  EXPECT_EQ(below[3], 0) << "layers outside the culling mask are not drawn; the background stays clear";
  EXPECT_LT(below[1], 10);

  // In the window the picture stands upright: red in its upper half, the backdrop showing
  // through its clear lower half, nothing green.
  Rgb upper = At(window, {180, 1280 - 640 * 21.0f / 64});
  EXPECT_GT(upper.r, 200);
  EXPECT_LT(upper.g, 40);
  Rgb lower = At(window, {180, 1280 - 640 * 42.0f / 64});
  EXPECT_NEAR(lower.b, 153, 4);
  EXPECT_LT(lower.g, 60);
  // A released texture gives its GL side back at the next frame and shows nothing.
  RenderTexture::Release(target);
  EXPECT_NE(renderer_->RenderTextureColor(target), 0u);
  Shoot();
  EXPECT_EQ(renderer_->RenderTextureColor(target), 0u);
  EXPECT_FALSE(renderer_->ReadRenderTexture(target, picture));
  RenderSettings::SetAmbientLight(ambient);
}

TEST_F(RenderUiTest, AnOnDemandCameraDrawsIntoItsTextureOnlyWhenAskedAndKeepsThePicture) {
  GameObject* model = GameObject::Create("Model");
  model->SetLayer(8);
  model->transform()->SetLocalScale({3, 3, 3});
  model->AddComponent<MeshFilter>()->mesh = "Primitive/Cube";
  auto* paint = model->AddComponent<MeshRenderer>();
  paint->material.color = {1, 0, 0, 1};
  paint->material.unlit = true;
  const uint32_t target = RenderTexture::Create(32, 32);
  GameObject* camObject = GameObject::Create("Portrait camera");
  camObject->transform()->SetPosition({0, 0, -8});
  Camera* camera = camObject->AddComponent<Camera>();
  camera->targetTexture = target;
  camera->cullingMask = 1u << 8;
  camera->renderOnDemand = true;

  ImageRgba picture;
  Shoot();
  EXPECT_EQ(renderer_->stats().drawCalls, 0) << "nothing asked, nothing drawn";
  EXPECT_FALSE(renderer_->ReadRenderTexture(target, picture));

  struct Step {
    Color paint;
    bool ask;
    bool red;  // what the picture shows afterwards
  };
  for (const Step& step : {Step{{1, 0, 0, 1}, true, true}, Step{{0, 1, 0, 1}, false, true}, Step{{0, 1, 0, 1}, true, false}}) {
    paint->material.color = step.paint;
    if (step.ask) camera->RequestRender();
    Shoot();
    EXPECT_EQ(renderer_->stats().drawCalls > 0, step.ask);
    EXPECT_FALSE(camera->renderRequested()) << "the request is used up";
    ASSERT_TRUE(renderer_->ReadRenderTexture(target, picture));
    const uint8_t* centre = picture.At(16, 16);
    EXPECT_EQ(centre[0] > 200, step.red);
    EXPECT_EQ(centre[1] > 200, !step.red);
  }
  RenderTexture::Release(target);
}

namespace {

ParticleSystem* YellowBurst(GameObject* effect) {
  auto* burst = effect->AddComponent<ParticleSystem>();
  burst->Stop();
  burst->Clear();
  burst->burstCount = 40;
  burst->startSpeed = {0, 0};
  burst->startLifetime = {5, 5};
  burst->radius = 0;
  burst->startSize = burst->endSize = 0.6f;
  burst->startColor = burst->endColor = {1, 1, 0, 1};
  burst->additive = false;
  burst->Play();
  return burst;
}

}  // namespace

TEST_F(RenderUiTest, EffectsOnTheUiLayerAreLeftToTheUi) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform()->SetPosition({0, 0, -5});
  Camera* camera = camObject->AddComponent<Camera>();
  camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  GameObject* effect = GameObject::Create("Burst");
  YellowBurst(effect);
  effect->SetLayer(UiDrawList::kUiLayer);
  EXPECT_NEAR(At(Shoot(), {360, 640}).g, 128, 3) << "the 3D camera leaves the UI's effect out";
  effect->SetLayer(0);
  EXPECT_GT(At(Shoot(), {360, 640}).g, 200) << "on another layer the same effect shows in 3D";
}

// A renderer that pays per pixel draws the 3D picture smaller and stretches it; the UI
// over it stays at the screen's resolution.
TEST_F(RenderUiTest, ASmallerScenePictureIsStretchedUnderAUiAtFullResolution) {
  const Color ambient = RenderSettings::ambientLight();
  RenderSettings::SetAmbientLight({1, 1, 1, 1});
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform()->SetPosition({0, 0, -5});
  Camera* camera = camObject->AddComponent<Camera>();
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* square = GameObject::Create("Square");
  square->transform()->SetLocalScale({2, 2, 0.1f});
  square->transform()->SetEulerAngles({0, 0, 25});
  square->AddComponent<MeshFilter>()->mesh = "Primitive/Cube";
  square->AddComponent<MeshRenderer>()->material.color = {0.9f, 0.9f, 0.9f, 1};
  // A green bar with hard edges over the bottom of the screen, clear of the square.
  list_.AddSprite(Pic("White"), {}, R(100, 100, 301, 151), {0, 1, 0, 1});

  struct Case {
    float scale;
    bool smoothEdges;  // the quality settings' edge pass instead of exact pixels
  };
  QualitySettings& settings = QualitySettings::Current();
  const AntiAliasing before = settings.antiAliasing;
  std::vector<ImageRgba> shots;
  for (Case c : {Case{1.0f, false}, Case{0.5f, false}, Case{0.5f, true}}) {
    RenderQuality quality;
    quality.msaaSamples = c.smoothEdges ? -1 : 0;
    quality.renderScale = c.scale;
    settings.antiAliasing = AntiAliasing::SmoothEdges;
    renderer_->SetQuality(quality);
    shots.push_back(Shoot());
  }
  settings.antiAliasing = before;
  RenderSettings::SetAmbientLight(ambient);

  // The square's slanted edges: pixels part square, part background.
  const int interior = shots[0].At(kWidth / 2, kHeight / 2)[0];
  auto blendedEdges = [&](const ImageRgba& image) {
    int blended = 0;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int red = image.At(x, y)[0];
        if (red > interior * 15 / 100 && red < interior * 85 / 100) ++blended;
      }
    return blended;
  };
  EXPECT_GT(interior, 150) << "the square is drawn";
  EXPECT_LT(blendedEdges(shots[0]), 10) << "exact pixels at full size";
  for (size_t i = 1; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    const ImageRgba& small = shots[i];
    EXPECT_NEAR(small.At(kWidth / 2, kHeight / 2)[0], interior, 3) << "the same square, in the middle of the screen";
    EXPECT_NEAR(At(small, {360, 640 + 200}).r, interior, 3);
    EXPECT_LT(At(small, {360, 640 + 400}).r, 10) << "and no bigger";
    EXPECT_GT(blendedEdges(small), 40) << "stretching blends the small picture's pixel steps";
    // The UI is drawn after the stretch, so the bar's edges are as sharp as at full size.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* a = shots[0].At(x, y);
        const uint8_t* b = small.At(x, y);
        if (a[1] > 200 && a[0] < 10) {
          ASSERT_EQ(b[1], a[1]) << "the bar at " << x << ", " << y;
        }
      }
    EXPECT_EQ(At(small, {100 + 1, 100 + 1}).g, 255);
    EXPECT_EQ(At(small, {100 - 3, 100 + 1}).g, 0) << "no softened UI edge";
  }
}

TEST_F(RenderUiTest, CamerasAreNotDrawnUnderAnOpaquePageCoveringTheWindow) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform()->SetPosition({0, 0, -5});
  Camera* camera = camObject->AddComponent<Camera>();
  camera->backgroundColor = {1, 0, 0, 1};
  GameObject* cube = GameObject::Create("Cube");
  cube->AddComponent<MeshFilter>()->mesh = "Primitive/Cube";
  cube->AddComponent<MeshRenderer>()->material.color = {0.9f, 0.9f, 0.9f, 1};
  ASSERT_TRUE(Pic("White").opaque) << "the plain block of the shipped atlas is marked opaque";
  struct Case {
    const char* what;
    float alpha;
    bool drawn;
  };
  for (const Case c : {Case{"an opaque page", 1.0f, false}, Case{"a page the scene shows through", 0.5f, true}}) {
    SCOPED_TRACE(c.what);
    list_.Clear();
    list_.AddSprite(Pic("White"), {}, R(0, 0, 720, 1280), {0, 0, 1, c.alpha});
    const ImageRgba shot = Shoot();
    EXPECT_EQ(renderer_->stats().drawCalls > 0, c.drawn);
    const Rgb corner = At(shot, {20, 20});
    EXPECT_NEAR(corner.b, 255 * c.alpha, 2);
    EXPECT_NEAR(corner.r, c.drawn ? 255 * (1 - c.alpha) : 0, 2) << "the camera's red background shows through the page only";
  }
}

TEST_F(RenderUiTest, ParticleEffectHostedInTheUiDrawsAtItsPlace) {
  GameObject* effect = GameObject::Create("Win effect");
  effect->SetLayer(UiDrawList::kUiLayer);
  // The effect's root places it in canvas units and scales its world units up.
  effect->transform()->SetPosition({300, 400, -700});
  effect->transform()->SetLocalScale({100, 100, 100});
  YellowBurst(effect);

  list_.AddSprite(Pic("White"), {}, R(0, 0, 720, 1280), {0.5f, 0.5f, 0.5f, 1});
  list_.AddEffect(*effect, {});
  list_.AddSprite(Pic("White"), {}, R(0, 0, 300, 1280), {0, 0, 1, 1});  // over the effect's left half
  ImageRgba image = Shoot();
  Rgb middle = At(image, {310, 400});
  EXPECT_GT(middle.r, 200);
  EXPECT_GT(middle.g, 200);
  EXPECT_LT(middle.b, 80);
  EXPECT_GT(At(image, {290, 400}).b, 240) << "the picture added after the effect covers it";
  EXPECT_NEAR(At(image, {400, 600}).r, 128, 3);

  // Gone once the effect is destroyed: the list holds its id, not a pointer.
  DestroyImmediate(effect);
  image = Shoot();
  EXPECT_NEAR(At(image, {310, 400}).r, 128, 3);
}

namespace {

// The sample sheet at the design size: a title, a panel with stars, a tagged count and a
// progress bar, buttons with labels and icons, the mode icons, bullets, keys and more.
class RenderUiSampleTest : public RenderUiTest {
 protected:
  float Scale() const override { return 1.0f; }
  // Fills the list with the sheet; returns the title's box.
  UiRect DrawSampleSheet();
};

class RenderUiSampleTwiceTest : public RenderUiSampleTest {
 protected:
  float Scale() const override { return 2.0f; }
};

}  // namespace

UiRect RenderUiSampleTest::DrawSampleSheet() {
  const Color white{1, 1, 1, 1};
  const Color plum{0.23f, 0.14f, 0.29f, 1};
  auto pic = [&](const char* name, float x, float y, float w, float h, Color tint = {1, 1, 1, 1},
                 SpriteDrawMode mode = SpriteDrawMode::Simple, float fill = 1) {
    list_.AddSprite(Pic(name), {}, R(x, y, w, h), tint, mode, fill);
  };
  // Pictures first, labels after: labels sit on top and both kinds batch.
  pic("White", 0, 0, 720, 1280, {0.29f, 0.39f, 0.72f, 1});
  pic("White", 0, 0, 720, 300, {0.22f, 0.28f, 0.56f, 1});
  pic("Panel", 40, 560, 640, 500, white, SpriteDrawMode::Sliced);
  pic("Star", 110, 840, 140, 140);
  pic("Star", 290, 870, 140, 140);
  pic("StarEmpty", 470, 840, 140, 140);
  pic("Coin", 200, 740, 72, 72);
  pic("ProgressBack", 100, 650, 520, 44, white, SpriteDrawMode::Sliced);
  pic("ProgressFill", 108, 658, 504 * 0.65f, 28, white, SpriteDrawMode::Sliced);
  pic("ButtonGreen", 50, 410, 300, 120, white, SpriteDrawMode::Sliced);
  pic("ButtonYellow", 370, 410, 300, 120, white, SpriteDrawMode::Sliced);
  pic("Play", 70, 442, 64, 64);
  pic("Retry", 390, 442, 64, 64);
  const char* rounds[] = {"ButtonRoundRed", "ButtonRoundBlue", "ButtonRoundPurple", "ButtonRoundOrange"};
  const char* roundIcons[] = {"Home", "SoundOn", "Video", "Gift"};
  for (int i = 0; i < 4; ++i) {
    pic(rounds[i], 70 + i * 155, 290, 96, 104);
    pic(roundIcons[i], 82 + i * 155, 314, 72, 72);
  }
  const char* modes[] = {"ModeClassic", "ModeBoom", "ModeRescue", "ModeSurvival", "ModeMission"};
  for (int i = 0; i < 5; ++i) pic(modes[i], 20 + i * 140, 150, 120, 120);
  const char* bullets[] = {"Bullet", "Bullet", "Bullet", "BulletExtra", "BulletExtra", "BulletSpent"};
  for (int i = 0; i < 6; ++i) pic(bullets[i], 30 + i * 40, 30, 36, 72);
  pic("Key", 290, 30, 72, 72);
  pic("Key", 350, 30, 72, 72);
  pic("KeyEmpty", 410, 30, 72, 72);
  pic("Chest", 480, 20, 100, 94);
  pic("Coin", 600, 36, 72, 72, white, SpriteDrawMode::FilledRadial, 0.7f);
  pic("ToggleOn", 560, 1000, 104, 56);
  pic("Lock", 60, 1000, 56, 56);

  TextLayoutResult text;
  auto label = [&](std::string_view s, float x, float y, float w, float h, float size, Color color, const TextStyle& style,
                   bool wrap = false) {
    TextSettings settings;
    settings.font = font_.get();
    settings.fontSize = size;
    settings.boxWidth = w;
    settings.boxHeight = h;
    settings.align = TextAlign::Center;
    settings.verticalAlign = TextVerticalAlign::Middle;
    settings.wrap = wrap;
    settings.color = color;
    TextLayout::Build(s, settings, text);
    list_.AddText(text, TextLayout::BoxToLocal(R(x, y, w, h)), style);
    return R(x, y, w, h);
  };
  TextStyle title;
  title.outlineColor = plum;
  title.outlineWidth = 7;
  title.shadowColor = {0, 0, 0, 0.45f};
  title.shadowOffset = {0, 8};
  title.shadowSoftness = 3;
  TextStyle bold;
  bold.outlineColor = plum;
  bold.outlineWidth = 4;
  TextStyle plain;
  const UiRect titleBox = label("RICOCHET", 0, 1100, 720, 150, 130, {1.0f, 0.85f, 0.29f, 1}, title);
  label("LEVEL 12", 40, 990, 640, 70, 56, plum, plain);
  label("<#ffdd3f>12</color>/30", 280, 740, 200, 72, 52, white, bold);
  label("PLAY", 140, 420, 200, 100, 54, white, bold);
  label("RETRY", 460, 420, 200, 100, 54, white, bold);
  label("Shoot the enemies, spare the hostages. Every bullet left is a star!", 80, 570, 560, 80, 26, plum, plain, true);
  const char* modeNames[] = {"CLASSIC", "BOOM", "RESCUE", "SURVIVAL", "MISSION"};
  for (int i = 0; i < 5; ++i) label(modeNames[i], 10 + i * 140, 112, 140, 40, 24, white, bold);
  return titleBox;
}

TEST_F(RenderUiSampleTest, SampleSheetIsLegibleAndTakesTwoDrawCalls) {
  const UiRect titleBox = DrawSampleSheet();
  ImageRgba image = Shoot();
  EXPECT_EQ(list_.commandCount(), 2);
  EXPECT_EQ(renderer_->stats().uiDrawCalls, 2);

  // The title reads: yellow fill and the dark outline both cover a good part of its box.
  int fill = 0, outline = 0, total = 0;
  for (float y = titleBox.min.y; y < titleBox.max.y; y += 2) {
    for (float x = titleBox.min.x; x < titleBox.max.x; x += 2) {
      Rgb p = At(image, {x, y});
      ++total;
      if (p.r > 230 && p.g > 190 && p.b < 120) ++fill;
      if (p.r < 80 && p.g < 60 && p.b < 90) ++outline;
    }
  }
  EXPECT_GT(fill, total / 10);
  EXPECT_GT(outline, total / 30);
  // A gold star in the panel, the backdrop beside the panel.
  Rgb star = At(image, {360, 930});
  EXPECT_GT(star.r, 220);
  EXPECT_GT(star.g, 150);
  EXPECT_LT(star.b, 140);
  Rgb backdrop = At(image, {20, 800});
  EXPECT_NEAR(backdrop.b, 184, 4);
}

// At twice the design size text edges stay about a pixel wide: the glyphs are distance
// fields smoothed over one screen pixel, not pictures stretched.
TEST_F(RenderUiSampleTwiceTest, TextEdgesStaySharpAtTwiceTheDesignSize) {
  const UiRect titleBox = DrawSampleSheet();
  ImageRgba image = Shoot();
  ASSERT_EQ(image.width, 1440);
  enum Kind { Backdrop, Outline, Fill, Between };
  auto kind = [](Rgb p) {
    if (p.r > 230 && p.g > 190 && p.b < 120) return Fill;
    if (p.r < 75 && p.g < 50 && p.b < 85) return Outline;
    if (std::abs(p.r - 74) < 12 && std::abs(p.g - 99) < 12 && std::abs(p.b - 184) < 12) return Backdrop;
    return Between;
  };
  int edges = 0, between = 0;
  const int row = image.height - 1 - static_cast<int>(titleBox.center().y * 2);
  Kind last = Backdrop;
  for (int x = 0; x < image.width; ++x) {
    const uint8_t* p = image.At(x, row);
    Kind k = kind({p[0], p[1], p[2]});
    if (k == Between) {
      ++between;
      continue;
    }
    if (k != last) ++edges;
    last = k;
  }
  ASSERT_GT(edges, 20) << "the row crosses the title's letters";
  EXPECT_LE(static_cast<float>(between) / static_cast<float>(edges), 2.5f);
}
