#pragma once
// One fired bullet. Not a physics body: each physics step it moves a fixed distance
// along a level direction, finds what it meets with a ray and decides by the kind of
// the object hit whether it bounces, passes, breaks, pushes, sets off or stops.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "objects/obj_root.h"

namespace engine {
class TrailRenderer;
}

namespace ricochet {

class BulletCtl : public ObjRoot {
 public:
  engine::Ref<engine::TrailRenderer> trail;  // configured
  float bulletSpeed = 0.0f;   // units per second   } copied once from the
  int collideTimes = 0;       // bounce limit       } scene settings at Init
  float bulletForce = 0.0f;   // push on boxes      }
  float liveTime = 0.0f;      // seconds            }
  engine::Vector3 curDir{0.0f, 0.0f, 1.0f};
  float beginTime = 0.0f;     // game time at firing
  int collideT = 0;           // bounces so far
  uint32_t bulletHitLayer = 0;  // every layer but the loose pieces
  float lastLength = 0.0f;    // how far behind the bullet the next ray starts
  int noHitCount = 0;         // consecutive steps without a hit
  int traceNumber = 0;        // the shot's number in the event trace (0 when none is kept)
  // Whether this shot has acted on anything: broken, pushed, set off or fired it. Bouncing
  // off walls and moving props, and passing belts or the shooter, change nothing.
  bool actedOnAnything = false;

  BulletCtl();
  ~BulletCtl() override;

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Shot(const engine::Vector3& beginPos, const engine::Vector3& dir);
  void FixedUpdate() override { UpdateMove(); }
  void UpdateMove();
  void UpdateBulletAct(float remainDis, float preLength);
  // Count one bounce; finish at the limit.
  void TouchWall(const engine::Vector3& normal, const engine::Vector3& pos);
  void Finish();

 private:
  // The last ray hit. Kept out of this header: the physics and camera headers do not
  // go together in one file yet.
  struct HitInfo;
  std::unique_ptr<HitInfo> hitInfo_;

  // The four flight settings from the scene settings, when the game flow is there.
  void ReadSettings();
  void Face();
  // Reflect off the surface just hit, count the bounce and show the impact effect.
  void Bounce(ObjRoot* obj);
  // The pooled impact effect of `obj`'s material at the point just hit, with its flash.
  void ShowImpact(ObjRoot* obj);
};

}  // namespace ricochet
