#pragma once
// Turns a canvas's element tree into its draw list: depth first, parents under their
// children, later siblings over earlier ones; pictures, raw pictures and labels add
// their quads, canvas groups fade what is under them, masks clip it, graph holders
// add their native drawing at their place in the order. Pictures sharing an atlas and
// a clip rectangle land in one draw command.
namespace engine {

class Canvas;
class UiDrawList;

void DrawUiTree(Canvas& canvas, UiDrawList& list);

}  // namespace engine
