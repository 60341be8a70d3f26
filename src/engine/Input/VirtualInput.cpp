/*
 * Gathers what each source feeds into its own slot per axis or button, then combines the slots
 * into the values the game reads. Resolve moves the current button state to previous and computes
 * a new one, and the down and up edges are the difference between the two. Refresh recomputes the
 * current state without touching previous, so late changes still count in the same frame. Fed
 * slots last across frames until their source changes them, while BeginFrame empties the per-frame
 * lists.
 */
#include "engine/Input/VirtualInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"

namespace gv {

VirtualInput::VirtualInput() {
    for (const char* axis : {kHorizontal, kVertical}) RegisterAxis(axis);
    for (const char* button : {kJump, kHands, kUse, kPause}) RegisterButton(button);
    // Clearing these each frame keeps their capacity, so ordinary frames need no new allocation.
    m_pointerEvents.reserve(32);
    m_keysPressed.reserve(16);
    m_keysHeld.reserve(16);
    m_typedText.reserve(64);
    m_navigation.reserve(16);
}

VirtualInput& VirtualInput::Shared() {
    static VirtualInput shared;
    return shared;
}

int VirtualInput::FindAxis(std::string_view name) const {
    for (size_t i = 0; i < m_axes.size(); ++i) {
        if (m_axes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int VirtualInput::FindButton(std::string_view name) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void VirtualInput::WarnUnknown(std::string_view kind, std::string_view name) const {
    // Once per name: a misspelt name read every frame must not flood the log.
    if (std::find(m_warnedNames.begin(), m_warnedNames.end(), name) != m_warnedNames.end()) return;
    m_warnedNames.emplace_back(name);
    Log::Warning("VirtualInput::no " + std::string(kind) + " named '" + std::string(name) + "'");
}

void VirtualInput::RegisterAxis(std::string_view name) {
    if (FindAxis(name) < 0) m_axes.push_back(Axis{std::string(name)});
}

void VirtualInput::RegisterButton(std::string_view name) {
    if (FindButton(name) < 0) m_buttons.push_back(Button{std::string(name)});
}

float VirtualInput::GetAxis(std::string_view name) const {
    int index = FindAxis(name);
    if (index < 0) {
        WarnUnknown("axis", name);
        return 0.0f;
    }
    // The block is tested after the lookup, so an unknown name is warned about even while input is
    // blocked.
    if (m_gameInputBlocked) return 0.0f;
    return m_axes[static_cast<size_t>(index)].value;
}

bool VirtualInput::GetButton(std::string_view name) const {
    int index = FindButton(name);
    if (index < 0) {
        WarnUnknown("button", name);
        return false;
    }
    const Button& button = m_buttons[static_cast<size_t>(index)];
    return button.current && GameSees(button);
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
    int index = FindButton(name);
    if (index < 0) {
        WarnUnknown("button", name);
        return false;
    }
    const Button& button = m_buttons[static_cast<size_t>(index)];
    return button.current && !button.previous && GameSees(button);
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
    int index = FindButton(name);
    if (index < 0) {
        WarnUnknown("button", name);
        return false;
    }
    const Button& button = m_buttons[static_cast<size_t>(index)];
    return !button.current && button.previous && GameSees(button);
}

void VirtualInput::BeginFrame() {
    // Until Resolve runs again, Refresh leaves everything to it.
    m_resolved = false;
    m_pointerEvents.clear();
    m_wheelSteps = 0.0f;
    m_keysPressed.clear();
    m_typedText.clear();
    m_navigation.clear();
}

void VirtualInput::SetAxis(InputSource source, std::string_view name, float value) {
    int index = FindAxis(name);
    if (index < 0) {
        // Feeding an unknown name creates it at the end of the list, unlike reading one, which
        // only warns.
        RegisterAxis(name);
        index = static_cast<int>(m_axes.size()) - 1;
    }
    // Clamping would let NaN through, and it would then spoil the comparisons in ResolveAxes.
    // Infinities also become 0, not 1.
    if (!std::isfinite(value)) value = 0.0f;
    // A stick at rest sends 0 and must not take over as the last used device.
    if (source == InputSource::Controller && value != 0.0f) m_lastDevice = InputDevice::Controller;
    m_axes[static_cast<size_t>(index)].values[static_cast<size_t>(source)] = std::clamp(value, -1.0f, 1.0f);
}

void VirtualInput::SetButton(InputSource source, std::string_view name, bool held) {
    int index = FindButton(name);
    if (index < 0) {
        RegisterButton(name);
        index = static_cast<int>(m_buttons.size()) - 1;
    }
    Button& button = m_buttons[static_cast<size_t>(index)];
    bool& slot = button.held[static_cast<size_t>(source)];
    // Remembers the press apart from the slot, so a release before the next Resolve cannot erase
    // it. Setting a slot that is already held is no new press.
    if (held && !slot) button.pressedThisFrame = true;
    if (held && source == InputSource::Controller) m_lastDevice = InputDevice::Controller;
    slot = held;
}

void VirtualInput::OnKey(SDL_Keycode key, bool down, bool repeat) {
    if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) m_shiftHeld = down;
    // The held list has each key once, since repeats arrive as further downs; the pressed list
    // takes every one of them.
    const auto held = std::find(m_keysHeld.begin(), m_keysHeld.end(), key);
    if (down && held == m_keysHeld.end()) m_keysHeld.push_back(key);
    if (!down && held != m_keysHeld.end()) m_keysHeld.erase(held);
    if (down) {
        m_keysPressed.push_back(key);
        if (!repeat) m_lastDevice = InputDevice::Keyboard;
        NavigateByKey(key, repeat);
    }
    // Held keys stay held; a repeat is no new press of a virtual button.
    if (!repeat) m_keyboard.OnKey(key, down, *this);
}

bool VirtualInput::IsKeyHeld(SDL_Keycode key) const {
    return std::find(m_keysHeld.begin(), m_keysHeld.end(), key) != m_keysHeld.end();
}

bool VirtualInput::IsControlHeld() const {
    return IsKeyHeld(SDLK_LCTRL) || IsKeyHeld(SDLK_RCTRL) || IsKeyHeld(SDLK_LGUI) || IsKeyHeld(SDLK_RGUI);
}

void VirtualInput::NavigateByKey(SDL_Keycode key, bool repeat) {
    switch (key) {
        // Moving the focus repeats while the key is held; choosing and going back do not.
        case SDLK_UP: AddNavigation(NavigationCommand::Up); return;
        case SDLK_DOWN: AddNavigation(NavigationCommand::Down); return;
        case SDLK_LEFT: AddNavigation(NavigationCommand::Left); return;
        case SDLK_RIGHT: AddNavigation(NavigationCommand::Right); return;
        case SDLK_TAB: AddNavigation(m_shiftHeld ? NavigationCommand::Previous : NavigationCommand::Next); return;
        default: break;
    }
    // A held Enter or Escape stops here, so it cannot submit or cancel again and again.
    if (repeat) return;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: AddNavigation(NavigationCommand::Submit); break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: AddNavigation(NavigationCommand::Cancel); break;
        default: break;
    }
}

void VirtualInput::AddPointerEvent(const PointerEvent& event) {
    // A finger or a mouse press; a mouse merely passing over the window says nothing of the player.
    if (event.phase == PointerPhase::Down) m_lastDevice = InputDevice::Touch;
    m_pointerEvents.push_back(event);
}

void VirtualInput::SetGameInputBlocked(bool blocked) {
    m_gameInputBlocked = blocked;
    // Done at once and not left to the next Resolve, so a block that is lifted before then still
    // swallows what was held. Lifting the block does not clear the marks.
    if (blocked) SwallowHeldButtons();
}

void VirtualInput::SwallowHeldButtons() {
    for (Button& button : m_buttons) {
        // The current state covers a tap whose source has already let go; the slots cover a press
        // fed but not yet resolved.
        if (button.current || IsHeld(button)) button.swallowed = true;
    }
}

void VirtualInput::ResolveAxes() {
    for (Axis& axis : m_axes) {
        float strongest = 0.0f;
        for (float value : axis.values) {
            // Slots of 0.3 and -1 give -1, sign kept. On equal magnitudes the earlier source in
            // InputSource wins: Touch 1 against Keyboard -1 gives 1.
            if (std::fabs(value) > std::fabs(strongest)) strongest = value;
        }
        axis.value = strongest;
    }
}

// Meant to run once per frame: a second run would copy current into previous and lose the down
// edge. A tap pressed and released before it has no slot held but pressedThisFrame set, so current
// is true and previous false, a down edge. The next frame's run gives current false and previous
// true, an up edge.
void VirtualInput::Resolve() {
    ResolveAxes();
    for (Button& button : m_buttons) {
        const bool held = IsHeld(button);
        button.previous = button.current;
        button.current = held || button.pressedThisFrame;
        button.wentDownThisFrame = button.pressedThisFrame;
        button.pressedThisFrame = false;
        // The mark ends once the button resolves as up, so the next press reaches the game.
        if (!button.current) button.swallowed = false;
    }
    // Comes after the loop so that buttons pressed during the block are marked too, and stay
    // hidden if it is lifted while they are held.
    if (m_gameInputBlocked) SwallowHeldButtons();
    m_resolved = true;
}

void VirtualInput::Refresh() {
    if (!m_resolved) return;
    ResolveAxes();
    for (Button& button : m_buttons) {
        // The frame's edges are measured against the same previous state Resolve used.
        if (button.pressedThisFrame) button.wentDownThisFrame = true;
        // A release after Resolve of a button held since an earlier frame gives an up edge now. If
        // it went down in this frame, it stays current and the up edge comes with the next
        // Resolve.
        button.current = IsHeld(button) || button.wentDownThisFrame;
        button.pressedThisFrame = false;
    }
}

bool VirtualInput::IsHeld(const Button& button) {
    return std::any_of(button.held.begin(), button.held.end(), [](bool h) { return h; });
}

// Clears what the sources fed but not the resolved values: axes and current states stay as they
// are until the next Resolve or effective Refresh. Previous is kept too, so a button that was
// current then shows an up edge. Registered names also remain.
void VirtualInput::ReleaseAll() {
    m_keyboard.ReleaseAll();
    m_keysHeld.clear();
    m_shiftHeld = false;
    for (Axis& axis : m_axes) axis.values.fill(0.0f);
    for (Button& button : m_buttons) {
        button.held.fill(false);
        button.pressedThisFrame = false;
        button.wentDownThisFrame = false;
        button.swallowed = false;
    }
}

}  // namespace gv
