#pragma once
// The place and size of an interface element inside its parent rectangle. Everything is in
// reference pixels (the 1920x1080 design of the screens), origin at the top left, y growing down,
// so layout reads the same way as the pointer events and the screen.
//
// The anchors are fractions of the parent rectangle (0,0 top left, 1,1 bottom right). Equal anchors
// pin the element to one point of the parent; different anchors stretch it with the parent.
// sizeDelta is added to the anchored span; anchoredPosition moves the pivot away from the point the
// anchors give for it.

#include "engine/Core/Component.h"
#include "engine/Math/Vec2.h"

namespace gv {

struct UIRect {
    float x = 0.0f;  // left
    float y = 0.0f;  // top
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and top edges are inside, right and bottom ones are not, so neighbours never share a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const UIRect&) const = default;
};

class RectTransform : public Component {
    GV_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    void Reflect(Reflector& r) override;

    // This element's rectangle inside `parent`, both in the same units.
    UIRect LayoutIn(const UIRect& parent) const;

    // Set by the canvas at each layout: the rectangle in canvas units and in screen pixels.
    const UIRect& canvasRect() const { return m_canvasRect; }
    const UIRect& screenRect() const { return m_screenRect; }
    void SetLaidOut(const UIRect& canvasRect, const UIRect& screenRect) {
        m_canvasRect = canvasRect;
        m_screenRect = screenRect;
    }

private:
    UIRect m_canvasRect;
    UIRect m_screenRect;
};

}  // namespace gv
