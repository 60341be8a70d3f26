/*
 * Passes the tint and the pointer flag to a Reflector.
 */
#include "engine/UI/Graphic.h"

#include "engine/Core/Reflector.h"

namespace gv {

void Graphic::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

}  // namespace gv
