#pragma once
// The base of every element that draws something: a picture, a raw picture, a label.
// It has a colour (tint and opacity) and decides whether touches can land on it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  // False: touches pass through this element (a decoration over a button).
  bool raycastTarget = true;
  // The tint a button's state lays over the colour (the colour stays the designer's).
  Color stateTint{1.0f, 1.0f, 1.0f, 1.0f};

  Color drawColor() const { return color * stateTint; }

  RectTransform* rectTransform() const;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
