#pragma once
// Corners of the character's box shrunk by the skin width, in world space: where the probes start.

#include "engine/Math/Vec2.h"

struct RaycastOrigins {
    gv::Vec2 topLeft;
    gv::Vec2 topRight;
    gv::Vec2 bottomLeft;
    gv::Vec2 bottomRight;
};
