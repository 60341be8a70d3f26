/*
 * Turns key changes into the Keyboard source's state in the virtual input. A movement key first
 * sets a flag in one of two held tables, then both axes are worked out again from those tables and
 * sent. The other known keys set their button directly and leave the tables alone. The tables
 * outlast a frame, so a key's release has to be reported here, or ReleaseAll called, before its
 * direction stops counting.
 */
#include "engine/Input/KeyboardInput.h"

#include "engine/Input/VirtualInput.h"

namespace gv {

bool KeyboardInput::OnKey(SDL_Keycode key, bool down, VirtualInput& input) {
    switch (key) {
        case SDLK_LEFT: m_arrowHeld[Left] = down; break;
        case SDLK_RIGHT: m_arrowHeld[Right] = down; break;
        case SDLK_UP: m_arrowHeld[Up] = down; break;
        case SDLK_DOWN: m_arrowHeld[Down] = down; break;
        case SDLK_a: m_letterHeld[Left] = down; break;
        case SDLK_d: m_letterHeld[Right] = down; break;
        case SDLK_w: m_letterHeld[Up] = down; break;
        case SDLK_s: m_letterHeld[Down] = down; break;
        case SDLK_SPACE: input.SetButton(InputSource::Keyboard, VirtualInput::kJump, down); return true;
        case SDLK_e: input.SetButton(InputSource::Keyboard, VirtualInput::kHands, down); return true;
        case SDLK_f: input.SetButton(InputSource::Keyboard, VirtualInput::kUse, down); return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: input.SetButton(InputSource::Keyboard, VirtualInput::kPause, down); return true;
        default: return false;
    }
    UpdateAxes(input);
    return true;
}

// With Left and D held, horizontal is 1 - 1 = 0; letting go of Left then gives 1 without a new
// press of D.
void KeyboardInput::UpdateAxes(VirtualInput& input) const {
    auto held = [this](Direction d) { return m_arrowHeld[d] || m_letterHeld[d]; };
    // Both directions at once cancel out, as on a d-pad.
    float horizontal = (held(Right) ? 1.0f : 0.0f) - (held(Left) ? 1.0f : 0.0f);
    float vertical = (held(Up) ? 1.0f : 0.0f) - (held(Down) ? 1.0f : 0.0f);
    input.SetAxis(InputSource::Keyboard, VirtualInput::kHorizontal, horizontal);
    input.SetAxis(InputSource::Keyboard, VirtualInput::kVertical, vertical);
}

// Clears only the movement flags and sends nothing: axis values already fed stay in the virtual
// input until its own ReleaseAll zeroes them.
void KeyboardInput::ReleaseAll() {
    for (int d = 0; d < DirectionCount; ++d) m_arrowHeld[d] = m_letterHeld[d] = false;
}

}  // namespace gv
