#pragma once
// Execution order of component classes, kept in one place so that the reasons stay beside the numbers.
// Lower runs first within each hook (FixedUpdate, Update, LateUpdate); the default is 0 and classes
// of equal order run in the order they started.

namespace gv::ExecutionOrder {

// The character controller senses contacts and moves the body before the player logic reads its
// state, so that Tarn::Player decides on this step's contacts, not last step's.
inline constexpr int kController2D = -100;
inline constexpr int kDefault = 0;
// The level camera clamps its centre to the level only after its follower has moved it this frame.
inline constexpr int kCameraBounds = 100;
// Tarn::Player turns the controller's contact flags into velocity: after kController2D, so a ground
// jump's next step does not see the stale "below" flag and fall back to Standing at once.
inline constexpr int kPlayer = kDefault;
// The hands place their hold point on the hand bone after the character's skeleton was posed this
// frame, so that a carried item never trails its hand by a frame.
inline constexpr int kHands = 100;
// The listener takes the camera's place once the camera has settled this frame, and the sounds are
// placed against it after that, so nothing is heard from where the camera was a frame ago.
inline constexpr int kAudioListener = 200;
inline constexpr int kAudioSource = 300;

}  // namespace gv::ExecutionOrder
