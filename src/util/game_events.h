#pragma once
// What happens in a level, told as it happens to whoever watches the run: the event trace
// of `play --events`, the pictures of shot paths, a solver following its tries. Objects
// tell it with one call where the thing happens; without a watcher the calls reach a sink
// that does nothing, so a game nobody watches pays a virtual call and allocates nothing.
//
// The watcher belongs to the thread: a thread that runs an engine of its own has its own.
// Names and kinds are views of strings the objects own, valid during the call only.
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace ricochet {

// What set off a kill, a broken pane or a blast: the innermost cause in scope.
struct EventCause {
  enum class By { Unknown, Bullet, Blast, Impact, Throw };
  By by = By::Unknown;
  int number = 0;                 // Bullet: the shot; Throw: the throw (1-based in the run)
  engine::Vector3 from{0.0f};     // Blast: its centre
  std::string_view kind;          // Impact: what struck (its kind and name)
  std::string_view name;

  static EventCause Bullet(int shot) { return {By::Bullet, shot, engine::Vector3(0.0f), {}, {}}; }
  static EventCause Thrown(int throwNumber) { return {By::Throw, throwNumber, engine::Vector3(0.0f), {}, {}}; }
  static EventCause Blast(const engine::Vector3& centre) { return {By::Blast, 0, centre, {}, {}}; }
  static EventCause Impact(std::string_view kind, std::string_view name) { return {By::Impact, 0, engine::Vector3(0.0f), kind, name}; }
};

// One object a blast's wave reaches, and when.
struct BlastReach {
  std::string_view kind;
  std::string_view name;
  engine::Vector3 position{0.0f};
  float delay = 0.0f;  // seconds after the blast
};

class GameEvents {
 public:
  virtual ~GameEvents() = default;

  // The watched run's clock starts (a script's first frame): stamps count from here.
  virtual void StartClock() {}

  // A bullet fired; returns its number for the hits that follow (0 when nobody counts).
  virtual int Shot(const engine::Vector3& origin, const engine::Vector3& direction, int bulletsLeft) { return 0; }
  // A bullet's ray met an object; `bounces` counts the bullet's bounces before this hit.
  virtual void Hit(int shot, std::string_view kind, std::string_view name, const engine::Vector3& point,
                   const engine::Vector3& normal, int bounces) {}
  // A projectile thrown (BOOM); returns its number (0 when nobody counts).
  virtual int Throw(const engine::Vector3& origin, const engine::Vector3& velocity, int bulletsLeft) { return 0; }
  // A thrown projectile's first touch of anything.
  virtual void Land(int throwNumber, std::string_view kind, std::string_view name, const engine::Vector3& point) {}
  virtual void Blast(const engine::Vector3& centre, float radius, std::span<const BlastReach> reached) {}
  // victim: "enemy", "hostage" or "shooter".
  virtual void Kill(std::string_view victim, std::string_view name, const engine::Vector3& position) {}
  virtual void Glass(std::string_view name, const engine::Vector3& position) {}
  // A bullet pushed a loose prop.
  virtual void Push(int shot, std::string_view kind, std::string_view name, const engine::Vector3& point,
                    const engine::Vector3& force) {}
  virtual void Trigger(std::string_view name) {}
  virtual void Toy(std::string_view name) {}
  virtual void Key(int keyId, std::string_view carrier) {}
};

// The watcher of this thread, or the sink that ignores everything.
GameEvents& Events();
// The cause in scope on this thread (By::Unknown outside every scope).
const EventCause& CurrentEventCause();

// Watches the events of this thread while it lives; the previous watcher comes back after.
class ScopedEventWatcher {
 public:
  explicit ScopedEventWatcher(GameEvents* watcher);
  ~ScopedEventWatcher();
  ScopedEventWatcher(const ScopedEventWatcher&) = delete;
  ScopedEventWatcher& operator=(const ScopedEventWatcher&) = delete;

 private:
  GameEvents* previous_;
};

// Names the cause of what happens while it lives (a bullet's hit, a blast's wave reaching).
class ScopedEventCause {
 public:
  explicit ScopedEventCause(const EventCause& cause);
  ~ScopedEventCause();
  ScopedEventCause(const ScopedEventCause&) = delete;
  ScopedEventCause& operator=(const ScopedEventCause&) = delete;

 private:
  EventCause cause_;
  const EventCause* previous_;
};

}  // namespace ricochet
