#pragma once
// A burst or stream of camera-facing particles (impact sparks and dust, explosions, the
// win confetti). The system simulates itself in Update with the scaled frame time, so the
// slow motion of the last kill slows it too and headless runs see the same isPlaying;
// the renderer only draws the live particles. Particles live in a buffer sized once, so
// playing and simulating allocate nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/render_registry.h"

namespace engine {

enum class ParticleShape { Cone = 0, Sphere = 1, Hemisphere = 2 };

class ParticleSystem : public Component, public RenderListed {
 public:
  // ---- configured ----
  float duration = 1.0f;        // seconds of emission per cycle
  bool looping = false;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  int burstCount = 20;          // particles emitted at once when a cycle starts
  float rateOverTime = 0.0f;    // particles per second during the cycle
  int maxParticles = 200;
  Vector2 startLifetime{0.4f, 0.8f};  // min, max seconds
  Vector2 startSpeed{2.0f, 5.0f};     // min, max units per second
  float gravityModifier = 0.0f;       // 1 = full gravity, downwards
  float drag = 0.0f;                  // velocity lost per second, fraction
  Color startColor{1.0f, 0.9f, 0.5f, 1.0f};
  Color startColor2{-1.0f};  // when set, each particle picks between the two start colours
  Color endColor{1.0f, 0.4f, 0.1f, 0.0f};
  float startSize = 0.15f;
  float endSize = 0.0f;
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25.0f;      // degrees around the forward axis
  float radius = 0.05f;         // emitted from inside this radius
  bool additive = true;         // glowing (sparks, fire) or alpha-blended (dust, smoke)
  float stretch = 0.0f;         // > 0: drawn stretched along the velocity (sparks)
  bool withChildren = true;     // Play/Stop/Clear reach the systems below too

  // ---- control ----
  void Play();
  void Stop();   // stops emitting; live particles finish their lives
  void Clear();  // removes the live particles
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && alive_ == 0; }
  int particleCount() const { return alive_; }

  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color{1.0f};
    Color startColor{1.0f};
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
  };
  // Live particles, in world space.
  const Particle* particles() const { return pool_.data(); }

  // Advance the simulation (Update calls it with the scaled frame time).
  void Simulate(float dt);

  void Fields(FieldVisitor& v) override;
  void OnDisable() override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void EnsureBuffer();
  void PlaySelf();
  void StopSelf();
  void ClearSelf();
  template <typename Fn>
  void ForEachInTree(Fn fn);

  std::vector<Particle> pool_;
  std::vector<Ref<ParticleSystem>> subtree_;  // this system first, then those below
  bool subtreeKnown_ = false;
  int alive_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDone_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  Random random_{0x5eed};  // its own, so effects never shift the game's random draws
};

}  // namespace engine
