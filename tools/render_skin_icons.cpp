// Renders the shop icon of every character skin from its models: the shooter's body
// ("SkinShot/i") wearing its headwear ("Skin/i"), head and shoulders, three-quarter view,
// lit as in the menu. Each icon is a PNG with a transparent background, so the shop's
// button colours show round it; a contact sheet of all of them goes beside, for a look.
//
//   SDL_VIDEODRIVER=offscreen build/render_skin_icons [--out assets/UI/SkinIcons]
//       [--sheet docs/screenshots/skins-contact-sheet.png] [--size 192]
//
// The background comes out by rendering each skin twice, over black and over white: a
// pixel the model covers is the same in both; where it lets the background through, the
// difference is how much (alpha = 1 - (white - black)). This keeps the antialiased edges.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "tools/offscreen_renderer.h"

using namespace engine;

namespace {

constexpr int kSupersample = 2;  // rendered this many times larger, then shrunk: smooth edges

// The frame rendered once over black and once over white.
bool RenderPair(Engine& engine, Renderer& renderer, Camera& camera, ImageRgba& black, ImageRgba& white) {
  camera.backgroundColor = {0, 0, 0, 1};
  engine.Frame(1.0f / 60);
  if (!renderer.ReadPixels(black)) return false;
  camera.backgroundColor = {1, 1, 1, 1};
  engine.Frame(1.0f / 60);
  return renderer.ReadPixels(white);
}

// Unmixes the two renders into colour and coverage, shrinking by kSupersample (each output
// pixel the coverage-weighted mean of its block, so edges do not darken).
ImageRgba Matte(const ImageRgba& black, const ImageRgba& white, int size) {
  ImageRgba out;
  out.width = size;
  out.height = size;
  out.pixels.assign(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float colour[3] = {0, 0, 0}, coverage = 0;
      for (int dy = 0; dy < kSupersample; ++dy) {
        for (int dx = 0; dx < kSupersample; ++dx) {
          const uint8_t* b = black.At(x * kSupersample + dx, y * kSupersample + dy);
          const uint8_t* w = white.At(x * kSupersample + dx, y * kSupersample + dy);
          float through = 0;
          for (int c = 0; c < 3; ++c) through += static_cast<float>(w[c] - b[c]) / 255.0f;
          const float alpha = std::clamp(1.0f - through / 3.0f, 0.0f, 1.0f);
          // Over black the pixel is colour x alpha: the premultiplied colour.
          for (int c = 0; c < 3; ++c) colour[c] += static_cast<float>(b[c]) / 255.0f;
          coverage += alpha;
        }
      }
      uint8_t* p = &out.pixels[(static_cast<size_t>(y) * size + x) * 4];
      const float n = kSupersample * kSupersample;
      for (int c = 0; c < 3; ++c) {
        p[c] = coverage > 0.0f ? static_cast<uint8_t>(std::clamp(colour[c] / coverage, 0.0f, 1.0f) * 255.0f + 0.5f) : 0;
      }
      p[3] = static_cast<uint8_t>(std::clamp(coverage / n, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  return out;
}

// All icons on cards, four to a row, as the shop's grid shows them on its buttons.
ImageRgba ContactSheet(const std::vector<ImageRgba>& icons, int size) {
  constexpr int kColumns = 4, kMargin = 12;
  constexpr uint8_t kSheet[3] = {28, 30, 36}, kCard[3] = {74, 92, 140};
  const int rows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
  ImageRgba sheet;
  sheet.width = kColumns * (size + kMargin) + kMargin;
  sheet.height = rows * (size + kMargin) + kMargin;
  sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
  for (size_t i = 0; i < sheet.pixels.size(); i += 4) {
    sheet.pixels[i] = kSheet[0];
    sheet.pixels[i + 1] = kSheet[1];
    sheet.pixels[i + 2] = kSheet[2];
    sheet.pixels[i + 3] = 255;
  }
  for (size_t k = 0; k < icons.size(); ++k) {
    const int left = kMargin + static_cast<int>(k % kColumns) * (size + kMargin);
    const int top = kMargin + static_cast<int>(k / kColumns) * (size + kMargin);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const uint8_t* icon = icons[k].At(x, y);
        uint8_t* p = &sheet.pixels[(static_cast<size_t>(top + y) * sheet.width + left + x) * 4];
        const float a = icon[3] / 255.0f;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(icon[c] * a + kCard[c] * (1.0f - a) + 0.5f);
      }
    }
  }
  return sheet;
}

int CountSkins() {
  int n = 0;
  while (std::filesystem::exists(Resources::AssetRoot() / fmt::format("Skin/{}.json", n))) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders the shop icons of the character skins"};
  std::string outDir = "assets/UI/SkinIcons", sheetFile = "docs/screenshots/skins-contact-sheet.png", assets;
  int size = 192;
  app.add_option("--out", outDir, "Folder of the icons (SkinIcon_00.png ...)");
  app.add_option("--sheet", sheetFile, "Contact sheet of all icons (empty: none)");
  app.add_option("--assets", assets, "Asset folder");
  app.add_option("--size", size, "Icon width and height in pixels");
  CLI11_PARSE(app, argc, argv);
  Resources::SetAssetRoot(assets.empty() ? Resources::FindAssetRoot(argv[0]) : std::filesystem::path(assets));
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  Engine engine;
  Window window;
  Renderer* renderer = tools::OpenOffscreenRenderer(engine, window, size * kSupersample, size * kSupersample, "render_skin_icons");
  if (renderer == nullptr) return 1;
  std::string error;

  RenderSettings::SetAmbientLight({0.5f, 0.52f, 0.6f, 1});
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Three-quarter view from the character's right front, a little above its eyes, framing
  // the tallest hat and the shoulders.
  cam->transform()->SetPosition({-1.35f, 2.25f, 3.05f});
  cam->transform()->LookAt({0.0f, 1.8f, 0.0f});
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 28;
  GameObject* sun = GameObject::Create("Key Light");
  sun->transform()->SetEulerAngles({35, 160, 0});
  auto* light = sun->AddComponent<Light>();
  light->shadows = LightShadows::None;
  light->intensity = 0.85f;

  const int count = CountSkins();
  if (count == 0) {
    Log::Error("render_skin_icons: no skins under {}", (Resources::AssetRoot() / "Skin").string());
    return 1;
  }
  std::filesystem::create_directories(outDir);
  std::vector<ImageRgba> icons;
  for (int i = 0; i < count; ++i) {
    GameObject* body = Instantiate(fmt::format("SkinShot/{}", i), nullptr);
    GameObject* head = Instantiate(fmt::format("Skin/{}", i), nullptr);
    if (body == nullptr || head == nullptr) {
      Log::Error("render_skin_icons: the models of skin {} could not be made", i);
      return 1;
    }
    ImageRgba black, white;
    if (!RenderPair(engine, *renderer, *camera, black, white)) {
      Log::Error("render_skin_icons: could not read the picture back");
      return 1;
    }
    icons.push_back(Matte(black, white, size));
    const std::filesystem::path file = std::filesystem::path(outDir) / fmt::format("SkinIcon_{:02}.png", i);
    if (!WritePng(file, icons.back(), &error)) {
      Log::Error("render_skin_icons: {}", error);
      return 1;
    }
    fmt::print("wrote {}\n", file.string());
    DestroyImmediate(body);
    DestroyImmediate(head);
  }
  if (!sheetFile.empty()) {
    if (!WritePng(sheetFile, ContactSheet(icons, size), &error)) {
      Log::Error("render_skin_icons: {}", error);
      return 1;
    }
    fmt::print("wrote {}\n", sheetFile);
  }
  renderer->Shutdown();
  return 0;
}
