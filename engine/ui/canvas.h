#pragma once
// A canvas: the root of one UI tree drawn over the 3D scene. It scales the design
// layout (720 x 1280 by default) to the window, matching the width, the height or a
// blend of the two; canvases draw and take touches in the order of `sortingOrder`
// (higher on top; equal orders by the order they were switched on). Its UI camera is
// the conversion between screen pixels (y from the bottom) and canvas units.
//
// A canvas under another canvas is drawn as part of the outer one.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_layout_pass.h"
#include "engine/ui/ui_tree_drawer.h"

namespace engine {

class RectTransform;

class Canvas final : public Component, private UiDrawListSource {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{720.0f, 1280.0f};
  // 0 fits the design width to the screen, 1 the design height; between blends them.
  float matchWidthOrHeight = 0.0f;

  // Canvas units per screen pixel inverted: screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units: the screen divided by the scale factor.
  Vector2 size() const;
  Vector2 ScreenToCanvas(const Vector2& screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreen(const Vector2& canvas) const { return canvas * scaleFactor(); }
  // An orthographic projection of canvas units onto the screen, for 3D content drawn at
  // UI depth (particle effects inside a page); z in -1000..1000 canvas units.
  Matrix4 uiCameraProjection() const;

  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  // Arranges the tree: layout groups, lists and safe areas place their children.
  void UpdateLayout();
  // This frame's geometry (laid out in LateUpdate of the canvas, built when first read:
  // by the renderer, after the 3D cameras; never in a headless frame).
  UiDrawList& drawList() { return drawList_; }
  // Lays the tree out and builds its draw list now.
  void Rebuild();

  // The device's back key (Escape). It goes to the top canvas first; a listener that
  // returns true takes it, and the key goes no further. Newest listeners first.
  int AddBackListener(std::function<bool()> listener);
  void RemoveBackListener(int id);
  bool HandleBack();

  // Enabled root canvases, top first (the order touches try them).
  static void RootCanvasesTopFirst(std::vector<Canvas*>& out);

  // The part of the screen free of notches and rounded corners, in screen pixels (y
  // from the bottom); the whole screen until the platform reports one.
  static UiRect safeArea();
  static void SetSafeArea(const UiRect& screenPixels);
  static void ClearSafeArea();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void FillDrawList(UiDrawList& list) override;

  UiDrawList drawList_;
  UiTreeDrawer drawer_;
  UiLayoutPass layout_;
  mutable uint64_t rootSeen_ = 0;  // the structure count isRoot_ was found at
  mutable bool isRoot_ = false;
  struct BackListener {
    int id;
    std::function<bool()> fn;
  };
  std::vector<BackListener> backListeners_;
  int nextBackId_ = 1;
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
