/*
 * Keeps the list of renderers an outline is drawn around and passes its settings to a field
 * visitor; the list is collected lazily, so once models have been added Refresh must run before
 * targets() includes them.
 */
#include "engine/render/outline.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

REGISTER_COMPONENT(Outline);

void OutlineProfile::Fields(FieldVisitor& v) {
  v.Enum("quality", quality);
  v.Field("color", color);
  v.Field("width", width);
}

void Outline::Refresh() {
  targets_.clear();
  // The object's own renderer is taken whatever its layer; childLayerMask applies to descendants.
  if (auto* own = gameObject()->GetComponent<MeshRenderer>()) targets_.emplace_back(own);
  if (includeChildren) {
    // Walk the tree by hand: the layer test applies to each descendant on its own.
    struct Walk {
      static void Visit(Transform* t, uint32_t mask, std::vector<Ref<MeshRenderer>>& out) {
        for (Transform* child : t->children()) {
          GameObject* object = child->gameObject();
          if ((mask >> (object->layer() & 31)) & 1u) {
            if (auto* renderer = object->GetComponent<MeshRenderer>()) out.emplace_back(renderer);
          }
          // The descent goes on below a child whose layer is masked out, since its own children
          // may still match.
          Visit(child, mask, out);
        }
      }
    };
    Walk::Visit(transform(), childLayerMask, targets_);
  }
  collected_ = true;
}

const std::vector<Ref<MeshRenderer>>& Outline::targets() {
  if (!collected_) Refresh();
  return targets_;
}

void Outline::Fields(FieldVisitor& v) {
  v.Record("profile", profile);
  v.Field("on", on);
  v.Field("includeChildren", includeChildren);
  // The visitor may change the int, hence the copy back; 0xFFFFFFFF goes in as -1 and returns as
  // the same 32 bits.
  int mask = static_cast<int>(childLayerMask);
  v.Field("childLayerMask", mask);
  childLayerMask = static_cast<uint32_t>(mask);
}

}  // namespace engine
