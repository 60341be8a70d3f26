#pragma once
// Moves the keys' focus among the controls of an open screen. Controls are taken where they were
// laid out last: up, down, left and right go to the nearest control whose centre lies that way
// (wrapping to the far side when there is none), Tab and Shift+Tab walk them in reading order
// (top to bottom, left to right). Left and right on a slider step it instead.

#include <vector>

#include "engine/Input/NavigationCommand.h"

namespace gv {

class FocusScope;
class GameObject;
class RectTransform;
class Selectable;

class FocusNavigator {
public:
    struct Control {
        Selectable* selectable;
        GameObject* object;
        const RectTransform* rect;
    };

    // The scope's controls that can take the focus now (active, interactable, laid out with a size,
    // not cut off by a mask), in reading order; controls of scopes nested inside are left out.
    static void Collect(const FocusScope& scope, std::vector<Control>& out);
    // Where the command moves the focus from `current` (an index into `controls`, -1 for none);
    // answers an index, or -1 when there is nowhere to go.
    static int Neighbour(const std::vector<Control>& controls, int current, NavigationCommand command);
    // Applies one command to the scope: moves its focus, steps a slider, chooses the focused control
    // or goes back. Answers whether the command did something.
    static bool Apply(FocusScope& scope, NavigationCommand command);

private:
    static void CollectBelow(const GameObject& object, const FocusScope& scope, std::vector<Control>& out);
};

}  // namespace gv
