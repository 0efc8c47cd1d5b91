// Renders the shop icon of every character skin from its models: the shooter's body
// ("SkinShot/i") wearing its headwear ("Skin/i"), head and shoulders, three-quarter view,
// lit as in the menu. Each icon is a PNG with a transparent background, so the shop's
// button colours show round it; a contact sheet of all of them goes beside, for a look.
//
//   SDL_VIDEODRIVER=offscreen build/render_skin_icons [--out assets/UI/SkinIcons]
//       [--sheet docs/screenshots/skins-contact-sheet.png] [--size 192]
//
// With --guns it renders the gun skins instead ("SkinGun/{id}" for each row of
// Data/GunData.csv), side on, each twice into one sprite atlas (--atlas, default
// assets/UI/MainAtlas.{png,json}): the gun in its finish under its icon name, and a flat dark
// silhouette of it under its locked-icon name, for guns not yet earned.
//
// The background comes out by rendering each skin twice, over black and over white: a
// pixel the model covers is the same in both; where it lets the background through, the
// difference is how much (alpha = 1 - (white - black)). This keeps the antialiased edges.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
ImageRgba Matte(const ImageRgba& black, const ImageRgba& white, int width, int height) {
  ImageRgba out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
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
      uint8_t* p = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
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

struct GunRow {
  std::string id, icon, silhouette;
};

// The rows of the gun table: id, icon sprite, silhouette sprite ("*,gun01,GunIcon_01,GunIconBG_01").
std::vector<GunRow> ReadGunRows() {
  std::vector<GunRow> rows;
  std::ifstream in(Resources::AssetRoot() / "Data/GunData.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    if (cells.size() >= 4 && cells[0] == "*" && cells[1] != "id") rows.push_back({cells[1], cells[2], cells[3]});
  }
  return rows;
}

// The icon as a flat dark shape: the same coverage, one colour.
ImageRgba Silhouette(const ImageRgba& icon) {
  constexpr uint8_t kShade[3] = {46, 50, 70};
  ImageRgba out = icon;
  for (size_t i = 0; i < out.pixels.size(); i += 4) {
    for (int c = 0; c < 3; ++c) out.pixels[i + c] = kShade[c];
  }
  return out;
}

void Blit(const ImageRgba& from, ImageRgba& to, int left, int top) {
  for (int y = 0; y < from.height; ++y) {
    std::copy_n(&from.pixels[static_cast<size_t>(y) * from.width * 4], static_cast<size_t>(from.width) * 4,
                &to.pixels[(static_cast<size_t>(top + y) * to.width + left) * 4]);
  }
}

// Every gun and its silhouette side on, packed in a grid of equal cells with the atlas index
// the UI reads (sprite rectangles in pixels; `pixelsPerUnit` pixels make one canvas unit).
int RenderGunAtlas(const std::string& atlasPath, int cellWidth, int cellHeight) {
  const std::vector<GunRow> guns = ReadGunRows();
  if (guns.empty()) {
    Log::Error("render_skin_icons: no guns in {}", (Resources::AssetRoot() / "Data/GunData.csv").string());
    return 1;
  }
  Engine engine;
  Window window;
  Renderer* renderer = tools::OpenOffscreenRenderer(engine, window, cellWidth * kSupersample, cellHeight * kSupersample,
                                                    "render_skin_icons");
  if (renderer == nullptr) return 1;
  RenderSettings::SetAmbientLight({0.55f, 0.57f, 0.64f, 1});
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // From the gun's right, a little above and in front: the muzzle points right.
  const Vector3 centre{0.0f, -0.01f, 0.15f};
  cam->transform()->SetPosition(centre + Vector3{1.6f, 0.35f, 0.25f});
  cam->transform()->LookAt(centre);
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 13;
  GameObject* sun = GameObject::Create("Key Light");
  sun->transform()->SetEulerAngles({40, -60, 0});
  auto* light = sun->AddComponent<Light>();
  light->shadows = LightShadows::None;
  light->intensity = 0.9f;

  constexpr int kColumns = 4;
  const int cells = static_cast<int>(guns.size()) * 2;
  ImageRgba atlas;
  atlas.width = kColumns * cellWidth;
  atlas.height = (cells + kColumns - 1) / kColumns * cellHeight;
  atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
  nlohmann::json sprites = nlohmann::json::object();
  int cell = 0;
  auto place = [&](const ImageRgba& image, const std::string& name) {
    const int left = cell % kColumns * cellWidth, top = cell / kColumns * cellHeight;
    Blit(image, atlas, left, top);
    sprites[name] = {{"x", left}, {"y", top}, {"w", cellWidth}, {"h", cellHeight}};
    ++cell;
  };
  for (const GunRow& gun : guns) {
    GameObject* model = Instantiate("SkinGun/" + gun.id, nullptr);
    if (model == nullptr) {
      Log::Error("render_skin_icons: the model of gun {} could not be made", gun.id);
      return 1;
    }
    ImageRgba black, white;
    if (!RenderPair(engine, *renderer, *camera, black, white)) {
      Log::Error("render_skin_icons: could not read the picture back");
      return 1;
    }
    const ImageRgba icon = Matte(black, white, cellWidth, cellHeight);
    place(icon, gun.icon);
    place(Silhouette(icon), gun.silhouette);
    DestroyImmediate(model);
  }
  std::string error;
  const std::filesystem::path png = atlasPath + ".png";
  if (!WritePng(png, atlas, &error)) {
    Log::Error("render_skin_icons: {}", error);
    return 1;
  }
  const std::string resource = "UI/" + std::filesystem::path(atlasPath).filename().string();
  const nlohmann::json index = {{"image", resource}, {"width", atlas.width}, {"height", atlas.height},
                                {"pixelsPerUnit", 1.5}, {"sprites", sprites}};
  std::ofstream(atlasPath + ".json") << index.dump(1) << "\n";
  fmt::print("wrote {} and {}.json ({} sprites)\n", png.string(), atlasPath, cell);
  renderer->Shutdown();
  return 0;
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
  bool guns = false;
  std::string atlasPath = "assets/UI/MainAtlas";
  app.add_flag("--guns", guns, "Render the gun skins into a sprite atlas instead");
  app.add_option("--atlas", atlasPath, "The gun atlas, without extension (.png and .json are written)");
  CLI11_PARSE(app, argc, argv);
  Resources::SetAssetRoot(assets.empty() ? Resources::FindAssetRoot(argv[0]) : std::filesystem::path(assets));
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (guns) return RenderGunAtlas(atlasPath, 240, 150);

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
    icons.push_back(Matte(black, white, size, size));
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
