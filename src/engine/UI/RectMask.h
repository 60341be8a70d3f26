#pragma once
// Clips everything below its element to its rectangle: the viewport of a scroll view, so items
// scrolled out of it neither show nor take pointers.

#include "engine/Core/Component.h"

namespace gv {

class RectMask : public Component {
    GV_COMPONENT(RectMask)
};

}  // namespace gv
