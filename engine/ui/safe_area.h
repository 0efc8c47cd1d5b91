#pragma once
// Keeps its element inside the screen's safe area (clear of notches and rounded
// corners): its anchors follow the safe area each layout pass. Put it on a child that
// covers the canvas, and the page's content under it.
#include "engine/core/component.h"
#include "engine/ui/ui_layout_group.h"

namespace engine {

class SafeArea final : public Component, public UiLayoutGroup {
 public:
  void ArrangeChildren(RectTransform& self) override;
};

}  // namespace engine
