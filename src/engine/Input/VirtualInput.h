#pragma once
// The named virtual axes and buttons the game reads ("Horizontal", "Vertical", "Jump", "Hands", "Use",
// "Pause"), whatever feeds them: the on-screen controls, the keyboard, a game controller or a script.
// Also the frame's pointer events (touch fingers and the mouse) for the interface.
//
// Each frame: BeginFrame(), then every source feeds (SetAxis, SetButton, OnKey, AddPointerEvent...),
// then Resolve(). Between Resolve() and the next BeginFrame() the game reads.
//
// Sources are kept apart so that one never cancels another: an axis answers the value of largest
// magnitude among the sources, a button is held while any source holds it. A button pressed and
// released within one frame still reads as held for that frame, so a quick tap is never lost.
//
// Keys and controller buttons also become navigation commands for the interface (NavigationCommand.h).
// While an open screen of the interface keeps the game from its input (SetGameInputBlocked), every
// axis reads 0 and every button reads released; a button held when the block began (the Space that
// chose "Resume") stays swallowed until it is let go, so it never lands in the game afterwards.

#include <SDL_keycode.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/KeyboardInput.h"
#include "engine/Input/NavigationCommand.h"
#include "engine/Input/PointerEvent.h"

namespace gv {

enum class InputSource { Touch, Keyboard, Controller, Script };

class VirtualInput {
public:
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";
    static constexpr const char* kJump = "Jump";
    static constexpr const char* kHands = "Hands";
    static constexpr const char* kUse = "Use";
    static constexpr const char* kPause = "Pause";

    // Registers the standard axes and buttons.
    VirtualInput();

    // The game's input.
    static VirtualInput& Shared();

    // ---- reading (game code) ----
    // -1..1; 0 for a name that is not an axis (warned once).
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    // True only in the frame in which the button went down / came up.
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Every pointer event of this frame, in the order they happened.
    const std::vector<PointerEvent>& pointerEvents() const { return m_pointerEvents; }
    // Mouse wheel steps this frame; positive away from the player.
    float wheelSteps() const { return m_wheelSteps; }
    // Keys that went down this frame, key repeats included (text editing, editor shortcuts).
    const std::vector<SDL_Keycode>& keysPressed() const { return m_keysPressed; }
    // Whether a key is down now (shortcuts with Ctrl); a few keys at once, so a short list.
    bool IsKeyHeld(SDL_Keycode key) const;
    // Either Ctrl key, or the command key of a desktop that uses it in its place.
    bool IsControlHeld() const;
    // Text typed this frame, UTF-8 (text input fields).
    const std::string& typedText() const { return m_typedText; }
    // This frame's commands for the interface, in the order they came.
    const std::vector<NavigationCommand>& navigationCommands() const { return m_navigation; }
    // The device the player used last (a key, a controller button or stick, a finger or the mouse).
    InputDevice lastDevice() const { return m_lastDevice; }
    // While blocked, the game reads no input (see the top of the file); the interface still does.
    void SetGameInputBlocked(bool blocked);
    bool gameInputBlocked() const { return m_gameInputBlocked; }

    // ---- names ----
    void RegisterAxis(std::string_view name);
    void RegisterButton(std::string_view name);
    bool HasAxis(std::string_view name) const { return FindAxis(name) >= 0; }
    bool HasButton(std::string_view name) const { return FindButton(name) >= 0; }

    // ---- feeding (platform layer, on-screen controls, scripts) ----
    void BeginFrame();
    void SetAxis(InputSource source, std::string_view name, float value);
    void SetButton(InputSource source, std::string_view name, bool held);
    // A keyboard key by SDL key code, mapped onto the virtual names. A repeat only joins keysPressed.
    void OnKey(SDL_Keycode key, bool down, bool repeat = false);
    void AddTypedText(std::string_view text) { m_typedText += text; }
    void AddPointerEvent(const PointerEvent& event);
    void AddNavigation(NavigationCommand command) { m_navigation.push_back(command); }
    void NoteDevice(InputDevice device) { m_lastDevice = device; }
    void AddWheelSteps(float steps) { m_wheelSteps += steps; }
    // Fixes this frame's values and the down/up edges.
    void Resolve();
    // Takes in what a source fed after Resolve (the on-screen controls hear of their fingers while the
    // interface handles the frame's pointer events): axes read the new values at once, and a button
    // pressed or released now reads so this frame. A button that went down this frame still reads as
    // held for it, so no tap is lost. Before this frame's Resolve it does nothing: Resolve takes
    // everything in.
    void Refresh();
    // Everything released and forgotten (a new run, a lost window focus).
    void ReleaseAll();

private:
    static constexpr size_t kSourceCount = 4;

    struct Axis {
        std::string name;
        std::array<float, kSourceCount> values{};
        float value = 0.0f;
    };
    struct Button {
        std::string name;
        std::array<bool, kSourceCount> held{};
        bool pressedThisFrame = false;  // went down since the last Resolve, maybe already up again
        bool wentDownThisFrame = false;  // reads as held for the whole frame, even if already up again
        bool current = false;
        bool previous = false;
        bool swallowed = false;  // held when the game's input was blocked; ignored until released
    };

    void ResolveAxes();
    void SwallowHeldButtons();
    void NavigateByKey(SDL_Keycode key, bool repeat);
    static bool IsHeld(const Button& button);
    // What the game reads of a button: nothing while blocked or swallowed.
    bool GameSees(const Button& button) const { return !m_gameInputBlocked && !button.swallowed; }
    int FindAxis(std::string_view name) const;
    int FindButton(std::string_view name) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;

    std::vector<Axis> m_axes;
    std::vector<Button> m_buttons;
    std::vector<PointerEvent> m_pointerEvents;
    float m_wheelSteps = 0.0f;
    bool m_resolved = false;  // Resolve ran since BeginFrame
    std::vector<SDL_Keycode> m_keysPressed;
    std::vector<SDL_Keycode> m_keysHeld;
    std::string m_typedText;
    std::vector<NavigationCommand> m_navigation;
    InputDevice m_lastDevice = InputDevice::None;
    bool m_gameInputBlocked = false;
    bool m_shiftHeld = false;
    KeyboardInput m_keyboard;
    mutable std::vector<std::string> m_warnedNames;
};

}  // namespace gv
