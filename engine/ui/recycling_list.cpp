/*
 * Shows a long list with few row objects by reusing those that scroll out of view. SetRowCount
 * works out the top and height of each row and sizes the scroll content; UpdateVisible then
 * compares the scroll window with those tables, pools the rows that left and places and fills
 * those that came in. LateUpdate repeats this, but an unmoved window ends it early, so changed
 * data needs RefillVisible or SetRowCount.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/resources/prefab.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

ScrollRect* RecyclingList::scroll() const { return gameObject()->GetComponent<ScrollRect>(); }

void RecyclingList::SetRowCount(int count) {
  count = std::max(count, 0);
  tops_.resize(static_cast<size_t>(count));
  heights_.resize(static_cast<size_t>(count));
  float y = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float h = rowHeight ? std::max(rowHeight(i), 0.0f) : defaultRowHeight;
    tops_[static_cast<size_t>(i)] = y;
    heights_[static_cast<size_t>(i)] = h;
    // Spacing goes between rows only: three rows of 100 with spacing 10 get tops 0, 110, 220 and a
    // total of 320.
    y += h + (i + 1 < count ? spacing : 0.0f);
  }
  if (ScrollRect* s = scroll(); s != nullptr && s->content != nullptr) {
    s->content->SetHeight(y);
    s->SetOffset(s->offset());  // back inside the new length
  }
  UpdateVisible(true);
}

float RecyclingList::RowTop(int index) const {
  if (tops_.empty()) return 0.0f;
  return tops_[static_cast<size_t>(std::clamp(index, 0, rowCount() - 1))];
}

void RecyclingList::ScrollToRow(int index) {
  if (ScrollRect* s = scroll()) s->SetOffset(RowTop(index));
  UpdateVisible(false);
}

void RecyclingList::RefillVisible() { UpdateVisible(true); }

void RecyclingList::LateUpdate() { UpdateVisible(false); }

GameObject* RecyclingList::TakeRow() {
  // A pooled row still carries what it showed for its last index, so fillRow has to set whatever
  // differs between rows.
  if (!pool_.empty()) {
    GameObject* row = pool_.back();
    pool_.pop_back();
    return row;
  }
  ScrollRect* s = scroll();
  if (rowTemplate == nullptr || s == nullptr || s->content == nullptr) return nullptr;
  GameObject* row = Instantiate(rowTemplate, s->content->gameObject());
  ++created_;
  return row;
}

void RecyclingList::UpdateVisible(bool refillAll) {
  ScrollRect* s = scroll();
  if (s == nullptr || s->content == nullptr) return;
  const float from = s->offset();
  const float to = from + s->viewportHeight();
  if (!refillAll && from == shownFrom_ && to == shownTo_) return;
  shownFrom_ = from;
  shownTo_ = to;

  // Rows overlapping [from, to): the first whose bottom is below `from` to the last whose top is above `to`.
  int first = 0, last = -1;
  if (!tops_.empty()) {
    // Finds the last row starting at or before `from`; a pull above the top gives -1, raised to 0.
    // `from` may lie in the gap after that row, so the loop steps on: with tops 0, 110, 220,
    // heights 100 and `from` 105, first goes from 0 to 1.
    first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end(), from) - tops_.begin()) - 1;
    first = std::max(first, 0);
    while (first < rowCount() && tops_[static_cast<size_t>(first)] + heights_[static_cast<size_t>(first)] <= from) ++first;
    last = static_cast<int>(std::lower_bound(tops_.begin(), tops_.end(), to) - tops_.begin()) - 1;
    last = std::min(last, rowCount() - 1);
  }

  // Rows that stay keep their object; the others go back to the pool first, so the
  // rows coming into view reuse them.
  nextLive_.clear();
  // A refill pools even the rows that stay in view, which sends the visible indices through
  // fillRow again.
  for (const LiveRow& row : live_) {
    if (row.index >= first && row.index <= last && !refillAll) {
      nextLive_.push_back(row);
    } else {
      row.object->SetActive(false);
      pool_.push_back(row.object);
    }
  }
  for (int i = first; i <= last; ++i) {
    const bool shown = std::any_of(nextLive_.begin(), nextLive_.end(), [i](const LiveRow& r) { return r.index == i; });
    if (shown) continue;
    GameObject* row = TakeRow();
    if (row == nullptr) break;
    if (auto* rt = row->GetComponent<RectTransform>()) {
      // Anchored along the content's top edge with the pivot on top, the row spans the content's
      // width and hangs tops_[i] below its top.
      rt->anchorMin = {0.0f, 1.0f};
      rt->anchorMax = {1.0f, 1.0f};
      rt->pivot = {0.5f, 1.0f};
      rt->sizeDelta = {0.0f, heights_[static_cast<size_t>(i)]};
      rt->SetAnchoredPosition({0.0f, -tops_[static_cast<size_t>(i)]});
    }
    row->SetActive(true);
    nextLive_.push_back({i, row});
    if (fillRow) fillRow(i, row);
  }
  live_.swap(nextLive_);
}

void RecyclingList::Fields(FieldVisitor& v) {
  v.Field("rowTemplate", rowTemplate);
  v.Field("spacing", spacing);
  v.Field("defaultRowHeight", defaultRowHeight);
}

REGISTER_COMPONENT(RecyclingList);

}  // namespace engine
