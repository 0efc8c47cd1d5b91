#pragma once
// Places the element's active children in a grid of cells, left to right and top to
// bottom: a fixed number of columns, one cell size, spacing between cells, padding
// inside the element. Each layout pass sets the children's anchors, sizes and positions.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_layout_group.h"

namespace engine {

class GridLayoutGroup final : public Component, public UiLayoutGroup {
 public:
  int columns = 3;
  Vector2 cellSize{200.0f, 200.0f};
  Vector2 spacing{0.0f, 0.0f};
  Vector4 padding{0.0f, 0.0f, 0.0f, 0.0f};  // left, right, top, bottom
  bool centerHorizontally = true;  // the columns centred in the element, else from the left

  // The height the grid needs for `count` cells (to size a scrolled content).
  float PreferredHeight(int count) const;

  void ArrangeChildren(RectTransform& self) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
