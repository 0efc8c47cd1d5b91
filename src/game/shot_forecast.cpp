#include "game/shot_forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "shooting/bullet_ctl.h"
#include "shooting/player_ctl.h"
#include "shooting/math_util.h"

namespace ricochet {
namespace {

using engine::Vector3;

// Fixed steps added to a bullet's remaining life: the time read between frames runs a
// little ahead of the fixed steps', and a step more only makes the forecast warier.
constexpr int kExtraSteps = 3;
// The shooter a bullet flies through may be met this close beside a leg of its path: it
// turns and creeps where it stands.
constexpr float kShooterGraze = kShotGrazeMargin;
constexpr int kSideHits = 32;

// How many times a forecast may fork at the shooter before it gives up and counts the
// bullet as one that may still matter.
constexpr int kShooterForks = 16;

// The shooter a bullet flies through, outside SURVIVAL (BulletCtl::UpdateBulletAct): met,
// it only makes the bullet skip the rest of that step. Its colliders' boxes, grown by the
// graze margin, hold every step on which it may yet be met.
struct Shooter {
  const ObjRoot* root = nullptr;
  std::vector<MoverSweep> near;
};

void FindShooter(const BulletCtl& bullet, Shooter& shooter) {
  shooter.root = nullptr;
  shooter.near.clear();
  const auto* game = dynamic_cast<const GameManager*>(bullet.gameManager());
  if (game == nullptr || game->gameType() == GAME_TYPE::SURVIVAL) return;
  const PlayerCtl* player = game->player();
  if (player == nullptr || !player->gameObject()->activeInHierarchy()) return;
  static thread_local std::vector<engine::Collider*> colliders;
  colliders.clear();
  player->gameObject()->GetComponentsInChildren(colliders);
  for (const engine::Collider* collider : colliders) {
    MoverSweep sweep;
    sweep.box = collider->bounds();
    sweep.box.min -= Vector3(kShooterGraze);
    sweep.box.max += Vector3(kShooterGraze);
    shooter.near.push_back(sweep);
  }
  shooter.root = player;
}

bool IsShooter(const Shooter& shooter, const engine::RaycastHit& hit) {
  return shooter.root != nullptr && ObjRoot::RootObjOf(hit.collider) == shooter.root;
}

// Whether anything but a wall (or the shooter the bullet flies through, or `besides`)
// lies beside the leg, within `graze` either side.
bool GrazesAnything(const Vector3& from, const Vector3& to, uint32_t layers, const Shooter& shooter, float graze,
                    const ObjRoot* besides) {
  static thread_local engine::RaycastHit hits[kSideHits];
  const Vector3 leg = to - from;
  const float length = glm::length(leg);
  if (length <= 0.0f) return false;
  const Vector3 dir = leg / length;
  const Vector3 side = engine::Normalized(Vector3(dir.z, 0.0f, -dir.x)) * graze;
  for (const Vector3& offset : {side, -side, Vector3(0.0f, graze, 0.0f), Vector3(0.0f, -graze, 0.0f)}) {
    const int count = engine::Physics::RaycastNonAlloc(from + offset, dir, hits, kSideHits, length, layers);
    if (count >= kSideHits) return true;
    for (int i = 0; i < count; ++i) {
      if (IsShooter(shooter, hits[i])) continue;
      const ObjRoot* obj = ObjRoot::RootObjOf(hits[i].collider);
      if (obj != nullptr && obj == besides) continue;
      if (obj == nullptr || obj->objType != ObjType::Wall) return true;
    }
  }
  return false;
}

// The closest hit of the ray but the shooter's; false when there is none. `crowded` is set
// when the ray meets more than can be told apart.
bool ClosestBesides(const Shooter& shooter, const Vector3& origin, const Vector3& dir, float length, uint32_t layers,
                    engine::RaycastHit& closest, bool& crowded) {
  static thread_local engine::RaycastHit hits[kSideHits];
  const int count = engine::Physics::RaycastNonAlloc(origin, dir, hits, kSideHits, length, layers);
  crowded = count >= kSideHits;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    if (IsShooter(shooter, hits[i]) || (found && hits[i].distance >= closest.distance)) continue;
    closest = hits[i];
    found = true;
  }
  return found;
}

// Where the bullet is between two of its steps, as BulletCtl keeps it.
struct Flight {
  Vector3 position;
  Vector3 dir;
  Vector3 legFrom;  // where the leg it flies began (its last bounce, or where it stood)
  float preLength;
  int noHitCount;
  int bounces;
};

// The bullet's own steps played ahead on the level as it stands, ray for ray as the
// bullet casts them (BulletCtl::UpdateBulletAct), for as long as they meet nothing or
// walls only. A step that may meet the shooter forks: flown through it, and missing it.
class FlightAhead {
 public:
  FlightAhead(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, const Shooter& shooter, int steps, float graze)
      : bullet_(bullet), reach_(reach), shooter_(shooter), steps_(steps), graze_(graze),
        remainDis_(bullet.bulletSpeed * engine::Time::fixedDeltaTime()) {}

