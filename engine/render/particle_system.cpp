/*
 * Emits, moves and retires particles in a pool whose first alive_ entries are the live ones. Play,
 * Stop and Clear go through ForEachInTree to the PlaySelf, StopSelf and ClearSelf of the systems
 * reached, while Update feeds the frame time to Simulate, which emits first and then ages and
 * moves what is live. emitting_ says that new particles are due, and playing_ lasts until the
 * remaining ones have died. EnsureBuffer has to run before pool_ is indexed, so PlaySelf and Emit
 * both call it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

// Calls fn on this system alone, or with withChildren on the cached list of its tree. Callers pass
// the *Self methods, so a child's own withChildren has no say and nothing recurses. A Ref whose
// system is gone is skipped.
template <typename Fn>
void ParticleSystem::ForEachInTree(Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  if (!subtreeKnown_) {
    std::vector<ParticleSystem*> found;
    gameObject()->GetComponentsInChildren<ParticleSystem>(found, true);
    subtree_.clear();
    subtree_.emplace_back(this);
    for (ParticleSystem* system : found)
      if (system != this) subtree_.emplace_back(system);
    subtreeKnown_ = true;
  }
  for (auto& ref : subtree_)
    if (ParticleSystem* system = ref.Get()) fn(*system);
}

void ParticleSystem::EnsureBuffer() {
  size_t wanted = static_cast<size_t>(std::max(maxParticles, 0));
  if (pool_.size() != wanted) {
    pool_.resize(wanted);
    alive_ = std::min(alive_, maxParticles);
  }
}

void ParticleSystem::Awake() { EnsureBuffer(); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::Play() {
  ForEachInTree([](ParticleSystem& s) { s.PlaySelf(); });
}
void ParticleSystem::Stop() {
  ForEachInTree([](ParticleSystem& s) { s.StopSelf(); });
}
void ParticleSystem::Clear() {
  ForEachInTree([](ParticleSystem& s) { s.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
  EnsureBuffer();
  playing_ = true;
  emitting_ = true;
  burstDone_ = false;
  // A negative cycle time is delay still to run: with startDelay 0.5, emission waits until 0.5 s
  // have been simulated.
  cycleTime_ = -startDelay;
  emitCarry_ = 0.0f;
}

void ParticleSystem::StopSelf() {
  emitting_ = false;
  // With particles still alive the system counts as playing until Simulate retires the last.
  playing_ = alive_ > 0;
}

void ParticleSystem::ClearSelf() {
  alive_ = 0;
  if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  EnsureBuffer();
  Vector3 origin = transform()->position();
  Quaternion rotation = transform()->rotation();
  // Drawing cosTheta evenly spreads the directions evenly over that part of the sphere; a 25
  // degree cone draws from about 0.906 to 1.
  float cosCone = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  for (int i = 0; i < count && alive_ < maxParticles; ++i) {
    Vector3 dir;
    float phi = random_.Range(0.0f, kTwoPi);
    float cosTheta;
    switch (shape) {
      case ParticleShape::Cone: cosTheta = random_.Range(cosCone, 1.0f); break;
      case ParticleShape::Hemisphere: cosTheta = random_.Range(0.0f, 1.0f); break;
      case ParticleShape::Sphere:
      default: cosTheta = random_.Range(-1.0f, 1.0f); break;
    }
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    dir = Vector3{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Vector3 worldDir = rotation * dir;
    Particle& p = pool_[static_cast<size_t>(alive_++)];
    p.position = origin + worldDir * (radius * random_.Range(0.0f, 1.0f));
    p.velocity = worldDir * random_.Range(startSpeed.x, startSpeed.y);
    // The floor keeps the later age / lifetime from dividing by zero.
    p.lifetime = std::max(random_.Range(startLifetime.x, startLifetime.y), 1e-3f);
    p.age = 0.0f;
    // A negative alpha in startColor2 means that it is unset.
    p.startColor = startColor2.w < 0.0f ? startColor : glm::mix(startColor, startColor2, random_.Range(0.0f, 1.0f));
    p.color = p.startColor;
    p.size = startSize;
  }
  if (alive_ > 0) playing_ = true;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (emitting_) {
    cycleTime_ += dt;
    if (cycleTime_ >= 0.0f) {
      if (!burstDone_) {
        burstDone_ = true;
        Emit(burstCount);
      }
      // The fraction carries over: at 25 per second and steps of 0.016 s the carry goes 0.4, 0.8,
      // 1.2, then one particle is emitted and 0.2 stays.
      emitCarry_ += rateOverTime * dt;
      int n = static_cast<int>(emitCarry_);
      if (n > 0) {
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
      }
      if (cycleTime_ >= duration) {
        if (looping) {
          // Subtracting instead of zeroing keeps the overshoot: a 1 s cycle that ends at 1.02
          // starts the next at 0.02, whose burst follows in the next step.
          cycleTime_ -= std::max(duration, 1e-3f);
          burstDone_ = false;
        } else {
          emitting_ = false;
        }
      }
    }
  }
  Vector3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
  // A drag of 2 over a 0.1 s step keeps 0.8 of the velocity; the floor at 0 stops a long step from
  // reversing it.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[static_cast<size_t>(--alive_)];  // the last live one takes its place
      // i stays put, as the particle moved into this slot has not been aged yet.
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    float t = p.age / p.lifetime;
    p.color = glm::mix(p.startColor, endColor, t);
    p.size = startSize + (endSize - startSize) * t;
    ++i;
  }
  if (!emitting_ && alive_ == 0) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Fields(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startDelay", startDelay);
  v.Field("burstCount", burstCount);
  v.Field("rateOverTime", rateOverTime);
  v.Field("maxParticles", maxParticles);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("gravityModifier", gravityModifier);
  v.Field("drag", drag);
  v.Field("startColor", startColor);
  v.Field("startColor2", startColor2);
  v.Field("endColor", endColor);
  v.Field("startSize", startSize);
  v.Field("endSize", endSize);
  v.Enum("shape", shape);
  v.Field("coneAngle", coneAngle);
  v.Field("radius", radius);
  v.Field("additive", additive);
  v.Field("stretch", stretch);
  v.Field("withChildren", withChildren);
}

}  // namespace engine
