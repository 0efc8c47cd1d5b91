/*
 * Plays a script without a window while recording its paths, enters the level afresh, and renders
 * one orthographic picture of it from above with the recorded paths as line marks. ShotPaths
 * carries the data between the two halves: the headless run fills it, then LevelFrame uses it to
 * size the picture and DrawMarks to draw. The picture's size must be known before the window loop
 * is set up, so the frame is measured first, while the camera and marks are made in the loop's
 * start callback.
 */
#include "app/picture_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/play_command.h"
#include "app/shot_paths.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "ui/ui_manger.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_registry.h"
#include "engine/render/window_loop.h"
#include "game/game_bootstrap.h"
#include "defs/game_define.h"
#include "game/headless_play.h"
#include "objects/enemy_ctl.h"
#include "progress/progress_services.h"
#include "shooting/player_boom_ctl.h"
#include "shooting/player_ctl.h"
#include "visuals/arena_look.h"

namespace ricochet {

void AddPictureOptions(CLI::App& app, PictureOptions& options) {
  app.add_option("--mode", options.mode, "classic|boom|rescue|survival");
  app.add_option("--level", options.level, "Level number (1-based)");
  app.add_option("--levels", options.levels, "Level file to draw instead of the packaged one");
  app.add_option("--script", options.script, "File of scripted actions to draw");
  app.add_option("--do", options.actions, "Scripted actions to draw, separated by ';'");
  app.add_option("--out", options.out, "The PNG to write")->required();
  app.add_option("--width", options.width, "Width in pixels (the height follows the level)")
      ->check(CLI::Range(256, 4096));
}

namespace {

using engine::Color;
using engine::Vector3;

// Marks float above everything in the level; seen straight from above, height only
// decides what covers what.
constexpr float kMarkHeight = 6.0f;
// The camera must stay above kMarkHeight, or the marks would lie behind it and vanish from the
// picture.
constexpr float kCameraHeight = 40.0f;

// Strong colours that read on the pale blue floor and the white wall tops.
constexpr std::array<Color, 4> kShotColors{Color{1.0f, 0.6f, 0.0f, 1.0f}, Color{0.9f, 0.05f, 0.75f, 1.0f},
                                           Color{0.45f, 0.2f, 0.95f, 1.0f}, Color{0.0f, 0.45f, 0.55f, 1.0f}};
constexpr Color kBounceColor{0.1f, 0.1f, 0.15f, 1.0f};
constexpr Color kBlastColor{0.95f, 0.3f, 0.0f, 1.0f};
constexpr Color kKillColor{0.9f, 0.0f, 0.0f, 1.0f};
constexpr Color kEnemyColor{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color kHostageColor{0.1f, 0.75f, 0.2f, 1.0f};
constexpr Color kShooterColor{0.1f, 0.25f, 0.8f, 1.0f};
constexpr Color kPaneColor{0.0f, 0.55f, 0.85f, 1.0f};
constexpr Color kPropColor{0.2f, 0.2f, 0.28f, 1.0f};

// Drops the point's own height, so a thrown arc is drawn as its track over the floor.
Vector3 Raised(const Vector3& p) { return {p.x, kMarkHeight, p.z}; }

// The marks drawn over the level, each a line of its own.
class Marks {
 public:
  void Line(const std::vector<Vector3>& points, float width, const Color& color) {
    // A path with no points or a single one has no length to draw, so no object is made for it.
    if (points.size() < 2) return;
    engine::GameObject* object = engine::GameObject::Create("PictureMark");
    auto* line = object->AddComponent<engine::LineRenderer>();
    // The component's own starting points, if it has some, must not become part of the mark.
    line->positions.clear();
    for (const Vector3& p : points) line->positions.push_back(Raised(p));
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = color;
  }

  void Ring(const Vector3& centre, float radius, float width, const Color& color) {
    constexpr int kSegments = 48;
    std::vector<Vector3> points;
    // The loop runs to kSegments inclusive, giving 49 points: the last falls on the first and
    // closes the ring. With < there would be a gap of one segment.
    for (int i = 0; i <= kSegments; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSegments;
      points.push_back({centre.x + radius * std::cos(a), 0.0f, centre.z + radius * std::sin(a)});
    }
    Line(points, width, color);
  }

  void Cross(const Vector3& centre, float size, float width, const Color& color) {
    Line({centre + Vector3(-size, 0, -size), centre + Vector3(size, 0, size)}, width, color);
    Line({centre + Vector3(-size, 0, size), centre + Vector3(size, 0, -size)}, width, color);
  }
};

// A rectangle on the XZ plane that grows to hold each point added. While `empty` is set the four
// limits mean nothing; the first point replaces them, since otherwise the origin would count as
// part of it and a level spanning x 20 to 30 would get a minX of 0.
struct Frame {
  float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
  bool empty = true;
  void Add(float x, float z) {
    if (empty) {
      minX = maxX = x;
      minZ = maxZ = z;
      empty = false;
      return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
  }
};

// The level's extent from above: its visible objects but the floor and the scenery too
// large to be part of the play, and the marks, but a shot that leaves the level widens it
// by `kOutside` at most.
Frame LevelFrame(const ShotPaths& paths) {
  constexpr float kOutside = 1.5f;
  Frame frame;
  for (engine::MeshRenderer* renderer : engine::RenderRegistry<engine::MeshRenderer>::All()) {
    engine::GameObject* object = renderer->gameObject();
    if (!object->activeInHierarchy() || object->layer() == GameDefine::LAYER_FLOOR_num ||
        object->layer() == GameDefine::LAYER_TOUCH_LAYER_num) {
      continue;
    }
    // The arena's scenery stands around the level, not in it.
    if (object->transform()->root()->gameObject()->GetComponent<ArenaLook>() != nullptr) continue;
    const Vector3 p = renderer->transform()->position();
    // Half the world scale is taken as the object's half size, which fits a mesh one unit wide;
    // rotation is not considered.
    const Vector3 half = renderer->transform()->lossyScale() * 0.5f;
    // Being more than 30 units long on either axis is enough to be left out, as one such object
    // would shrink the rest of the picture.
    if (half.x > 15.0f || half.z > 15.0f) continue;
    frame.Add(p.x - half.x, p.z - half.z);
    frame.Add(p.x + half.x, p.z + half.z);
  }
  // The limits for stray points come from this copy, not from the growing frame. Clamping against
  // `frame` itself would let every far point push the edge out by another kOutside.
  const Frame objects = frame;
  for (const Vector3& p : paths.AllPoints()) {
    if (objects.empty) {
      frame.Add(p.x, p.z);
    } else {
      // With objects.maxX at 5, a bullet that flew to x = 40 counts as 6.5, and so does the next
      // one at x = 8. The mark keeps its real points, so its line runs off the edge of the
      // picture.
      frame.Add(std::clamp(p.x, objects.minX - kOutside, objects.maxX + kOutside),
                std::clamp(p.z, objects.minZ - kOutside, objects.maxZ + kOutside));
    }
  }
  return frame;
}

void DrawMarks(const ShotPaths& paths, GameManager& game) {
  Marks marks;
  // What stands in the level, under the paths.
  for (EnemyCtl* enemy : game.enemyPool().EnableList()) {
    if (enemy == nullptr || !enemy->gameObject()->activeInHierarchy()) continue;
    marks.Ring(enemy->transform()->position(), 0.6f, 0.07f, enemy->isHostage ? kHostageColor : kEnemyColor);
  }
  engine::Transform* shooter = nullptr;
  if (game.player() != nullptr && game.player()->gameObject()->activeInHierarchy()) shooter = game.player()->transform();
  // Looked at after the ordinary player, so the boom player gets the ring if both are active. With
  // neither active no shooter is marked.
  if (game.playerBoom() != nullptr && game.playerBoom()->gameObject()->activeInHierarchy()) shooter = game.playerBoom()->transform();
  if (shooter != nullptr) marks.Ring(shooter->position(), 0.6f, 0.07f, kShooterColor);

  for (const PropTrack* track : paths.MovedProps(0.3f)) {
    marks.Line(track->points, 0.05f, kPropColor);
    marks.Ring(track->points.back(), 0.18f, 0.05f, kPropColor);
  }
  for (const BlastMark& blast : paths.blasts) {
    marks.Ring(blast.centre, blast.radius, 0.06f, kBlastColor);
    marks.Ring(blast.centre, 0.25f, 0.1f, kBlastColor);
    for (const Vector3& reached : blast.reached) marks.Line({blast.centre, reached}, 0.03f, kBlastColor);
  }
  int shotIndex = 0;
  for (const ShotPath& shot : paths.shots) {
    // Throws and bullets share one list and so one turn of colours; the fifth entry has index 4, 4
    // % 4 = 0, and is orange again.
    const Color color = kShotColors[static_cast<size_t>(shotIndex++) % kShotColors.size()];
    marks.Line(shot.points, shot.thrown ? 0.12f : 0.1f, color);
    if (!shot.points.empty()) marks.Ring(shot.points.front(), 0.15f, 0.06f, color);
    for (const Vector3& bounce : shot.bounces) marks.Ring(bounce, 0.2f, 0.06f, kBounceColor);
    // `landing` is optional: without one the path simply ends, with no ring.
    if (shot.landing) marks.Ring(*shot.landing, 0.25f, 0.08f, color);
  }
  for (const Vector3& pane : paths.panes) marks.Cross(pane, 0.2f, 0.05f, kPaneColor);
  for (const KillMark& kill : paths.kills) marks.Cross(kill.position, 0.45f, 0.1f, kKillColor);
}

// A camera straight above the frame, +Z up the picture and +X to the right; the others
// are switched off.
void LookFromAbove(const Frame& frame, int width, int height) {
  // Loops over a copy of the camera list, so the loop stays valid even if switching a camera off
  // changes the list itself.
  for (engine::Camera* camera : std::vector<engine::Camera*>(engine::Camera::allCameras())) camera->SetEnabled(false);
  engine::GameObject* object = engine::GameObject::Create("PictureCamera");
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographic = true;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float halfX = (frame.maxX - frame.minX) * 0.5f;
  const float halfZ = (frame.maxZ - frame.minZ) * 0.5f;
  // The orthographic size is half the height seen, so the half width is divided by the aspect to
  // compare the two. For a frame 10 wide and 40 high in a 720 x 1440 picture, the aspect is 0.5,
  // halfX / aspect is 10 and halfZ is 20; 20 wins, and the spare room falls at the sides.
  camera->orthographicSize = std::max(halfZ, halfX / aspect);
  camera->SetAspect(aspect);
  camera->nearClipPlane = 1.0f;
  // From a height of 40 the view reaches down to y = -10, so floors and pits a little below zero
  // are still drawn.
  camera->farClipPlane = kCameraHeight + 10.0f;
  camera->backgroundColor = Color{0.08f, 0.1f, 0.14f, 1.0f};
  camera->depth = 100.0f;
  object->transform()->SetPosition({(frame.minX + frame.maxX) * 0.5f, kCameraHeight, (frame.minZ + frame.maxZ) * 0.5f});
  object->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
}

}  // namespace

int RunPicture(const PictureOptions& options, const CommonOptions& common) {
  engine::Log::UseStderr();
  std::optional<GAME_TYPE> mode = HeadlessPlay::ParseMode(options.mode);
  // ParseMode knows the mission mode as well, but a picture is refused for it.
  if (!mode || *mode == GAME_TYPE::MISSION) {
    engine::Log::Error("--mode {}: not one of classic, boom, rescue, survival", options.mode);
    return 2;
  }
  // With neither a script nor actions this is an empty script, and the picture shows the level
  // alone.
  std::optional<PlayScript> script = ReadPlayScript(options.script, options.actions);
  if (!script) return 2;

  ShotPaths paths;  // outlives the game, whose module samples into it
  GameBootstrap::Options gameOptions;
  gameOptions.startup.dataDir = ProgressServices::DataDir(common.dataDir);
  gameOptions.startup.levelFile = options.levels;
  GameBootstrap game(gameOptions);
  if (!game.Start()) return 1;
  std::optional<PlayResult> result;
  if (!script->actions.empty()) {
    // Sampling has to begin before the run and end before the level is entered again below, or the
    // fresh level's objects would be sampled into the same paths. StopSampling comes before the
    // result is checked, so a failed run ends it too.
    paths.StartSampling(game.engine(), *game.gameManager());
    std::string error;
    result = HeadlessPlay::Run(game, *mode, options.level, *script, error, 0, &paths);
    paths.StopSampling();
    if (!result) {
      engine::Log::Error("{} level {}: {}", options.mode, options.level, error);
      return 1;
    }
  }
  // The level as it stood before the script, with the marks of what the script did.
  if (!game.EnterLevel(*mode, options.level) || game.gameManager()->curLevelData() == nullptr) {
    engine::Log::Error("{} level {}: there is no such level", options.mode, options.level);
    return 1;
  }
  // Runs one frame of the fresh level before LevelFrame measures its objects.
  game.Frame();
  Frame frame = LevelFrame(paths);
  // With nothing to measure, a fixed area keeps the width above zero for the division below.
  if (frame.empty) frame = Frame{-5.0f, 5.0f, -5.0f, 12.0f, false};
  // Wide enough for the 0.6 ring round an enemy or shooter standing right at the edge.
  constexpr float kMargin = 0.8f;
  frame.minX -= kMargin;
  frame.maxX += kMargin;
  frame.minZ -= kMargin;
  frame.maxZ += kMargin;
  const int width = options.width;
  // Keeps the frame's shape within 1:2 and 2:1. The fallback area with its margin is 11.6 by 18.6,
  // so a width of 720 gives 720 * 18.6 / 11.6, rounded to 1154. A longer level stops at 1440, and
  // LookFromAbove then fits it by its height.
  const int height = std::clamp(static_cast<int>(std::lround(width * (frame.maxZ - frame.minZ) / (frame.maxX - frame.minX))),
                                width / 2, width * 2);

  engine::WindowLoopOptions loop;
  loop.window.width = width;
  loop.window.height = height;
  loop.window.hidden = true;
  loop.window.vsync = false;
  loop.fixedStep = true;
  loop.frames = 2;
  loop.screenshot = options.out;
  // The callback holds references to locals of this function, which is sound because RunWindowLoop
  // returns before they go out of scope.
  loop.onStart = [&](engine::Renderer&) {
    // Seen from above, the sun's shadows only hide the floor.
    engine::QualitySettings::Current().shadows = engine::ShadowQuality::Disable;
    LookFromAbove(frame, width, height);
    DrawMarks(paths, *game.gameManager());
    // A picture of the level alone: the in-game pages stay out of it.
    if (UIManger* pages = UIManger::Instance(); pages != nullptr && pages->root() != nullptr) pages->root()->SetActive(false);
    return true;
  };
  const int code = engine::RunWindowLoop(game.engine(), loop);
  // The result line appears only when the loop succeeded and a script was played; a picture of the
  // level alone prints nothing.
  if (code == 0 && result) std::printf("%s\n", result->ToJson().c_str());
  return code;
}

}  // namespace ricochet