  // What the ray of the step From returned met, when that is why it returned.
  struct Met {
    const ObjRoot* obj = nullptr;
    int step = -1;
    Vector3 origin{0.0f};
    Vector3 dir{0.0f};
    float length = 0.0f;
    Vector3 legFrom{0.0f};
    Vector3 point{0.0f};
  };

  int From(Flight f, int step) {
    met_ = {};
    for (; step < steps_; ++step) {
      const Vector3 origin = f.position - f.dir * f.preLength;
      const float length = remainDis_ + f.preLength;
      engine::RaycastHit hit;
      bool found = engine::Physics::Raycast(origin, f.dir, hit, length, bullet_.bulletHitLayer);
      if (MayMeetShooter(origin, f.dir, length)) {
        if (++forks_ > kShooterForks) return step;
        // Met, the shooter takes the bullet the whole step on without a look at what lies behind it.
        Flight through = f;
        through.noHitCount = 0;
        through.preLength = 0.0f;
        through.position = f.position + f.dir * remainDis_;
        if (!Explored(through, step + 1)) {
          const int met = From(through, step + 1);
          if (met >= 0) return met;
        }
        met_ = {};
        // Missed, the step goes on to whatever else the ray meets.
        if (found && IsShooter(shooter_, hit)) {
          bool crowded = false;
          found = ClosestBesides(shooter_, origin, f.dir, length, bullet_.bulletHitLayer, hit, crowded);
          if (crowded) return step;
        }
      }
      if (!found) {
        f.noHitCount += 1;
        f.preLength = remainDis_ * static_cast<float>(std::min(f.noHitCount, 2));
        f.position = f.position + f.dir * remainDis_;
        continue;
      }
      f.noHitCount = 0;
      const ObjRoot* obj = ObjRoot::RootObjOf(hit.collider);
      if (obj == nullptr || obj->objType != ObjType::Wall) {
        met_ = {obj, step, origin, f.dir, length, f.legFrom, hit.point};
        return step;
      }
      // A wall met behind the bullet is passed by: the step ends where it began.
      const bool stale = hit.distance >= std::numeric_limits<float>::min() && hit.distance - f.preLength < 0.0f;
      f.preLength = 0.0f;
      if (stale) continue;
      if (LegMatters(f.legFrom, hit.point)) return step;
      if (++f.bounces >= bullet_.collideTimes) return -1;
      f.dir = MathUtil::XZReflect(f.dir, hit.normal);
      f.position = hit.point;
      f.legFrom = f.position;
    }
    return LegMatters(f.legFrom, f.position + f.dir * remainDis_) ? steps_ : -1;
  }

 private:
  // Whether the step's ray, or one beside it within the graze margin, may meet the
  // shooter: only steps that pass its boxes are looked at closely.
  bool MayMeetShooter(const Vector3& origin, const Vector3& dir, float length) const {
    const auto passes = [&](const MoverSweep& near) { return SegmentMeets(origin, dir, length, near); };
    if (std::none_of(shooter_.near.begin(), shooter_.near.end(), passes)) return false;
    static thread_local engine::RaycastHit hits[kSideHits];
    const Vector3 side = engine::Normalized(Vector3(dir.z, 0.0f, -dir.x)) * kShooterGraze;
    const Vector3 up(0.0f, kShooterGraze, 0.0f);
    for (const Vector3& offset : {Vector3(0.0f), side, -side, up, -up}) {
      const int count = engine::Physics::RaycastNonAlloc(origin + offset, dir, hits, kSideHits, length, bullet_.bulletHitLayer);
      if (count >= kSideHits) return true;
      for (int i = 0; i < count; ++i) {
        if (IsShooter(shooter_, hits[i])) return true;
      }
    }
    return false;
  }

  // Whether the flight from `f` at `step` has been played ahead already (it met nothing):
  // the forks of neighbouring steps come out where one another's do.
  bool Explored(const Flight& f, int step) {
    const auto same = [&](const Start& e) {
      return e.step == step && e.flight.position == f.position && e.flight.dir == f.dir && e.flight.legFrom == f.legFrom &&
             e.flight.preLength == f.preLength && e.flight.noHitCount == f.noHitCount && e.flight.bounces == f.bounces;
    };
    if (std::any_of(explored_.begin(), explored_.end(), same)) return true;
    explored_.push_back({f, step});
    return false;
  }

  bool LegMatters(const Vector3& from, const Vector3& to) const { return LegMeetsOther(from, to, nullptr); }

