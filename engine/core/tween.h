#pragma once
// Value tweens: move, rotate, look-at, scale, fade, jump, punch and plain values,
// with a delay, an ease, loops and a completion callback, on scaled or real time.
// A tween bound to a target object dies quietly with it. The end value is set
// exactly when a tween completes.
//
//   Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// A handle to a running tween; stays safe to use after the tween ends.
class Tween {
 public:
  Tween() = default;
  Tween(TweenManager* manager, uint64_t id) : manager_(manager), id_(id) {}

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops for ever
  Tween& SetUpdate(bool unscaledTime);  // true: real time, unaffected by the time scale
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // Runs a live tween again from its start: it reads its start values anew at its next
  // step, without its delay. A tween that has ended stays ended.
  Tween& Restart();
  // Stops the tween; with `complete`, jumps to the end value and runs the callback.
  void Kill(bool complete = false);
  bool IsActive() const;
  uint64_t id() const { return id_; }

 private:
  TweenManager* manager_ = nullptr;
  uint64_t id_ = 0;
};

class TweenManager {
 public:
  struct TweenDef {
    Ref<Object> target;
    float duration = 0.0f;
    std::function<void()> begin;        // reads start values when the tween starts
    std::function<void(float)> apply;   // applies eased progress; 1 means exactly the end
  };
  Tween Add(TweenDef def);
  // Advances every tween; `scaledDelta` and `realDelta` are the frame's steps.
  void Update(float scaledDelta, float realDelta);
  void Kill(uint64_t id, bool complete);
  void Restart(uint64_t id);
  // Kills every tween bound to `target`.
  int KillTarget(const Object* target, bool complete = false);
  void KillAll();
  bool IsActive(uint64_t id) const;
  size_t ActiveCount() const;

 private:
  friend class Tween;
  struct Entry {
    uint64_t id = 0;
    TweenDef def;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool dead = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
  };
  Entry* FindEntry(uint64_t id);
  const Entry* FindEntry(uint64_t id) const;
  void Finish(Entry& entry);

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // tweens made while Update runs join after it
  uint64_t nextId_ = 1;
  bool updating_ = false;
};

// The tweens of the game's objects. Each is bound to its transform (or target).
namespace Tweens {
Tween Move(Transform* t, const Vector3& to, float duration);
Tween LocalMove(Transform* t, const Vector3& to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
Tween Rotate(Transform* t, const Vector3& toEuler, float duration);       // world, shortest way
Tween LocalRotate(Transform* t, const Vector3& toEuler, float duration);  // local, shortest way
Tween RotateQuaternion(Transform* t, const Quaternion& to, float duration);
Tween LookAt(Transform* t, const Vector3& worldPoint, float duration);
Tween Scale(Transform* t, const Vector3& to, float duration);
Tween Scale(Transform* t, float to, float duration);
// Arcs to `to` with `numJumps` hops of height `power`.
Tween Jump(Transform* t, const Vector3& to, float power, int numJumps, float duration);
// Shakes out from the current value and settles back on it.
Tween PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Transform* t, const Vector3& punchEuler, float duration, int vibrato = 10, float elasticity = 1.0f);
// Any float property: alpha of a colour, a volume, a fill amount.
Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween Vector(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& to, float duration);
// A plain value from `from` to `to`; the callback gets each step.
Tween Value(Object* target, float from, float to, float duration, std::function<void(float)> onValue);
int Kill(const Object* target, bool complete = false);
}  // namespace Tweens

}  // namespace engine
