#include "game/shot_forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "shooting/bullet_ctl.h"
#include "shooting/math_util.h"

namespace ricochet {
namespace {

using engine::Vector3;

// Fixed steps added to a bullet's remaining life: the time read between frames runs a
// little ahead of the fixed steps', and a step more only makes the forecast warier.
constexpr int kExtraSteps = 3;
// Anything but a wall this close beside a leg of the path may yet be grazed: a body lying
// "still" may creep by a little before the bullet comes by.
constexpr float kGrazeMargin = 0.05f;
constexpr int kSideHits = 32;

// Whether anything but a wall lies beside the leg, within the graze margin either side.
bool GrazesAnything(const Vector3& from, const Vector3& to, uint32_t layers) {
  static thread_local engine::RaycastHit hits[kSideHits];
  const Vector3 leg = to - from;
  const float length = glm::length(leg);
  if (length <= 0.0f) return false;
  const Vector3 dir = leg / length;
  const Vector3 side = engine::Normalized(Vector3(dir.z, 0.0f, -dir.x)) * kGrazeMargin;
  for (const Vector3& offset : {side, -side, Vector3(0.0f, kGrazeMargin, 0.0f), Vector3(0.0f, -kGrazeMargin, 0.0f)}) {
    const int count = engine::Physics::RaycastNonAlloc(from + offset, dir, hits, kSideHits, length, layers);
    if (count >= kSideHits) return true;
    for (int i = 0; i < count; ++i) {
      const ObjRoot* obj = ObjRoot::RootObjOf(hits[i].collider);
      if (obj == nullptr || obj->objType != ObjType::Wall) return true;
    }
  }
  return false;
}


}  // namespace

int StepsUntilShotMatters(const BulletCtl& bullet, const std::vector<MoverSweep>& reach) {
  // The bullet's own steps played ahead on the level as it stands, ray for ray as the
  // bullet casts them (BulletCtl::UpdateBulletAct), for as long as they meet nothing
  // or walls only.
  const float dt = engine::Time::fixedDeltaTime();
  const float lifeLeft = bullet.liveTime - (engine::Time::time() - bullet.beginTime);
  const int steps = std::max(0, static_cast<int>(std::ceil(lifeLeft / dt))) + kExtraSteps;
  const float remainDis = bullet.bulletSpeed * dt;
  Vector3 position = bullet.transform()->position();
  Vector3 dir = bullet.curDir;
  float preLength = bullet.lastLength;
  int noHitCount = bullet.noHitCount;
  int bounces = bullet.collideT;
  Vector3 legFrom = position - dir * preLength;
  const auto legMatters = [&](const Vector3& to) {
    const float length = glm::length(to - legFrom);
    const auto meets = [&](const MoverSweep& sweep) { return SegmentMeets(legFrom, (to - legFrom) / length, length, sweep); };
    return (length > 0.0f && std::any_of(reach.begin(), reach.end(), meets)) ||
           GrazesAnything(legFrom, to, bullet.bulletHitLayer);
  };
  for (int step = 0; step < steps; ++step) {
    const Vector3 origin = position - dir * preLength;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, dir, hit, remainDis + preLength, bullet.bulletHitLayer)) {
      noHitCount += 1;
      preLength = remainDis * static_cast<float>(std::min(noHitCount, 2));
      position = position + dir * remainDis;
      continue;
    }
    noHitCount = 0;
    const ObjRoot* obj = ObjRoot::RootObjOf(hit.collider);
    if (obj == nullptr || obj->objType != ObjType::Wall) return step;
    // A wall met behind the bullet is passed by: the step ends where it began.
    const bool stale = hit.distance >= std::numeric_limits<float>::min() && hit.distance - preLength < 0.0f;
    preLength = 0.0f;
    if (stale) continue;
    if (legMatters(hit.point)) return step;
    if (++bounces >= bullet.collideTimes) return -1;
    dir = MathUtil::XZReflect(dir, hit.normal);
    position = hit.point;
    legFrom = position;
  }
  return legMatters(position + dir * remainDis) ? steps : -1;
}

bool ShotForecasts::MayStillMatter(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, int64_t step) {
  const engine::ObjectId id = bullet.Id();
  auto known = std::find_if(known_.begin(), known_.end(), [&](const Known& k) { return k.bullet == id; });
  if (known != known_.end() && step < known->until) return true;
  const int steps = StepsUntilShotMatters(bullet, reach);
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
