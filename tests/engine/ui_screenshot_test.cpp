// The sample screen drawn offscreen (Mesa's software GL under SDL's offscreen driver): a
// title, a panel, three buttons and a scrolling list, checked where each must show.
// RICOCHET_UI_SCREENSHOT=path writes the picture (docs/screenshots/ui-sample.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_list.h"
#include "engine/ui/ui_package.h"
#include "engine/ui/ui_widget.h"
#include "tools/offscreen_renderer.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

struct Rgb {
  int r, g, b;
};

class UiScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    previousRoot_ = Resources::AssetRoot();
    Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
    std::string error;
    renderer_ = tools::OpenHiddenRenderer(engine_, window_, 720, 1280, &error);
    ASSERT_NE(renderer_, nullptr) << error;
    Screen::Set(window_.drawableWidth(), window_.drawableHeight(), 320);
  }
  void TearDown() override {
    if (renderer_) renderer_->Shutdown();
    Resources::SetAssetRoot(previousRoot_);
  }
  // The picture's colour at a point of canvas units (y up); the canvas is the window here.
  static Rgb At(const ImageRgba& image, Vector2 canvas) {
    const int x = std::clamp(static_cast<int>(canvas.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - static_cast<int>(canvas.y), 0, image.height - 1);
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }
  // How many pixels of a canvas rectangle are close to `want` (each channel within 40).
  static int Count(const ImageRgba& image, const UiRect& r, Rgb want) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
        Rgb c = At(image, {static_cast<float>(x), static_cast<float>(y)});
        n += std::abs(c.r - want.r) < 40 && std::abs(c.g - want.g) < 40 && std::abs(c.b - want.b) < 40;
      }
    }
    return n;
  }

  std::filesystem::path previousRoot_;
  Engine engine_;
  Window window_;
  Renderer* renderer_ = nullptr;
};

TEST_F(UiScreenshotTest, SampleScreenShowsTitleButtonsAndAClippedList) {
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  Canvas* canvas = MakeCanvas("Canvas");
  const UiPackage* package = UiPackage::Load("UI/Sample");
  ASSERT_NE(package, nullptr);
  auto* screen = package->Create("SampleScreen", canvas->gameObject())->GetComponent<UiWidget>();
  ASSERT_NE(screen, nullptr);
  auto* rows = screen->transform()->Find("Panel/ScrollView/Viewport/Content")->gameObject()->GetComponent<UiList>();
  rows->SetNumItems(20);
  for (int i = 0; i < rows->numItems(); ++i) {
    Transform* row = rows->GetChildAt(i)->transform();
    row->Find("Name")->gameObject()->GetComponent<Text>()->SetText("LEVEL " + std::to_string(i + 1));
    row->Find("Stars")->gameObject()->GetComponent<Text>()->SetText(std::to_string(3 - i % 4) + "/3");
  }
  auto* bullets = screen->GetChild<UiList>("BulletList");
  bullets->SetNumItems(5);
  for (int i = 3; i < 5; ++i) bullets->GetChildAt(i)->GetComponent<UiWidget>()->GetController("c1")->SetSelectedIndex(2);
  engine_.Frame(1.0f / 60);
  // Scrolled part of a row down, so the view port cuts one row through.
  screen->transform()->Find("Panel/ScrollView")->gameObject()->GetComponent<ScrollRect>()->SetOffset(150);
  engine_.Frame(1.0f / 60);
  ImageRgba image;
  ASSERT_TRUE(renderer_->ReadPixels(image));
  if (const char* out = std::getenv("RICOCHET_UI_SCREENSHOT")) WritePng(out, image, nullptr);

  auto canvasRect = [&](const char* path) { return CanvasRectOf(screen->transform()->Find(path)->gameObject()->GetComponent<RectTransform>()); };
  // The title is drawn in its yellow, large.
  EXPECT_GT(Count(image, canvasRect("Title"), {255, 222, 64}), 4000);
  // Each button shows its colour and a white label on it.
  struct ButtonCase {
    const char* path;
    Rgb color;
  };
  for (ButtonCase b : {ButtonCase{"Panel/PlayBtn", {100, 200, 80}}, ButtonCase{"Panel/ShopBtn", {80, 160, 240}}, ButtonCase{"Panel/SettingsBtn", {250, 150, 60}}}) {
    const UiRect r = canvasRect(b.path);
    const Rgb edge = At(image, {r.min.x + 40, r.center().y - 20});
    EXPECT_LT(std::abs(edge.r - b.color.r) + std::abs(edge.g - b.color.g) + std::abs(edge.b - b.color.b), 120) << b.path;
    EXPECT_GT(Count(image, {r.center() - Vector2(120, 30), r.center() + Vector2(120, 30)}, {255, 255, 255}), 600) << b.path << " label";
  }
  // The list's rows show inside the view port and nowhere below it.
  const UiRect view = canvasRect("Panel/ScrollView/Viewport");
  EXPECT_GT(Count(image, {view.min + Vector2(20, 10), view.max - Vector2(20, 10)}, {200, 120, 70}), 20000);
  const UiRect below{{view.min.x, view.min.y - 24}, {view.max.x, view.min.y - 10}};
  EXPECT_EQ(Count(image, below, {200, 120, 70}), 0) << "rows leak out of the view port";
  EXPECT_LT(renderer_->stats().uiDrawCalls, 12);
}

}  // namespace
