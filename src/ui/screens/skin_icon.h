#pragma once
// The picture of a character skin in menus: its icon texture, named by the scene
// settings' skin button looks ("" when the settings name none for that skin).
#include <string>

namespace ricochet {

std::string SkinIconTexture(int skinId);

}  // namespace ricochet
