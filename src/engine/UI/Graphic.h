#pragma once
// Something drawn on a canvas: a tint, and whether pointers stop at it. Each kind puts its geometry
// into the frame in its element's screen rectangle.

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"

namespace gv {

class RectTransform;
class UIDrawContext;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Off for decorations that pointers should pass through to what lies below.
    bool raycastTarget = true;

    void Reflect(Reflector& r) override;
    // Called once a frame while the element is shown, after layout, with its laid-out rectangle.
    virtual void DrawUI(UIDrawContext& context, const RectTransform& rect) {
        (void)context;
        (void)rect;
    }
};

}  // namespace gv
