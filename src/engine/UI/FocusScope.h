#pragma once
// An open screen of the interface that keys and a controller steer: a dialog, a menu, a full-screen
// question. The controls below it (buttons, toggles, sliders, fields; see Selectable) take a focus
// that the arrows, Tab and the d-pad move; Enter, Space and A choose the focused one; Esc, the
// phone's Back key and B go back, and the controller's Start pauses: both reach the scope's
// `onBack` listeners (a dialog closes or answers "no").
//
// A scope takes part from OnEnable to OnDisable. Of the open ones, the one on the canvas drawn
// highest leads, and among those the one opened (or brought to the front) last. While any open
// scope blocks the game's input, the character reads no keys (Space on the pause dialog never
// jumps). Scopes inside a scope are screens of their own: their controls belong to them.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Input/NavigationCommand.h"

namespace gv {

class Selectable;
class UICanvas;

class FocusScope : public Component {
    GV_COMPONENT(FocusScope)
public:
    // Keeps the character from the keys while this screen is open.
    bool blocksGameInput = true;
    // Where the focus starts when the screen opens; none: the first control, top to bottom.
    Ref<GameObject> firstSelected;
    // Cancel and Pause (see the top of the file).
    std::vector<std::function<void(NavigationCommand)>> onBack;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Open scopes in the order they opened (or came to the front).
    static const std::vector<FocusScope*>& OpenScopes();
    // The scope that takes the keys now, or none.
    static FocusScope* Leading();
    // Whether an open scope keeps the game from its input.
    static bool AnyBlocksGameInput();
    // This scope becomes the latest opened (a dialog shown again over others).
    void BringToFront();

    // The control holding the focus, or none (the scope has no control, or focus was never given).
    Selectable* focused() const;
    GameObject* focusedObject() const { return m_focused.Get(); }
    // Moves the focus to a control of this scope (none: nothing focused).
    void Focus(GameObject* control);
    // Gives the focus to `firstSelected` or the first control when nothing usable holds it.
    void EnsureFocus();
    // Calls the onBack listeners with the command.
    void Back(NavigationCommand command);

    // The canvas this scope is drawn on (for the leading scope), or none.
    UICanvas* canvas() const;

private:
    void Join();
    void Leave();

    Ref<GameObject> m_focused;
    static inline std::vector<FocusScope*> s_open;
};

}  // namespace gv
