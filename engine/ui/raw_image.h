#pragma once
// A raw picture: any texture by resource path, or the picture a render target holds
// (a 3D model drawn for a menu), over the element's rectangle.
#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class RawImage final : public Graphic {
 public:
  std::string texture;            // a texture resource ("UI/Background")
  uint32_t renderTarget = 0;      // non-zero: shows this render target instead
  UiRect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};

  void ShowRenderTarget(uint32_t id) { renderTarget = id; }
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
