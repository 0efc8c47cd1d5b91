/*
 * Works out an element's opacity and whether it takes presses by going from it up through its
 * parents, until an enabled group with ignoreParentGroups ends the search.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

namespace engine {

float CanvasGroup::AlphaOf(const GameObject* object) {
  float a = 1.0f;
  for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    if (const auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g != nullptr && g->enabled()) {
      a *= g->alpha;
      // Breaks only after multiplying, so the group's own alpha counts: 0.5 here under a parent at
      // 0.5 gives 0.5, not 0.25.
      if (g->ignoreParentGroups) break;
    }
  }
  return a;
}

// A fresh finder holds no groups, so each call walks the parents anew.
bool CanvasGroup::InteractableAt(const GameObject* object) { return CanvasGroupsAbove().Interactable(object); }

bool CanvasGroupsAbove::Interactable(const GameObject* object) {
  const uint64_t count = GameObject::structureEditCount();
  if (object != object_ || seen_ != count) {
    groups_.clear();
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
      // Disabled groups are kept too, so enabling one later counts without another walk.
      if (const auto* g = t->gameObject()->GetComponent<CanvasGroup>()) groups_.push_back(g);
    }
    object_ = object;
    seen_ = count;
  }
  for (const CanvasGroup* g : groups_) {
    if (!g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

void CanvasGroup::Fields(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
