#pragma once
// A picture: a sprite of a sprite atlas, tinted, drawn simple, nine-sliced (borders
// keep their size) or filled (the left part, or a pie from the top) by `fillAmount`.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Radial360 = 1 };

class Image final : public Graphic {
 public:
  std::string atlas = "UI/Atlas";  // the sprite atlas resource
  std::string sprite;              // the sprite's name in it; empty draws a plain tinted box
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  void SetSprite(std::string name) { sprite = std::move(name); }
  void SetFillAmount(float amount);
  // Sizes the element to the sprite's own size; false when the sprite is not in the atlas.
  bool SetNativeSize();

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