 public:
  // The meet the flight was returned for (From's last answer), and whether the flight
  // forked at the shooter on its way.
  const Met& met() const { return met_; }
  bool forked() const { return forks_ > 0; }

  // Whether the path from `from` to `to` crosses any of the reach or passes anything but
  // walls and `besides` closely.
  bool LegMeetsOther(const Vector3& from, const Vector3& to, const ObjRoot* besides) const {
    const float length = glm::length(to - from);
    const auto meets = [&](const MoverSweep& sweep) { return SegmentMeets(from, (to - from) / length, length, sweep); };
    return (length > 0.0f && std::any_of(reach_.begin(), reach_.end(), meets)) ||
           GrazesAnything(from, to, bullet_.bulletHitLayer, shooter_, graze_, besides);
  }

 private:
  const BulletCtl& bullet_;
  const std::vector<MoverSweep>& reach_;
  const Shooter& shooter_;
  const int steps_;
  const float graze_;
  const float remainDis_;
  int forks_ = 0;
  Met met_;
  struct Start {
    Flight flight;
    int step;
  };
  std::vector<Start> explored_;
};

}  // namespace

int StepsUntilShotMatters(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, float graze) {
  const float dt = engine::Time::fixedDeltaTime();
  const float lifeLeft = bullet.liveTime - (engine::Time::time() - bullet.beginTime);
  const int steps = std::max(0, static_cast<int>(std::ceil(lifeLeft / dt))) + kExtraSteps;
  static thread_local Shooter shooter;
  FindShooter(bullet, shooter);
  const Vector3 position = bullet.transform()->position();
  const Flight flight{position, bullet.curDir, position - bullet.curDir * bullet.lastLength, bullet.lastLength,
                      bullet.noHitCount, bullet.collideT};
  return FlightAhead(bullet, reach, shooter, steps, graze).From(flight, 0);
}

CertainHit CertainFirstHit(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, float graze) {
  // Only steps the bullet surely lives through: its life is read between frames, and
  // the step in which it runs out still casts its ray.
  const float dt = engine::Time::fixedDeltaTime();
  const float lifeLeft = bullet.liveTime - (engine::Time::time() - bullet.beginTime);
  const int steps = static_cast<int>(std::floor(lifeLeft / dt)) - 1;
  if (steps <= 0) return {};
  static thread_local Shooter shooter;
  FindShooter(bullet, shooter);
  const Vector3 position = bullet.transform()->position();
  const Flight flight{position, bullet.curDir, position - bullet.curDir * bullet.lastLength, bullet.lastLength,
                      bullet.noHitCount, bullet.collideT};
  FlightAhead ahead(bullet, reach, shooter, steps, graze);
  CertainHit answer;
  answer.step = ahead.From(flight, 0);
  const FlightAhead::Met met = ahead.met();
  if (answer.step < 0 || met.obj == nullptr || met.step != answer.step || ahead.forked()) return answer;
  // The way there passes nothing else, nor any place a moving thing may be.
  if (ahead.LegMeetsOther(met.legFrom, met.point, met.obj)) return answer;
  // The rays beside the step's, `graze` aside, meet it first too: a body lying "still"
  // may creep by a little before the bullet comes, and is met all the same.
  static thread_local engine::RaycastHit hits[kSideHits];
  const Vector3 side = engine::Normalized(Vector3(met.dir.z, 0.0f, -met.dir.x)) * graze;
  const Vector3 up(0.0f, graze, 0.0f);
  for (const Vector3& offset : {side, -side, up, -up}) {
    const int count =
        engine::Physics::RaycastNonAlloc(met.origin + offset, met.dir, hits, kSideHits, met.length, bullet.bulletHitLayer);
    if (count >= kSideHits) return answer;
    const engine::RaycastHit* first = nullptr;
    for (int i = 0; i < count; ++i) {
      if (!IsShooter(shooter, hits[i]) && (first == nullptr || hits[i].distance < first->distance)) first = &hits[i];
    }
    if (first == nullptr || ObjRoot::RootObjOf(first->collider) != met.obj) return answer;
  }
  answer.target = met.obj;
  return answer;
}

bool ShotForecasts::MayStillMatter(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, int64_t step,
                                   float graze) {
  const engine::ObjectId id = bullet.Id();
  auto known = std::find_if(known_.begin(), known_.end(), [&](const Known& k) { return k.bullet == id; });
  if (known != known_.end() && step < known->until) return true;
  const int steps = StepsUntilShotMatters(bullet, reach, graze);
  if (steps < 0) {
    if (known != known_.end()) known_.erase(known);
    return false;
  }
  // Met at the forecast's step `steps` at the earliest: the physics step after that many.
  const int64_t until = step + steps + 1;
  if (known != known_.end()) {
    known->until = until;
  } else {
    known_.push_back({id, until});
  }
  return true;
}

}  // namespace ricochet
