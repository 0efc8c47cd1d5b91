/*
 * Runs timed changes of values and hands out chainable handles for them. The functions in Tweens
 * build a definition from two closures, one that reads the start value and one that applies a
 * progress, and Add stores it under a fresh id. Update then steps each live entry through delay,
 * start, loops and ease, and passes the eased progress to the apply closure. Handles hold just the
 * manager and an id, so each call looks its entry up again. Killed and finished entries are only
 * marked dead, and Update drops them from its main list at its end.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

// ---- Tween handle ----

Tween& Tween::SetDelay(float seconds) {
  // A default-made handle has no manager, and an ended tween is no longer found by its id; in both
  // cases the call changes nothing and the chain goes on. The other setters work the same way.
  if (manager_) {
    if (auto* e = manager_->FindEntry(id_)) e->delay = std::max(seconds, 0.0f);
  }
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (manager_) {
    if (auto* e = manager_->FindEntry(id_)) e->ease = ease;
  }
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (manager_) {
    if (auto* e = manager_->FindEntry(id_)) {
      // A count of 0 becomes 1. A negative count is kept, and since Update and Finish test for
      // loops > 0, it never reaches a last loop.
      e->loops = loops == 0 ? 1 : loops;
      e->loopType = type;
    }
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (manager_) {
    if (auto* e = manager_->FindEntry(id_)) e->unscaled = unscaledTime;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (manager_) {
    if (auto* e = manager_->FindEntry(id_)) e->onComplete = std::move(callback);
  }
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (manager_) {
    if (auto* e = manager_->FindEntry(id_)) e->onUpdate = std::move(callback);
  }
  return *this;
}
Tween& Tween::Restart() {
  if (manager_) manager_->Restart(id_);
  return *this;
}
void Tween::Kill(bool complete) {
  if (manager_) manager_->Kill(id_, complete);
}
bool Tween::IsActive() const { return manager_ != nullptr && manager_->IsActive(id_); }

// ---- manager ----

Tween TweenManager::Add(TweenDef tween) {
  Entry entry;
  // Ids count up from 1 and are not handed out again, so an old handle cannot reach a newer tween.
  // While Update runs, the entry goes to the waiting list, which keeps the list being walked from
  // reallocating under it.
  const uint64_t id = nextId_++;
  entry.id = id;
  entry.def = std::move(tween);
  (updating_ ? added_ : entries_).push_back(std::move(entry));
  return Tween(this, id);
}

TweenManager::Entry* TweenManager::FindEntry(uint64_t id) {
  // The waiting list is searched too, so a tween made inside a callback can be given its ease,
  // loops or delay at once.
  for (auto* list : {&entries_, &added_}) {
    for (Entry& e : *list) {
      if (e.id == id && !e.dead) return &e;
    }
  }
  return nullptr;
}

const TweenManager::Entry* TweenManager::FindEntry(uint64_t id) const { return const_cast<TweenManager*>(this)->FindEntry(id); }

bool TweenManager::IsActive(uint64_t id) const { return FindEntry(id) != nullptr; }

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&entries_, &added_}) {
    for (const Entry& e : *list) n += e.dead ? 0 : 1;
  }
  return n;
}

void TweenManager::Finish(Entry& e) {
  // Marked dead before any callback runs: a Kill on the same id from inside one finds nothing, so
  // the tween cannot complete twice, and IsActive is already false in onComplete.
  e.dead = true;
  if (e.def.target.Id().index != 0 && !e.def.target) return;  // the target went away
  // A tween completed during its delay has not read its start value yet. The apply closure may
  // need what begin stores, such as the end rotation that LookAt works out there.
  if (!e.started && e.def.begin) e.def.begin();
  e.started = true;
  // A yoyo with an even count ends where it began: 2 loops go out and back, so the last progress
  // is 0. With 3 loops, or with endless ones cut short, it is 1.
  if (e.def.apply) e.def.apply(e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0 ? 0.0f : 1.0f);
  if (e.onUpdate) e.onUpdate();
  if (e.onComplete) {
    // Moved to a local first, because the callback may add tweens; that can reallocate the list
    // and would destroy the function while it runs.
    auto callback = std::move(e.onComplete);
    callback();
  }
}

void TweenManager::Kill(uint64_t id, bool complete) {
  Entry* e = FindEntry(id);
  if (e == nullptr) return;
  if (complete) {
    Finish(*e);
  } else {
    e->dead = true;
  }
}

void TweenManager::Restart(uint64_t id) {
  Entry* e = FindEntry(id);
  if (e == nullptr) return;
  // Ease, loop settings and callbacks are kept. Clearing the started flag makes the next Update
  // call begin again, so a getter that reads the object takes its present value as the new start.
  e->delay = 0.0f;
  e->elapsed = 0.0f;
  e->loopsDone = 0;
  e->started = false;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  int killed = 0;
  // Without this, null would equal the Get() of each tween whose reference yields null, and those
  // would be killed as well.
  if (target == nullptr) return 0;
  for (auto* list : {&entries_, &added_}) {
    // Walked by index with the size read each time, since callbacks run by Finish may append to
    // this very list.
    for (size_t i = 0; i < list->size(); ++i) {
      Entry& e = (*list)[i];
      if (e.dead || e.def.target.Get() != target) continue;
      ++killed;
      if (complete) Finish(e);
      else e.dead = true;
    }
  }
  return killed;
}

void TweenManager::KillAll() {
  for (auto* list : {&entries_, &added_}) {
    // No end value is set and no callback runs. The entries stay in their lists until an Update
    // removes them.
    for (Entry& e : *list) e.dead = true;
  }
}

void TweenManager::Update(float scaledDelta, float realDelta) {
  // From here until the flag is cleared, Add leaves entries_ alone, so the reference e below stays
  // valid across the callbacks.
  updating_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    // An id index of 0 counts as not bound to anything. The check comes before any closure is
    // called, because the closures hold raw pointers to their target.
    if (e.def.target.Id().index != 0 && !e.def.target) {
      e.dead = true;  // bound to an object that is gone
      continue;
    }
    float dt = e.unscaled ? realDelta : scaledDelta;
    if (e.delay > 0.0f) {
      e.delay -= dt;
      if (e.delay > 0.0f) continue;
      // The time left over after the delay goes into the tween: with 0.05 s of delay left and a
      // step of 0.08 s, it starts with 0.03 s elapsed.
      dt = -e.delay;
      e.delay = 0.0f;
    }
    if (!e.started) {
      e.started = true;
      if (e.def.begin) e.def.begin();
    }
    e.elapsed += dt;
    const float duration = e.def.duration;
    // Whole loops done this frame.
    while (!e.dead && (duration <= 0.0f || e.elapsed >= duration)) {
      // A long step can finish several loops. With a duration of 0.5, 3 loops and 1.2 s elapsed,
      // two loops are counted and 0.2 s stays, giving a progress of 0.4 in the third.
      ++e.loopsDone;
      if (e.loops > 0 && e.loopsDone >= e.loops) {
        Finish(entries_[i]);
        break;
      }
      e.elapsed = duration <= 0.0f ? 0.0f : e.elapsed - duration;
      if (e.loopType == LoopType::Restart && e.def.apply) e.def.apply(0.0f);
      // With no duration the loop condition would hold for ever, so such a tween does one loop per
      // Update.
      if (duration <= 0.0f) break;
    }
    Entry& live = entries_[i];
    // Finish or a callback above may have ended the tween, and a further apply would overwrite its
    // final value.
    if (live.dead) continue;
    float t = duration > 0.0f ? live.elapsed / duration : 1.0f;
    bool backwards = live.loopType == LoopType::Yoyo && (live.loopsDone % 2 == 1);
    // On the way back the progress is mirrored before the ease, so the value retraces the same
    // curve: a quarter into the return gives the ease at 0.75.
    float eased = Evaluate(live.ease, backwards ? 1.0f - t : t);
    if (live.def.apply) live.def.apply(eased);
    if (live.onUpdate) live.onUpdate();
  }
  updating_ = false;
  // Entries are erased only here, after the walk. Tweens added meanwhile join next and take their
  // first step in the following Update.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }), entries_.end());
  for (Entry& e : added_) entries_.push_back(std::move(e));
  added_.clear();
}

// ---- the tweens ----

namespace {

TweenManager& Manager() { return Engine::Current().tweens(); }

// A tween between a start value read when it starts and an end value. Progress 1
// sets the end value exactly.
template <typename V, typename Get, typename Set>
Tween Between(Object* target, Get get, Set set, V to, float duration) {
  // Shared by both closures: begin writes it and apply reads it, also after std::function has
  // copied them.
  auto from = std::make_shared<V>();
  TweenManager::TweenDef def;
  def.target = Ref<Object>(target);
  def.duration = duration;
  def.begin = [from, get] { *from = get(); };
  def.apply = [from, set, to](float t) {
    // The blend could miss the end value by rounding, so 1 is handled apart. Other progress values
    // are not clamped, so an ease that overshoots carries the value past the end.
    if (t == 1.0f) set(to);
    else set(*from + (to - *from) * t);
  };
  return Manager().Add(std::move(def));
}

// As Between, but along the arc between two rotations. glm's slerp takes the shorter way: from no
// rotation to a 270 degree turn it goes 90 degrees the other way.
Tween RotateBetween(Transform* t, std::function<Quaternion()> get, std::function<void(const Quaternion&)> set, Quaternion to, float duration) {
  auto from = std::make_shared<Quaternion>();
  TweenManager::TweenDef def;
  def.target = Ref<Object>(t);
  def.duration = duration;
  def.begin = [from, get] { *from = get(); };
  def.apply = [from, set, to](float k) {
    if (k == 1.0f) set(to);
    else set(glm::normalize(glm::slerp(*from, to, k)));
  };
  return Manager().Add(std::move(def));
}

Tween Punch(Transform* t, std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 punch, float duration, int vibrato, float elasticity) {
  auto base = std::make_shared<Vector3>();
  TweenManager::TweenDef def;
  def.target = Ref<Object>(t);
  def.duration = duration;
  def.begin = [base, get] { *base = get(); };
  const int swings = std::max(vibrato, 1);
  def.apply = [base, set, punch, swings, elasticity](float k) {
    if (k >= 1.0f) {
      set(*base);
      return;
    }
    // A damped oscillation: out along the punch, back past the start by `elasticity`.
    float decay = 1.0f - k;
    // Each swing is half a sine wave, by turns along the punch and against it. With 10 swings, k =
    // 0.05 gives a wave of 1 and a decay of 0.95, so the offset is 0.95 of the punch.
    float wave = std::sin(k * static_cast<float>(swings) * 3.14159265f);
    float amount = wave >= 0.0f ? wave : wave * std::clamp(elasticity, 0.0f, 1.0f);
    set(*base + punch * (amount * decay));
  };
  TweenManager& m = Manager();
  Tween tween = m.Add(std::move(def));
  // The decay already shapes the motion; the default OutQuad would crowd the swings into the first
  // part.
  tween.SetEase(Ease::Linear);
  return tween;
}

}  // namespace

namespace Tweens {

Tween Move(Transform* t, const Vector3& to, float duration) {
  return Between<Vector3>(t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration);
}
Tween LocalMove(Transform* t, const Vector3& to, float duration) {
  return Between<Vector3>(t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to, duration);
}

namespace {
Tween MoveAxis(Transform* t, int axis, float to, float duration, bool local) {
  return Between<float>(
      t, [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
      [t, axis, local](float v) {
        // The other two axes are read afresh at each step, so tweens on different axes of one
        // transform can run side by side.
        Vector3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        if (local) t->SetLocalPosition(p);
        else t->SetPosition(p);
      },
      to, duration);
}
}  // namespace

Tween MoveX(Transform* t, float to, float duration) { return MoveAxis(t, 0, to, duration, false); }
Tween MoveY(Transform* t, float to, float duration) { return MoveAxis(t, 1, to, duration, false); }
Tween MoveZ(Transform* t, float to, float duration) { return MoveAxis(t, 2, to, duration, false); }
Tween LocalMoveX(Transform* t, float to, float duration) { return MoveAxis(t, 0, to, duration, true); }
Tween LocalMoveY(Transform* t, float to, float duration) { return MoveAxis(t, 1, to, duration, true); }
Tween LocalMoveZ(Transform* t, float to, float duration) { return MoveAxis(t, 2, to, duration, true); }

Tween Rotate(Transform* t, const Vector3& toEuler, float duration) {
  return RotateBetween(t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, EulerToRotation(toEuler), duration);
}
Tween LocalRotate(Transform* t, const Vector3& toEuler, float duration) {
  return RotateBetween(t, [t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); }, EulerToRotation(toEuler), duration);
}
Tween RotateQuaternion(Transform* t, const Quaternion& to, float duration) {
  return RotateBetween(t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, to, duration);
}
Tween LookAt(Transform* t, const Vector3& worldPoint, float duration) {
  // The end rotation is fixed when the tween starts, from where the object then is.
  auto from = std::make_shared<Quaternion>();
  auto to = std::make_shared<Quaternion>();
  TweenManager::TweenDef def;
  def.target = Ref<Object>(t);
  def.duration = duration;
  def.begin = [t, from, to, worldPoint] {
    *from = t->rotation();
    // Within about a millionth of a unit of the point there is no usable direction, so the end
    // rotation is the start one and nothing turns.
    Vector3 dir = worldPoint - t->position();
    *to = glm::dot(dir, dir) > 1e-12f ? LookRotation(dir) : *from;
  };
  def.apply = [t, from, to](float k) { t->SetRotation(k == 1.0f ? *to : glm::normalize(glm::slerp(*from, *to, k))); };
  return Manager().Add(std::move(def));
}
Tween Scale(Transform* t, const Vector3& to, float duration) {
  return Between<Vector3>(t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, duration);
}
Tween Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to), duration); }

Tween Jump(Transform* t, const Vector3& to, float power, int numJumps, float duration) {
  auto from = std::make_shared<Vector3>();
  TweenManager::TweenDef def;
  def.target = Ref<Object>(t);
  def.duration = duration;
  def.begin = [t, from] { *from = t->position(); };
  const int jumps = std::max(numJumps, 1);
  def.apply = [t, from, to, power, jumps](float k) {
    if (k == 1.0f) {
      t->SetPosition(to);
      return;
    }
    Vector3 p = *from + (to - *from) * k;
    // The fraction within the current hop. 4 * hop * (1 - hop) is 0 at both ends and 1 in the
    // middle: with 2 jumps, k = 0.25 is the top of the first hop, a full `power` above the
    // straight line.
    float hop = std::fmod(k * static_cast<float>(jumps), 1.0f);
    p.y += power * 4.0f * hop * (1.0f - hop);
    t->SetPosition(p);
  };
  Tween tween = Manager().Add(std::move(def));
  // Even progress gives each hop the same time.
  tween.SetEase(Ease::Linear);
  return tween;
}

Tween PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Punch(t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Punch(t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform* t, const Vector3& punchEuler, float duration, int vibrato, float elasticity) {
  auto base = std::make_shared<Quaternion>();
  return Punch(
      t, [] { return Vector3(0.0f); },
      [t, base, started = std::make_shared<bool>(false)](const Vector3& e) {
        // Punch swings around the zero vector its getter returns, so e is an Euler offset. The
        // rotation it is applied to is read at the first call, before anything is written; the
        // flag is shared because a lambda's own copy would be const.
        if (!*started) {
          *base = t->localRotation();
          *started = true;
        }
        t->SetLocalRotation(*base * EulerToRotation(e));
      },
      punchEuler, duration, vibrato, elasticity);
}

Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return Between<float>(target, std::move(get), std::move(set), to, duration);
}

Tween Vector(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& to, float duration) {
  return Between<Vector3>(target, std::move(get), std::move(set), to, duration);
}

Tween Value(Object* target, float from, float to, float duration, std::function<void(float)> onValue) {
  auto start = from;
  // The start is fixed when the tween is made, unlike the getters that read an object when it
  // begins.
  return Between<float>(target, [start] { return start; }, std::move(onValue), to, duration);
}

int Kill(const Object* target, bool complete) { return Manager().KillTarget(target, complete); }

}  // namespace Tweens
}  // namespace engine
