/*
 * Builds the fixed list of moves and turns a move plus a frame number into stick and button input.
 * MakeAll fills the list once, and All hands out that same list afterwards. InputAt keeps no
 * state: its answer depends on the move's fields, the frame and whether the button was already
 * down. It does not look at `length`, so the caller has to stop the move in time.
 */
#include "app/Bot/Maneuver.h"

namespace gv {

namespace {

// A full jump: the button held until the rise has slowed below the cut-off speed (0.12 s).
constexpr int kFullHold = 14;
constexpr int kShortHold = 3;
constexpr int kTinyHold = 2;
constexpr int kMediumHold = 6;
constexpr int kAirHold = 14;
constexpr int kRunFrames = 45;
constexpr int kJumpFrames = 100;
constexpr int kWaitShort = 20;
constexpr int kWaitLong = 45;
constexpr int kWaitTiny = 8;

// The values in braces follow the field order of Maneuver: kind, direction, holdFrames, airJumpAt,
// directionAfterAir, stickDelay, length.
std::vector<Maneuver> MakeAll() {
    std::vector<Maneuver> all;
    for (int direction : {1, -1}) {
        all.push_back({Maneuver::Kind::Run, direction, 0, -1, 0, 0, kRunFrames});
    }
    for (int direction : {1, -1, 0}) {
        for (int hold : {kFullHold, kShortHold, kMediumHold}) {
            all.push_back({Maneuver::Kind::Jump, direction, hold, -1, direction, 0, kJumpFrames});
        }
        // An air jump needs a fresh press, so its frame must lie beyond kFullHold: with 14 and 16
        // the button is up for frames 14 and 15.
        for (int airAt : {16, 28}) {
            all.push_back({Maneuver::Kind::Jump, direction, kFullHold, airAt, direction, 0, kJumpFrames});
        }
    }
    for (int direction : {1, -1}) {
        // Up first and sideways late: onto a ledge right overhead, or around its lip.
        all.push_back({Maneuver::Kind::Jump, direction, kFullHold, -1, direction, 14, kJumpFrames});
        all.push_back({Maneuver::Kind::Jump, direction, kFullHold, 30, direction, 20, kJumpFrames});
        // Out and back: over a gap, then the air jump turns back under a ledge or onto a wall.
        all.push_back({Maneuver::Kind::Jump, direction, kFullHold, 24, -direction, 0, kJumpFrames});
        all.push_back({Maneuver::Kind::Jump, direction, kFullHold, 20, 0, 0, kJumpFrames});
        for (int runUp : {4, 10, 18}) {
            for (int hold : {kTinyHold, kFullHold}) {
                all.push_back({Maneuver::Kind::RunJump, direction, hold, -1, direction, runUp, kJumpFrames});
            }
        }
        // For StepOff the third value counts frames of stick, not of button.
        all.push_back({Maneuver::Kind::StepOff, direction, 6, -1, 0, 0, kJumpFrames});
        all.push_back({Maneuver::Kind::StepOff, direction, 14, -1, 0, 0, kJumpFrames});
    }
    all.push_back({Maneuver::Kind::Wait, 0, 0, -1, 0, 0, kWaitShort});
    all.push_back({Maneuver::Kind::Wait, 0, 0, -1, 0, 0, kWaitLong});
    all.push_back({Maneuver::Kind::Wait, 0, 0, -1, 0, 0, kWaitTiny});
    return all;
}

}  // namespace

// A RunJump ignores `buttonHeld` because its run-up already releases the button. With a run-up of
// 4 and a hold of 2, the button is down on frames 4 and 5 while the stick stays pushed throughout.
BotInput Maneuver::InputAt(int k, bool buttonHeld) const {
    switch (kind) {
        case Kind::Run: return {static_cast<int8_t>(direction), false};
        case Kind::Wait: return {0, false};
        case Kind::StepOff: return {static_cast<int8_t>(k < holdFrames ? direction : 0), false};
        case Kind::RunJump:
            if (k < stickDelay) return {static_cast<int8_t>(direction), false};
            return {static_cast<int8_t>(direction), k - stickDelay < holdFrames};
        case Kind::Jump: break;
    }
    // A fresh press needs the button up first.
    const int j = buttonHeld ? k - 1 : k;
    // After a held button, frame 0 gives j = -1 and is spent letting go, which shifts the whole
    // jump one frame later.
    if (j < 0) return {0, false};
    const bool airJump = airJumpAt >= 0 && j >= airJumpAt;
    // With holdFrames 14 and airJumpAt 16, the button is down for j 0 to 13 and again for 16 to
    // 29.
    const bool held = j < holdFrames || (airJump && j < airJumpAt + kAirHold);
    int stick = j < stickDelay ? 0 : direction;
    // This overrides stickDelay too: from the air jump on, directionAfterAir alone sets the stick.
    if (airJump) stick = directionAfterAir;
    return {static_cast<int8_t>(stick), held};
}

std::string Maneuver::Describe() const {
    switch (kind) {
        case Kind::Run: return direction > 0 ? "run right" : "run left";
        case Kind::Wait: return "wait " + std::to_string(length);
        case Kind::StepOff: return std::string("step off ") + (direction > 0 ? "right" : "left");
        case Kind::RunJump:
            return "run-up " + std::to_string(stickDelay) + " then jump " + std::to_string(direction) + " hold " +
                   std::to_string(holdFrames);
        case Kind::Jump: break;
    }
    // A jump right that turns back in the air reads "jump 1 hold 14 air at 24 to -1".
    std::string text = "jump " + std::to_string(direction) + " hold " + std::to_string(holdFrames);
    if (airJumpAt >= 0) text += " air at " + std::to_string(airJumpAt) + " to " + std::to_string(directionAfterAir);
    if (stickDelay > 0) text += " stick after " + std::to_string(stickDelay);
    return text;
}

const std::vector<Maneuver>& Maneuver::All() {
    static const std::vector<Maneuver> all = MakeAll();
    return all;
}

}  // namespace gv
