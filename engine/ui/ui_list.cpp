/*
 * Keeps a row of live items and a stack of switched-off spares, and places the live ones whenever
 * the layout pass calls in. Growing the list takes a spare before building a new item; shrinking
 * it switches items off but leaves them children of the list. Positions are worked out afresh on
 * each layout from the items' current sizes, so adding or removing items moves nothing until then.
 * Copying finds the matching items through their places among the children.
 */
#include "engine/ui/ui_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_package.h"

namespace engine {

GameObject* UiList::BuildItem() {
  if (!itemComponent.empty()) {
    const UiPackage* pkg = UiPackage::Load(package);
    return pkg != nullptr ? pkg->Create(itemComponent, gameObject()) : nullptr;
  }
  if (!itemPrefab.empty()) return Instantiate(itemPrefab, gameObject());
  Log::Error("UI list \"{}\" has no item component or prefab", gameObject()->name());
  return nullptr;
}

GameObject* UiList::AddItemFromPool() {
  GameObject* item = nullptr;
  if (!pool_.empty()) {
    // Last in, first out: shrinking A B C to A pools C, then B, so growing again brings back B,
    // then C.
    item = pool_.back();
    pool_.pop_back();
    item->transform()->SetParent(transform(), false);
  } else {
    item = BuildItem();
    if (item == nullptr) return nullptr;
  }
  item->SetActive(true);
  items_.push_back(item);
  return item;
}

void UiList::RemoveChildToPool(GameObject* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  // An item not in the list, or already pooled, is ignored, so it can't enter the pool twice.
  if (it == items_.end()) return;
  items_.erase(it);
  item->SetActive(false);
  pool_.push_back(item);
}

void UiList::RemoveChildToPoolAt(int index) {
  if (index >= 0 && index < numItems()) RemoveChildToPool(items_[static_cast<size_t>(index)]);
}

void UiList::RemoveChildrenToPool() {
  while (!items_.empty()) RemoveChildToPool(items_.back());
}

void UiList::SetNumItems(int count) {
  count = std::max(count, 0);
  while (numItems() > count) RemoveChildToPool(items_.back());
  while (numItems() < count) {
    // A failed build ends the loop, which would otherwise never reach `count`.
    if (AddItemFromPool() == nullptr) break;
  }
}

GameObject* UiList::GetChildAt(int index) const {
  return index >= 0 && index < numItems() ? items_[static_cast<size_t>(index)] : nullptr;
}

void UiList::ArrangeChildren(RectTransform& self) {
  if (!seeded_) {
    // Set even when items already exist, so a list emptied later stays empty.
    seeded_ = true;
    if (items_.empty() && initialItems > 0) SetNumItems(initialItems);
  }
  // Items keep their own sizes; each is placed from the top left of the list.
  const int perRow = layout == UiListLayout::Column ? 1 : layout == UiListLayout::Row ? std::max(numItems(), 1) : std::max(columns, 1);
  float x = 0.0f, y = 0.0f, rowHeight = 0.0f;
  int inRow = 0;
  for (GameObject* item : items_) {
    auto* rt = item->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    if (inRow == perRow) {
      x = 0.0f;
      y += rowHeight + spacing.y;
      rowHeight = 0.0f;
      inRow = 0;
    }
    const Vector2 size = rt->sizeDelta;
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    // With the anchor at the top left and y up, a 50 x 20 item with a centred pivot at x 0, y 25
    // goes to (25, -35).
    rt->SetAnchoredPosition({x + rt->pivot.x * size.x, -y + (rt->pivot.y - 1.0f) * size.y});
    x += size.x + spacing.x;
    rowHeight = std::max(rowHeight, size.y);
    ++inRow;
  }
  if (fitHeight) {
    // `y` holds finished rows with their spacing, so the last row adds no gap below.
    const float height = items_.empty() ? 0.0f : y + rowHeight;
    if (std::abs(self.rect().height() - height) > 1e-3f) self.SetHeight(height);
  }
}

void UiList::CopyStateFrom(const Component& original) {
  const auto& from = static_cast<const UiList&>(original);
  seeded_ = from.seeded_;
  auto mapped = [this](const std::vector<GameObject*>& objects, std::vector<GameObject*>& out) {
    out.clear();
    for (GameObject* o : objects) {
      // Relies on the copy's children standing in the original's order; an index beyond them is
      // dropped.
      const int index = o->transform()->GetSiblingIndex();
      if (index >= 0 && index < transform()->childCount()) out.push_back(transform()->GetChild(index)->gameObject());
    }
  };
  mapped(from.items_, items_);
  mapped(from.pool_, pool_);
}

void UiList::Fields(FieldVisitor& v) {
  v.Field("itemComponent", itemComponent);
  v.Field("package", package);
  v.Field("itemPrefab", itemPrefab);
  v.Enum("layout", layout);
  v.Field("columns", columns);
  v.Field("spacing", spacing);
  v.Field("fitHeight", fitHeight);
  v.Field("initialItems", initialItems);
}

REGISTER_COMPONENT(UiList);

}  // namespace engine
