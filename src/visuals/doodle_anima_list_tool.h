#pragma once
// A decoration that walks through a list of poses: each step moves the object to its
// target over the step's time, turns it in half a second and cross-fades its animation
// to the step's clip; the steps repeat when IsLoop is set.
#include <vector>

#include "config/anima_list_data.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace ricochet {

// A step as the scene configures it.
struct AnimaListStep : AnimaListData {
  void Fields(engine::FieldVisitor& v);
};

class DoodleAnimaListTool : public engine::Component {
 public:
  bool IsLoop = true;
  std::vector<AnimaListStep> DataList;
  int mCurIndex = 0;

  // The step playing now (-1 before the first).
  int playingIndex() const { return playing_; }

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void PlayStep(int index);
  engine::Routine NextAfter(float seconds);
  int playing_ = -1;
};

}  // namespace ricochet
