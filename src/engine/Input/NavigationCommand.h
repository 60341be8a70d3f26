#pragma once
// What keys and a game controller ask of the interface, whatever device sent it: move the focus,
// choose the focused element, go back. The interface's open screen (a FocusScope) takes them.
//
//     keyboard            controller   command
//     arrows              d-pad        Up / Down / Left / Right (arrows repeat while held)
//     Tab / Shift+Tab                  Next / Previous
//     Enter, Space                     Submit
//     Esc, phone Back     B            Cancel
//                         A            Submit
//                         Start        Pause

namespace gv {

enum class NavigationCommand { Up, Down, Left, Right, Next, Previous, Submit, Cancel, Pause };

// The kind of device the player last used: the on-screen controls hide while keys or a controller
// play and come back at the next touch.
enum class InputDevice { None, Touch, Keyboard, Controller };

}  // namespace gv
