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
    // The finger touches the screen (for the mouse: the primary button is held) after this event.
    // A mouse moving with no button pressed enters and leaves elements without pressing them.
    bool pressed = false;
};

}  // namespace gv
