// Renders meshes or prefabs in a row on a floor, lit as in the game, into a PNG: a quick
// look at a model or an effect without playing a level. With --ui-component or --form it
// renders a UI package component or a menu form template on a canvas instead, so a
// designer sees a screen without playing to it.
//   SDL_VIDEODRIVER=offscreen build/render_preview --mesh Mesh/Bomb --prefab Item/Bomb --out bomb.png
//   build/render_preview --ui-package UI/Sample --ui-component SampleScreen --out sample.png
//   build/render_preview --form UI_New/MainMenuForm --size 1080 --height 1920 --out menu.png
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "tools/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_package.h"

using namespace engine;

// Turns command-line options into one PNG: it parses them, opens a hidden renderer, builds a
// scene, steps the engine and reads the last frame back. Either a UI canvas or a lit floor
// supplies the surroundings and the one main camera. The row of meshes and prefabs is centred on x
// = 0, and the camera distance follows from its length. Objects must exist before the frame loop,
// and the pixels must be read before the renderer shuts down. A failure along the way returns 1.
int main(int argc, char** argv) {
  CLI::App app{"Renders meshes and prefabs into a PNG"};
  std::vector<std::string> meshes, prefabs;
  std::string out = "preview.png", assets;
  int width = 720, height = 720, frames = 1;
  float spacing = 2.5f;
  bool play = false;
  std::string shadows = "soft";
  std::string uiPackage = "UI/Sample", uiComponent, form;
  int uiHeight = 0;
  app.add_option("--mesh", meshes, "Mesh path (Mesh/Name or Primitive/Name); repeatable");
  app.add_option("--prefab", prefabs, "Prefab path (Item/Bomb); repeatable");
  app.add_option("--out", out, "PNG to write");
  app.add_option("--assets", assets, "Asset folder");
  // Sets the width alone; the height is worked out after parsing, once it is known whether a UI is
  // shown.
  app.add_option("--size", width, "Picture width and height in pixels");
  app.add_option("--frames", frames, "Frames to run first (effects that play on awake)");
  app.add_option("--spacing", spacing, "Distance between the shown things");
  app.add_flag("--play", play, "Play the particle effects of the prefabs first");
  app.add_option("--shadows", shadows, "none, hard or soft")->check(CLI::IsMember({"none", "hard", "soft"}));
  app.add_option("--ui-package", uiPackage, "UI package of --ui-component");
  app.add_option("--ui-component", uiComponent, "Render this component of the UI package on a canvas");
  app.add_option("--form", form, "Render this menu form template (a prefab) on a canvas");
  app.add_option("--height", uiHeight, "Picture height for UI (default: portrait, 16:9 of the width)");
  CLI11_PARSE(app, argc, argv);
  const bool ui = !uiComponent.empty() || !form.empty();
  // A 3D picture is square. For UI, a height of zero or less means portrait: the default width of
  // 720 gives 720 * 16 / 9 = 1280, multiplied first so integer division loses less.
  height = ui ? (uiHeight > 0 ? uiHeight : width * 16 / 9) : width;
  Resources::SetAssetRoot(assets.empty() ? Resources::FindAssetRoot(argv[0]) : std::filesystem::path(assets));
  // Must come before the window opens, which is when SDL picks its driver. A driver already set in
  // the environment is kept.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  Engine engine;
  Window window;
  Renderer* renderer = tools::OpenOffscreenRenderer(engine, window, width, height, "render_preview");
  // The helper has already logged the reason, so nothing more is printed.
  if (renderer == nullptr) return 1;
  std::string error;

  if (ui) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.12f, 0.2f, 1};
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* shown = nullptr;
    // When both are given, the component wins over the form.
    if (!uiComponent.empty()) {
      const UiPackage* package = UiPackage::Load(uiPackage);
      shown = package != nullptr ? package->Create(uiComponent, canvasObject) : nullptr;
    } else {
      shown = Instantiate(form, canvasObject);
    }
    if (shown == nullptr) {
      Log::Error("render_preview: {} could not be made", uiComponent.empty() ? form : uiPackage + ":" + uiComponent);
      return 1;
    }
    if (auto* rt = shown->GetComponent<RectTransform>()) rt->Stretch();  // as a page or form is shown
  }

  size_t count = meshes.size() + prefabs.size();
  // Gaps, not things, make up the length: three at 2.5 apart span 5. The check for zero matters
  // because count is unsigned and count - 1 would wrap to a huge number.
  float rowWidth = spacing * static_cast<float>(count > 0 ? count - 1 : 0);
  RenderSettings::SetAmbientLight({0.45f, 0.47f, 0.55f, 1});
  if (!ui) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // A longer row pushes the camera back: a span of 5 gives 10.5, while a single thing gives 3
    // and is held at the minimum of 5.
    float distance = std::max(5.0f, rowWidth * 1.5f + 3.0f);
    cam->transform()->SetPosition({0, distance * 0.6f, -distance});
    cam->transform()->LookAt({0, 0.7f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    // The option check admits just three words, so the last branch can only mean "soft".
    light->shadows = shadows == "none" ? LightShadows::None : shadows == "hard" ? LightShadows::Hard : LightShadows::Soft;
    light->intensity = 0.75f;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetLocalScale({4, 1, 4});
    floor->AddComponent<MeshFilter>()->mesh = "Primitive/Plane";
    floor->AddComponent<MeshRenderer>()->material.color = {0.93f, 0.88f, 0.78f, 1};
  }

  float x = -rowWidth * 0.5f;
  for (const std::string& mesh : meshes) {
    GameObject* go = GameObject::Create(mesh);
    // Stand it on the floor, whatever its origin.
    const MeshData* data = MeshLibrary::Shared().Get(mesh);
    // With a lowest point of -0.5 the object is raised by 0.5; a mesh without data stays at height
    // 0.
    go->transform()->SetPosition({x, data ? -data->boundsMin.y : 0.0f, 0});
    go->AddComponent<MeshFilter>()->mesh = mesh;
    go->AddComponent<MeshRenderer>()->material.color = {0.9f, 0.35f, 0.25f, 1};
    x += spacing;
  }
  for (const std::string& prefab : prefabs) {
    GameObject* go = Instantiate(prefab, nullptr);
    if (go == nullptr) {
      Log::Error("render_preview: prefab {} could not be made", prefab);
      return 1;
    }
    // Keeps the prefab's own height and lifts it by one unit; x and z are overwritten to place it
    // in the row.
    go->transform()->SetPosition({x, go->transform()->position().y + 1.0f, 0});
    if (play)
      if (auto* effect = go->GetComponent<ParticleSystem>()) effect->Play();
    x += spacing;
  }
  // At least one frame runs even for zero or a negative count, since the picture comes from it.
  // Each is a fixed 1/60 s step, so 30 frames advance effects by half a second whatever the
  // machine's speed.
  for (int i = 0; i < std::max(frames, 1); ++i) engine.Frame(1.0f / 60);
  ImageRgba image;
  if (!renderer->ReadPixels(image) || !WritePng(out, image, &error)) {
    Log::Error("render_preview: {}", error);
    return 1;
  }
  fmt::print("wrote {} ({} draw calls)\n", out, renderer->stats().drawCalls);
  // Done while the window is still open: locals are destroyed in reverse order, so the window
  // would go before the engine that owns the renderer.
  renderer->Shutdown();
  return 0;
}
