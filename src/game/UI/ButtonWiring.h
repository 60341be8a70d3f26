#pragma once
// Ties a button's clicks to a handler of the component that owns it. The handler is skipped once the
// owner is gone, so a click never reaches a destroyed screen.

#include <type_traits>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

template <class Owner, class Handler>
void WireButton(gv::Button* button, Owner& owner, void (Handler::*handler)()) {
    static_assert(std::is_base_of_v<Handler, Owner>, "the handler is a method of the owner");
    if (!button) return;
    gv::Ref<Owner> self(&owner);
    button->onClick.push_back([self, handler] {
        if (Owner* target = self.Get()) (target->*handler)();
    });
}
