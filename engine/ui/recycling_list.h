#pragma once
// A long vertical list that keeps only the rows in view. It asks the screen for each
// row's height and has it fill a row object by index whenever a row comes into view;
// rows that scroll out go back to a pool and are filled again for other indices. Sits
// next to a ScrollRect, whose content it sizes and fills.
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;
class ScrollRect;

class RecyclingList final : public Component {
 public:
  GameObject* rowTemplate = nullptr;  // kept switched off; rows are copies of it
  float spacing = 0.0f;

  std::function<float(int index)> rowHeight;               // every row this tall when not set
  std::function<void(int index, GameObject* row)> fillRow;
  float defaultRowHeight = 100.0f;

  // Rebuilds the list for `count` rows (heights asked again, visible rows refilled).
  void SetRowCount(int count);
  int rowCount() const { return static_cast<int>(tops_.size()); }
  // Refills the rows in view (the data behind them changed).
  void RefillVisible();
  // The offset that puts row `index` at the top of the view.
  float RowTop(int index) const;
  void ScrollToRow(int index);

  struct LiveRow {
    int index;
    GameObject* object;
  };
  const std::vector<LiveRow>& liveRows() const { return live_; }
  // Row objects made so far (in view and pooled).
  int createdRows() const { return created_; }

  void Fields(FieldVisitor& v) override;
  void LateUpdate() override;

 private:
  ScrollRect* scroll() const;
  void UpdateVisible(bool refillAll);
  GameObject* TakeRow();

  std::vector<float> tops_;     // the top of each row, from the top of the content
  std::vector<float> heights_;
  std::vector<LiveRow> live_;
  std::vector<LiveRow> nextLive_;
  std::vector<GameObject*> pool_;
  float shownFrom_ = -1.0f, shownTo_ = -1.0f;
  int created_ = 0;
};

}  // namespace engine
