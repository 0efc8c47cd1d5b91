/*
 * Gathers the geometry of a play from two sources that fill the same lists. Game events open a
 * path, add its impacts and record landings, blasts, kills and panes, while the Sampler module
 * adds positions in between after each fixed step. Both sides find a path by the number that Shot
 * or Throw returned, which the flying object carries as its traceNumber. MovedProps and AllPoints
 * then read the lists and change nothing.
 */
#include "app/shot_paths.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/game_manager.h"
#include "objects/bomb.h"
#include "objects/solid_box.h"
#include "objects/trolley.h"
#include "shooting/bullet_ctl.h"
#include "shooting/moonie_ctl.h"

namespace ricochet {
namespace {

// The kinds a bullet reflects off (the others it passes, breaks or stops at).
bool BulletBouncesOff(std::string_view kind) {
  constexpr std::array<std::string_view, 8> kBouncing{"wall", "mover", "glass", "box", "joint", "trolley", "trigger", "toy"};
  for (std::string_view bouncing : kBouncing) {
    if (kind == bouncing) return true;
  }
  return false;
}

}  // namespace

// After every physics step: where each bullet and projectile in flight now is.
class ShotPaths::Sampler final : public engine::EngineModule {
 public:
  // Keeps references only, so the ShotPaths and the GameManager must live for as long as the
  // engine steps this module.
  Sampler(ShotPaths& paths, GameManager& game) : paths_(paths), game_(game) {}

  void OnFixedStep(float) override {
    // StopSampling leaves the module in the engine; this flag is what silences it.
    if (!paths_.sampling_) return;
    for (BulletCtl* bullet : game_.bulletPool().EnableObjList()) {
      if (bullet != nullptr && bullet->gameObject()->activeInHierarchy()) {
        paths_.Sample(bullet->traceNumber, bullet->transform()->position());
      }
    }
    for (MoonieCtl* moonie : game_.mooniePool().EnableObjList()) {
      // An exploded projectile can still be active in its pool, so the flag is tested as well to
      // end the path there.
      if (moonie != nullptr && moonie->gameObject()->activeInHierarchy() && !moonie->isExploded) {
        paths_.Sample(moonie->traceNumber, moonie->transform()->position());
      }
    }
    SampleProps(game_.solidBoxPool().EnableList());
    SampleProps(game_.trolleyPool().EnableList());
    SampleProps(game_.bombPool().EnableList());
  }

 private:
  template <typename List>
  void SampleProps(const List& props) {
    for (const ObjRoot* prop : props) {
      if (prop != nullptr && prop->gameObject()->activeInHierarchy()) paths_.SampleProp(prop, prop->transform()->position());
    }
  }

  ShotPaths& paths_;
  GameManager& game_;
};

void ShotPaths::StartSampling(engine::Engine& engine, GameManager& game) {
  engine.AddModule(std::make_unique<Sampler>(*this, game));
  sampling_ = true;
}

// Numbers start at 1, so number 3 is shots[2]; 0 or a number past the end gives null, which
// callers skip. The pointer is good only until the next shot is added, as the vector may then
// move.
ShotPath* ShotPaths::Path(int number) {
  if (number < 1 || number > static_cast<int>(shots.size())) return nullptr;
  return &shots[static_cast<size_t>(number - 1)];
}

void ShotPaths::Sample(int number, const engine::Vector3& position) {
  ShotPath* path = Path(number);
  if (path == nullptr) return;
  if (!path->points.empty() && glm::distance(path->points.back(), position) < 1e-4f) return;
  path->points.push_back(position);
}

void ShotPaths::SampleProp(const void* prop, const engine::Vector3& position) {
  // The first sample of a prop becomes points.front(), the place MovedProps measures from, so
  // sampling should begin before the prop is disturbed.
  auto track = std::find_if(props.begin(), props.end(), [prop](const PropTrack& t) { return t.prop == prop; });
  if (track == props.end()) {
    props.push_back(PropTrack{prop, {position}});
    return;
  }
  // The distance is taken from the last point kept, not the last one sampled, so slow motion still
  // adds up: at 0.015 per step the first step is dropped and the second, 0.03 away, is kept.
  if (glm::distance(track->points.back(), position) >= 0.02f) track->points.push_back(position);
}

std::vector<const PropTrack*> ShotPaths::MovedProps(float distance) const {
  std::vector<const PropTrack*> moved;
  for (const PropTrack& track : props) {
    for (const engine::Vector3& p : track.points) {
      // Any point of the track may qualify, so a prop that rolled away and came back still counts
      // as moved. The pointers returned refer into props and end with its next change.
      if (glm::distance(p, track.points.front()) > distance) {
        moved.push_back(&track);
        break;
      }
    }
  }
  return moved;
}

std::vector<engine::Vector3> ShotPaths::AllPoints() const {
  std::vector<engine::Vector3> points;
  // Bounces need no pass of their own: Hit sends the same point through Sample first, so the path
  // already holds it or one within 0.0001 of it.
  for (const ShotPath& path : shots) points.insert(points.end(), path.points.begin(), path.points.end());
  for (const BlastMark& blast : blasts) {
    points.push_back(blast.centre);
    points.insert(points.end(), blast.reached.begin(), blast.reached.end());
  }
  for (const KillMark& kill : kills) points.push_back(kill.position);
  points.insert(points.end(), panes.begin(), panes.end());
  return points;
}

// The new size of the list is the shot's number. Throws share the count, so a shot, a throw and a
// shot are 1, 2 and 3.
int ShotPaths::Shot(const engine::Vector3& origin, const engine::Vector3&, int) {
  shots.push_back(ShotPath{false, {origin}, {}, std::nullopt});
  return static_cast<int>(shots.size());
}

void ShotPaths::Hit(int shot, std::string_view kind, std::string_view, const engine::Vector3& point,
                    const engine::Vector3&, int) {
  ShotPath* path = Path(shot);
  if (path == nullptr) return;
  // The impact joins the path whatever was hit, so corners between two physics steps are not cut
  // off; the kind decides only whether it is also a bounce.
  Sample(shot, point);
  if (BulletBouncesOff(kind)) path->bounces.push_back(point);
}

int ShotPaths::Throw(const engine::Vector3& origin, const engine::Vector3&, int) {
  shots.push_back(ShotPath{true, {origin}, {}, std::nullopt});
  return static_cast<int>(shots.size());
}

void ShotPaths::Land(int throwNumber, std::string_view, std::string_view, const engine::Vector3& point) {
  if (ShotPath* path = Path(throwNumber)) path->landing = point;
}

void ShotPaths::Blast(const engine::Vector3& centre, float radius, std::span<const BlastReach> reached) {
  BlastMark mark{centre, radius, {}};
  for (const BlastReach& r : reached) mark.reached.push_back(r.position);
  blasts.push_back(std::move(mark));
}

void ShotPaths::Kill(std::string_view victim, std::string_view, const engine::Vector3& position) {
  kills.push_back(KillMark{std::string(victim), position});
}

void ShotPaths::Glass(std::string_view, const engine::Vector3& position) { panes.push_back(position); }

}  // namespace ricochet
