/*
 * Places active children by a running index and tells the height a number of cells takes. Both use
 * the same columns, cell size, spacing and padding, so content sized by PreferredHeight holds the
 * rows ArrangeChildren makes.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float GridLayoutGroup::PreferredHeight(int count) const {
  const int cols = std::max(columns, 1);
  // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (std::max(count, 0) + cols - 1) / cols;
  return padding.z + padding.w + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
}

void GridLayoutGroup::ArrangeChildren(RectTransform& self) {
  const int cols = std::max(columns, 1);
  const UiRect area = self.rect();
  const float gridWidth = cols * cellSize.x + (cols - 1) * spacing.x;
  // An area 700 wide without padding, holding a grid 620 wide, starts its first column at 40.
  const float left = centerHorizontally ? (area.width() - padding.x - padding.y - gridWidth) * 0.5f + padding.x : padding.x;
  int index = 0;
  for (Transform* child : transform()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    auto* rt = child->gameObject()->GetComponent<RectTransform>();
    // A skipped child does not raise the index, so the next one takes its cell.
    if (rt == nullptr) continue;
    const int col = index % cols, row = index / cols;
    ++index;
    // Anchored at the top left; the cell's centre placed where the pivot falls.
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->sizeDelta = cellSize;
    const Vector2 cellTopLeft{left + col * (cellSize.x + spacing.x), -padding.z - row * (cellSize.y + spacing.y)};
    // The pivot's y counts from the bottom: 0.5 in a 200 high cell lies 100 below its top.
    rt->SetAnchoredPosition(cellTopLeft + Vector2(rt->pivot.x * cellSize.x, (rt->pivot.y - 1.0f) * cellSize.y));
  }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
  v.Field("columns", columns);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("padding", padding);
  v.Field("centerHorizontally", centerHorizontally);
}

REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace engine
