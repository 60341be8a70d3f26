/*
 * Lists the group's two settings by name for the reflector.
 */
#include "engine/UI/CanvasGroup.h"

#include "engine/Core/Reflector.h"

namespace gv {

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("blocksPointers", blocksPointers);
}

}  // namespace gv
