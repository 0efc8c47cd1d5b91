/*
 * Registers the mask component, which holds no data of its own.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/component_registry.h"

namespace engine {

REGISTER_COMPONENT(RectMask);

}  // namespace engine
