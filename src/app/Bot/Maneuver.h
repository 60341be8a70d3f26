#pragma once
// The moves the bot tries from a spot where the character stands or clings to a wall: runs, jumps of
// several heights with or without the air jump, steps off a ledge, and waits. Each is a short
// sequence of frames of stick and jump-button input, as a person's thumbs would make it.

#include <string>
#include <vector>

#include "app/Bot/BotInput.h"

namespace gv {

struct Maneuver {
    enum class Kind {
        Run,      // hold the stick; every spot stood on along the way can end it
        Jump,     // a jump (a wall jump when clinging) that ends where the character first lands
        RunJump,  // a run-up of a few frames, then a jump: a running start without stopping first
        StepOff,  // a few frames toward a ledge, then let go and drop
        Wait,     // hands off, for hazards that come and go
    };

    Kind kind = Kind::Run;
    int direction = 0;           // stick direction, -1, 0 or +1
    int holdFrames = 0;          // Jump, RunJump: frames the button is held; StepOff: frames of stick
    int airJumpAt = -1;          // Jump: frame of the air jump, -1 for none
    int directionAfterAir = 0;   // Jump: stick after the air jump
    int stickDelay = 0;          // Jump: frames with the stick released before it is pushed;
                                 // RunJump: frames of run-up
    int length = 0;              // frames at most

    // The controls at frame `k` of the move; `buttonHeld` says the jump button is still down from the
    // move before, so a jump first lets go of it for one frame.
    BotInput InputAt(int k, bool buttonHeld) const;
    // Moves that end where the character first lands rather than at their best spot along the way.
    bool EndsOnLanding() const { return kind != Kind::Run && kind != Kind::Wait; }
    std::string Describe() const;

    // Every move the bot tries, in a fixed order.
    static const std::vector<Maneuver>& All();
};

}  // namespace gv
