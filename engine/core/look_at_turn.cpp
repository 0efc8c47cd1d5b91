#include "engine/core/look_at_turn.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

void LookAtTurn::Start(Component& owner, const Vector3& worldPoint, float duration) {
  point_ = worldPoint;
  if (tween_.IsActive() && transform_ == owner.transform() && duration_ == duration) {
    tween_.Restart();
    return;
  }
  tween_.Kill();
  transform_ = owner.transform();
  duration_ = duration;
  // The callbacks hold only this turn, small enough to live inside them without the heap.
  TweenManager::TweenDef def;
  def.target = Ref<Object>(&owner);
  def.duration = duration;
  def.begin = [this] { Begin(); };
  def.apply = [this](float progress) { Apply(progress); };
  tween_ = Engine::Current().tweens().Add(std::move(def));
}

// The end rotation is fixed when the turn starts, from where the object then is.
void LookAtTurn::Begin() {
  from_ = transform_->rotation();
  const Vector3 dir = point_ - transform_->position();
  to_ = glm::dot(dir, dir) > 1e-12f ? LookRotation(dir) : from_;
}

void LookAtTurn::Apply(float progress) {
  transform_->SetRotation(progress == 1.0f ? to_ : glm::normalize(glm::slerp(from_, to_, progress)));
}

}  // namespace engine
