/*
 * Adds the stored material to the fields that Graphic reflects.
 */
#include "game/UI/RaycastInterceptor.h"

#include "engine/Core/Reflector.h"

void RaycastInterceptor::Reflect(gv::Reflector& r) {
    Graphic::Reflect(r);
    r.Field("material", m_material);
}
