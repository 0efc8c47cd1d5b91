#pragma once
// Turns a canvas's element tree into its draw list: depth first, parents under their
// children, later siblings over earlier ones; pictures, raw pictures and labels add
// their quads, canvas groups fade what is under them, masks clip it, graph holders
// add their native drawing at their place in the order.
//
// Batching: the draw list starts a new command whenever the texture changes, so a list
// of rows that each hold a picture and a label would cost two commands a row drawn in
// tree order. The drawer first collects what to draw, gives each piece a layer one above
// the highest earlier piece of another texture it overlaps, and then draws layer by
// layer, texture by texture. Pieces that overlap keep their order; pieces that do not
// share commands: the rows above cost one command for the pictures and one for the text.
#include <cstdint>
#include <vector>

#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;
class Component;
class Transform;
class UiDrawList;

class UiTreeDrawer {
 public:
  // Rebuilds `list` from the canvas's tree; buffers are kept for the next frame.
  void Draw(Canvas& canvas, UiDrawList& list);

 private:
  struct Piece {
    Component* source;
    UiAffine toCanvas;
    UiRect rect;    // the element's own rectangle
    UiRect bounds;  // on the canvas, what it may cover
    float alpha;
    uint64_t key;   // texture and material; a callback has a key of its own
    int clip;       // index into clips_, -1 for none
    int layer;
    int order;
  };
  void Collect(Transform* t, const UiRect& parentRect, const UiAffine& parentToCanvas, float alpha, int clip);
  void Emit(const Piece& piece, UiDrawList& list) const;

  std::vector<Piece> pieces_;
  std::vector<UiRect> clips_;
  std::vector<int> sorted_;
};

}  // namespace engine
