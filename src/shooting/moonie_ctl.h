#pragma once
// The BOOM mode's thrown projectile: a physics body lobbed on an arc that bounces about
// and bursts through the game's explosion handling once its fuse has burnt down. It
// harms only by its blast (characters, bombs and glass ignore its layer).
#include "engine/core/math.h"
#include "objects/obj_root.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace ricochet {

class MoonieCtl : public ObjRoot {
 public:
  // Impact sounds after which a projectile rattles on silently (floor bumps excepted).
  static constexpr int kImpactSoundLimit = 3;
  static constexpr int kFloorSound = 107;
  static constexpr int kSandSound = 109;
  static constexpr int kWoodSound = 110;
  static constexpr int kMetalSound = 108;

  engine::Ref<engine::ParticleSystem> explodeEffect;  // configured
  engine::Ref<engine::GameObject> meshRoot;         // configured: the visible model
  engine::Ref<engine::Collider> collider;           // configured
  float radius = 3.0f;                              // configured: blast radius
  float force = 800.0f;                             // configured: blast force
  float explodeTime = 2.0f;                         // fuse, from the scene settings
  float timeCount = 0.0f;
  bool isExploded = false;
  bool lockDir = false;  // the model points along the flight
  int soundCount = 0;
  int traceNumber = 0;   // the throw's number in the event trace (0 when none is kept)
  bool landed = false;   // touched anything since the throw
  float landedAt = 0.0f;  // the fuse's clock when it first did
  int flights = 0;       // throws of this projectile so far; each begins a new flight

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Shot(const engine::Vector3& pos, const engine::Vector3& speed);
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Explode();
};

}  // namespace ricochet
