#pragma once
// A list of items built from one package component (or prefab), laid out in a column,
// a row or rows of a fixed number of columns, with an item pool: items taken out go
// back to the pool switched off and come back from it before new ones are built.
//   { "type": "UiList", "itemComponent": "BulletIcon", "layout": 1, "spacing": [8, 0] }
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_layout_group.h"

namespace engine {

class GameObject;

enum class UiListLayout { Column = 0, Row = 1, Flow = 2 };

class UiList final : public Component, public UiLayoutGroup {
 public:
  std::string itemComponent;  // a component of `package`
  std::string package;        // the package the list was built from, when not given
  std::string itemPrefab;     // or a prefab path
  UiListLayout layout = UiListLayout::Column;
  int columns = 1;            // Flow: items per row
  Vector2 spacing{0.0f, 0.0f};
  bool fitHeight = false;     // the list's own height follows its items (a scrolled content)
  // Items the list makes for itself the first time it is laid out (a designer's preview
  // of a list the screen fills at run time).
  int initialItems = 0;

  int numItems() const { return static_cast<int>(items_.size()); }
  // Adds or returns items at the end until the list holds `count`.
  void SetNumItems(int count);
  GameObject* AddItemFromPool();
  // Takes the item out; it waits in the pool, switched off.
  void RemoveChildToPool(GameObject* item);
  void RemoveChildToPoolAt(int index);
  void RemoveChildrenToPool();
  GameObject* GetChildAt(int index) const;
  int pooledCount() const { return static_cast<int>(pool_.size()); }

  void ArrangeChildren(RectTransform& self) override;
  void Fields(FieldVisitor& v) override;
  // A copy's items and pool are the copies of the original's.
  void CopyStateFrom(const Component& original) override;

 private:
  GameObject* BuildItem();
  std::vector<GameObject*> items_;
  std::vector<GameObject*> pool_;
  bool seeded_ = false;
};

}  // namespace engine
