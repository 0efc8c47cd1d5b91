#pragma once
// The paths a play's bullets and throws took, gathered for a picture: each shot's points
// (the muzzle, every surface it met, where it was at the end of each physics step), its
// bounces, where throws landed, the blasts with what their waves reached, the kills, the
// broken panes, and the tracks of the loose props (boxes, trolleys, bombs) that moved. It
// watches the game's events and, as an engine module, samples the bullets, projectiles and
// loose props after every physics step.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "util/game_events.h"

namespace ricochet {

class GameManager;

struct ShotPath {
  bool thrown = false;  // a BOOM projectile rather than a bullet
  std::vector<engine::Vector3> points;
  std::vector<engine::Vector3> bounces;
  std::optional<engine::Vector3> landing;
};

struct BlastMark {
  engine::Vector3 centre{0.0f};
  float radius = 0.0f;
  std::vector<engine::Vector3> reached;
};

// Where a loose prop went during the play.
struct PropTrack {
  const void* prop = nullptr;  // which one (only told apart, never followed)
  std::vector<engine::Vector3> points;
};

struct KillMark {
  std::string victim;  // "enemy", "hostage" or "shooter"
  engine::Vector3 position{0.0f};
};

class ShotPaths final : public GameEvents {
 public:
  std::vector<ShotPath> shots;  // bullets and throws, in the order fired (numbers from 1)
  std::vector<BlastMark> blasts;
  std::vector<KillMark> kills;
  std::vector<engine::Vector3> panes;
  std::vector<PropTrack> props;  // every loose prop sampled, moved or not

  // Adds the module that samples the flights of `game`'s bullets and projectiles; it
  // samples until StopSampling.
  void StartSampling(engine::Engine& engine, GameManager& game);
  void StopSampling() { sampling_ = false; }
  // Every point of every mark, for framing a picture.
  std::vector<engine::Vector3> AllPoints() const;
  // The props that went farther than `distance` from where they stood.
  std::vector<const PropTrack*> MovedProps(float distance) const;

  int Shot(const engine::Vector3& origin, const engine::Vector3& direction, int bulletsLeft) override;
  void Hit(int shot, std::string_view kind, std::string_view name, const engine::Vector3& point,
           const engine::Vector3& normal, int bounces) override;
  int Throw(const engine::Vector3& origin, const engine::Vector3& velocity, int bulletsLeft) override;
  void Land(int throwNumber, std::string_view kind, std::string_view name, const engine::Vector3& point) override;
  void Blast(const engine::Vector3& centre, float radius, std::span<const BlastReach> reached) override;
  void Kill(std::string_view victim, std::string_view name, const engine::Vector3& position) override;
  void Glass(std::string_view name, const engine::Vector3& position) override;

  // One sample of a flight; a point where the path already stands is skipped.
  void Sample(int number, const engine::Vector3& position);
  void SampleProp(const void* prop, const engine::Vector3& position);

 private:
  class Sampler;
  ShotPath* Path(int number);

  bool sampling_ = false;
};

}  // namespace ricochet
