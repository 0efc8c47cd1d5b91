#pragma once
// Which character skin the shooter and the thrower put on for the player's choice.
#include <cstddef>

namespace ricochet {

// `useSkin` when it is one of the `skinCount` configured skins and its headwear model
// ships ("Skin/{id}"); otherwise skin 0, with an error naming the bad choice, so a damaged
// save or a skin list longer than its models still gives a dressed character.
int WornSkinId(int useSkin, size_t skinCount);

}  // namespace ricochet
