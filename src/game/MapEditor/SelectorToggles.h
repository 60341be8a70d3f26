#pragma once
// The editor's layer and item toggles behave as one choice among their siblings: turning one on
// turns the others of its kind off, and the one that is on cannot be clicked off (something is
// always chosen).

namespace gv {
class Toggle;
}

class SelectorToggles {
public:
    // Call from a selector's toggle listener; `Selector` is the selector component's class.
    template <class Selector>
    static void Follow(gv::Toggle& toggle, bool on);

private:
    template <class Selector>
    static bool AnySiblingOn(gv::Toggle& toggle);
};

#include "game/MapEditor/SelectorToggles.inl"
