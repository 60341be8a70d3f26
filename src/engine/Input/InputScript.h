#pragma once
// A script of input events by frame, for reproducible headless runs (`--input FILE`):
//
//     FRAME axis NAME VALUE              set virtual axis NAME to VALUE (-1..1) until changed
//     FRAME down NAME | up NAME          virtual button NAME goes down / up
//     FRAME press NAME                   down at FRAME, up at FRAME + 1
//     FRAME touch down|move|up ID X Y    finger ID at (X, Y) in 1920x1080 reference pixels
//     FRAME click X Y                    finger 0 down at FRAME and up at FRAME + 1
//     FRAME key down|up KEYNAME          a keyboard key by its SDL name (Escape, Space, Left Shift)
//     FRAME screenshot FILE              a PNG of this frame
//     FRAME text STRING                  STRING (the rest of the line, UTF-8) typed into the focused field
//     FRAME ui                           a report of the interface on screen
//     FRAME tap LABEL                    a click on the centre of the first visible, interactable element
//                                        whose shown text or object name is LABEL (the rest of the line)
//
// Frame 0 is the first frame. Lines are in non-decreasing frame order; '#' at the start of a field
// starts a comment; blank lines are ignored.

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/PointerEvent.h"

namespace gv {

class VirtualInput;

struct InputScriptEvent {
    enum class Kind { Axis, ButtonDown, ButtonUp, Pointer, Key, Screenshot, Text, Ui, Tap };

    int64_t frame = 0;
    Kind kind = Kind::Axis;
    int line = 0;           // where it was written, for messages
    std::string name;       // axis or button name; the file of a screenshot; typed text; a tap's label
    float value = 0.0f;     // axis value
    PointerEvent pointer;   // touch and click
    SDL_Keycode key = SDLK_UNKNOWN;
    bool keyDown = false;
};

class InputScript {
public:
    // Parses a whole script. Axis and button names must be known to `names`. On a malformed line answers
    // none and sets `error` to a message that names the line ("line 4: ...").
    static std::optional<InputScript> Parse(std::string_view text, const VirtualInput& names, std::string& error);

    // Feeds the events of `frame` into `input` and adds the frame's screenshot files to `screenshots`;
    // its `ui` and `tap` lines, which only the interface can answer, go to `interfaceRequests` (they
    // are dropped without one). Frames are applied in increasing order; events of frames that were
    // skipped apply now.
    void Apply(int64_t frame, VirtualInput& input, std::vector<std::string>& screenshots,
               std::vector<const InputScriptEvent*>* interfaceRequests = nullptr);

    // In the order they apply (a press's release sits with the events of the next frame).
    const std::vector<InputScriptEvent>& events() const { return m_events; }
    bool finished() const { return m_next >= m_events.size(); }

private:
    std::vector<InputScriptEvent> m_events;
    size_t m_next = 0;
};

}  // namespace gv
