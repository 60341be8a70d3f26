#pragma once
// Something drawn on a canvas: a tint, and whether pointers stop at it.

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"

namespace gv {

class Graphic : public Component {
public:
    Color color = Color::White();
    // Off for decorations that pointers should pass through to what lies below.
    bool raycastTarget = true;

    void Reflect(Reflector& r) override;
};

}  // namespace gv
