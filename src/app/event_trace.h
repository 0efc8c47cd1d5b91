#pragma once
// The event trace of `play --events`: one JSON object a line for each thing that happened,
// stamped with the frame and the game time since the script's clock started,
//   {"frame": f, "time": t, "event": "shot"|"hit"|"throw"|"land"|"blast"|"kill"|"glass"|
//    "push"|"trigger"|"toy"|"key"|"outcome", ...the event's own fields}
// Kills, panes, blasts, triggers and toys say what caused them ("by": "bullet" with its
// "shot", "blast" with its centre "from", "impact" "with" the kind and "withName" of what
// struck, "throw" with its number). Numbers are rounded to thousandths, so the same inputs
// give the same bytes on every run.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>
#include <string_view>

#include "game/headless_play.h"
#include "util/game_events.h"

namespace ricochet {

class EventTrace final : public GameEvents {
 public:
  explicit EventTrace(std::ostream& out) : out_(out) {}

  // Frames and times count from now (the headless play calls it when its script starts).
  void StartClock() override;
  // The last line: the result of the run, stamped with its frames and time.
  void WriteOutcome(const PlayResult& result);

  int Shot(const engine::Vector3& origin, const engine::Vector3& direction, int bulletsLeft) override;
  void Hit(int shot, std::string_view kind, std::string_view name, const engine::Vector3& point,
           const engine::Vector3& normal, int bounces) override;
  int Throw(const engine::Vector3& origin, const engine::Vector3& velocity, int bulletsLeft) override;
  void Land(int throwNumber, std::string_view kind, std::string_view name, const engine::Vector3& point) override;
  void Blast(const engine::Vector3& centre, float radius, std::span<const BlastReach> reached) override;
  void Kill(std::string_view victim, std::string_view name, const engine::Vector3& position) override;
  void Glass(std::string_view name, const engine::Vector3& position) override;
  void Push(int shot, std::string_view kind, std::string_view name, const engine::Vector3& point,
            const engine::Vector3& force) override;
  void Trigger(std::string_view name) override;
  void Toy(std::string_view name) override;
  void Key(int keyId, std::string_view carrier) override;

 private:
  // A line stamped with the frame and time since StartClock.
  nlohmann::ordered_json Line(std::string_view event) const;
  void Write(const nlohmann::ordered_json& line);

  std::ostream& out_;
  int64_t startFrame_ = 0;
  double startTime_ = 0.0;
  int shots_ = 0;
  int throws_ = 0;
};

}  // namespace ricochet
