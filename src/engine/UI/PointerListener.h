#pragma once
// Mixed into components that react to pointers. The dispatcher sends to the nearest object (the hit
// one or an ancestor) that has an enabled listener, so a button's label does not swallow its clicks.

#include "engine/UI/PointerData.h"

namespace gv {

class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void OnPointerEnter(const PointerData&) {}
    virtual void OnPointerExit(const PointerData&) {}
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerUp(const PointerData&) {}
    // Down and up on the same element, with no drag in between.
    virtual void OnPointerClick(const PointerData&) {}
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}
    // Listeners that move with a drag (a slider, a scroll view) say so: a drag that starts on a
    // button inside a scroll view goes to the scroll view, and the button is let go without a click.
    virtual bool HandlesDrag() const { return false; }
};

}  // namespace gv
