#pragma once
// Components that place their element's children (grids, lists, safe areas) take part
// in a canvas's layout pass through this interface; the pass runs from the top of the
// tree down, so a child arranges its own children after its parent has placed it.
namespace engine {

class RectTransform;

class UiLayoutGroup {
 public:
  virtual ~UiLayoutGroup() = default;
  virtual void ArrangeChildren(RectTransform& self) = 0;
};

}  // namespace engine
