#pragma once
// What an interface element is told about one finger (or the mouse). Positions are in the window's
// 1920x1080 reference pixels, like the pointer events they come from.

#include "engine/Math/Vec2.h"

namespace gv {

struct PointerData {
    int fingerId = 0;
    Vec2 positionPixels;
    Vec2 pressPositionPixels;  // where this finger went down
    Vec2 deltaPixels;          // movement since the finger's previous event
};

}  // namespace gv
