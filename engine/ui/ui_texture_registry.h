#pragma once
// Inside the UI layer only: fonts take a texture id for their lifetime, so a UiTexture
// handle never reaches a destroyed font.
#include <cstdint>

namespace engine {

class Font;

uint32_t RegisterUiFont(const Font* font);
void UnregisterUiFont(uint32_t id);

}  // namespace engine
