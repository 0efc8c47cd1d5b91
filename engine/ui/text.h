#pragma once
// A text label: UTF-8 text with rich-text colour tags (<#ffdd3f>12</color>/30), in a
// font at a size, aligned in its rectangle, wrapped or not, shrunk to fit between two
// sizes when best fit is on, with an outline and a drop shadow, in the game's display font.
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
 public:
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool richText = true;
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 72.0f;
  float lineSpacing = 1.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  Vector2 shadowOffset{0.0f, 0.0f};  // canvas units, y up

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // Bumped on every change that needs the text laid out again.
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

  // The text laid out over `rect` (the element's own rectangle), kept until the text,
  // its settings or the rectangle's size change.
  const TextLayoutResult& Layout(const UiRect& rect);
  // The text's preferred size: its widest line unwrapped, and its height wrapped at the
  // element's width (for sizing a label to its text).
  float preferredWidth();
  float preferredHeight();
  TextSettings Settings(const UiRect& rect) const;

  void Fields(FieldVisitor& v) override;

 private:
  std::string text_;
  uint64_t version_ = 1;
  uint64_t laidOutVersion_ = 0;
  Vector2 laidOutSize_{-1.0f, -1.0f};
  Vector3 laidOutRgb_{-1.0f};
  TextLayoutResult layout_;
};

}  // namespace engine
