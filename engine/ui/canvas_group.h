#pragma once
// Opacity and touch switches for a whole branch of the UI: the alpha multiplies down
// the tree (a group at 0.5 under a group at 0.5 draws at 0.25); a group that is not
// interactable makes the buttons under it ignore presses; one that does not block
// touches lets them pass through its branch to what lies beneath.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // True: the groups above this one do not count for it.
  bool ignoreParentGroups = false;

  // The product of the alphas of the groups over `object` (itself included).
  static float AlphaOf(const GameObject* object);
  // False when any group over `object` is switched to not interactable.
  static bool InteractableAt(const GameObject* object);

  void Fields(FieldVisitor& v) override;
};

// The canvas groups over one element (itself included), nearest first, looked for again
// only when a tree has changed (`GameObject::structureEditCount()`): a button asks
// whether it may be pressed every frame. Their switches are read at each question.
class CanvasGroupsAbove {
 public:
  // CanvasGroup::InteractableAt(object), from the groups kept.
  bool Interactable(const GameObject* object);

 private:
  std::vector<const CanvasGroup*> groups_;
  const GameObject* object_ = nullptr;
  uint64_t seen_ = 0;
};

}  // namespace engine
