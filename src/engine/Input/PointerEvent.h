#pragma once
// One finger (or the mouse) touching, moving on or leaving the screen during a frame. Positions are in
// the interface's 1920x1080 reference pixels, origin at the top left, whatever the window's size.

#include "engine/Math/Vec2.h"

namespace gv {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    static constexpr int kMouseFinger = 0;  // the mouse acts as finger 0
    static constexpr int kPrimaryButton = 1;
    static constexpr int kMiddleButton = 2;  // the map editor pans with it
    static constexpr int kSecondaryButton = 3;

    int fingerId = kMouseFinger;
    PointerPhase phase = PointerPhase::Down;
    Vec2 positionPixels;
    // Touches are always the primary button; mouse moves with no button held carry 0.
    int button = kPrimaryButton;
};

}  // namespace gv
