/*
 * Plays a list of poses as a chain: PlayStep starts a step's tweens and animation, sets the next
 * index and starts NextAfter, which waits for the step's time and calls PlayStep again.
 */
#include "visuals/doodle_anima_list_tool.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/render/animation.h"

namespace ricochet {

REGISTER_COMPONENT(DoodleAnimaListTool);

void AnimaListStep::Fields(engine::FieldVisitor& v) {
  v.Field("TargetPos", TargetPos);
  v.Field("TargetAngle", TargetAngle);
  v.Field("UseTime", UseTime);
  v.Field("AnimaName", AnimaName);
}

void DoodleAnimaListTool::Start() {
  mCurIndex = 0;
  PlayStep(0);
}

void DoodleAnimaListTool::PlayStep(int index) {
  // This check ends the chain when the steps do not loop, and it also stops an empty list before
  // the modulo below could divide by zero.
  if (index < 0 || index >= static_cast<int>(DataList.size())) return;
  const AnimaListStep& step = DataList[static_cast<size_t>(index)];
  playing_ = index;
  engine::Tweens::Move(transform(), step.TargetPos, step.UseTime);
  engine::Tweens::Rotate(transform(), step.TargetAngle, 0.5f);
  if (auto* animation = gameObject()->GetComponent<engine::Animation>()) animation->CrossFade(step.AnimaName, 0.3f);
  mCurIndex = index + 1;
  // With three steps, step 2 sets the index to 3; looping wraps it to 0, otherwise the next
  // PlayStep(3) returns.
  if (IsLoop) mCurIndex %= static_cast<int>(DataList.size());
  StartCoroutine(NextAfter(step.UseTime));
}

engine::Routine DoodleAnimaListTool::NextAfter(float seconds) {
  co_await engine::WaitSeconds{seconds};
  PlayStep(mCurIndex);
}

void DoodleAnimaListTool::Fields(engine::FieldVisitor& v) {
  v.Field("IsLoop", IsLoop);
  v.Record("DataList", DataList);
}

}  // namespace ricochet
