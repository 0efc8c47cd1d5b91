#include "engine/ui/ui_graph.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace engine {

void UiGraph::SetNativeObject(GameObject* object, const Vector3& localPosition) {
  native_ = object;
  if (object == nullptr) return;
  object->transform()->SetParent(transform(), false);
  object->transform()->SetLocalPosition(localPosition);
  // Its particles draw inside the UI only, never again through the 3D cameras.
  object->SetLayerRecursively(UiDrawList::kUiLayer);
}

GameObject* UiGraph::nativeObject() const { return native_.Get(); }

REGISTER_COMPONENT(UiGraph);

}  // namespace engine
