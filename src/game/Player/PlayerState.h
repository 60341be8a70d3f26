#pragma once
// The character's movement state, as the presentation (animation, particles, sounds) shows it.

#include "engine/Core/Reflector.h"

namespace Tarn {

enum class PlayerState : int {
    None = 0,  // never entered: only the "nothing yet" of a listener's memory
    Standing = 1,
    Running = 2,
    Falling = 3,
    Jumping = 4,
    WallJumping = 5,
    Sliding = 6,
    // Any jump taken with noticeable sideways speed, not only the air jump.
    SecondJumping = 7,
};

const char* PlayerStateName(PlayerState state);

}  // namespace Tarn

GV_ENUM_NAMES(Tarn::PlayerState, "None", "Standing", "Running", "Falling", "Jumping", "WallJumping", "Sliding",
              "SecondJumping");
