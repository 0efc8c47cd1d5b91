#pragma once
// A holder for native content inside the UI: a 3D object (a particle effect, a model)
// parented under the element and drawn at its place in the UI's order by `onDraw`,
// which the draw list calls with the canvas's projection when the GL pass reaches it;
// without an `onDraw`, the hosted object's particle systems draw there
// (UiDrawList::AddEffect).
// A render target's picture is a RawImage instead.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class GameObject;

class UiGraph final : public Component {
 public:
  UiDrawCallback onDraw;

  // Parents `object` under this element at `localPosition` (canvas units; z towards the
  // viewer is negative) and moves its tree to UiDrawList::kUiLayer.
  void SetNativeObject(GameObject* object, const Vector3& localPosition = {0.0f, 0.0f, 0.0f});
  GameObject* nativeObject() const;

 private:
  Ref<GameObject> native_;
};

}  // namespace engine
