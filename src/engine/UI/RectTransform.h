#pragma once
// The place and size of an interface element inside its parent rectangle. Everything is in
// reference pixels (the 1920x1080 design of the screens), origin at the top left, y growing down,
// so layout reads the same way as the pointer events and the screen.
//
// The anchors are fractions of the parent rectangle (0,0 top left, 1,1 bottom right). Equal anchors
// pin the element to one point of the parent; different anchors stretch it with the parent.
// sizeDelta is added to the anchored span; anchoredPosition moves the pivot away from the point the
// anchors give for it.
//
// The object's Transform scale (x, y) shrinks or grows the element and everything below it about
// its pivot, so a dialog can grow from nothing with an ordinary scale tween.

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
    // Strictly: rectangles that only touch do not overlap.
    bool Overlaps(const UIRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // The common part (zero size when there is none).
    UIRect Intersect(const UIRect& o) const;
    UIRect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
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
        m_anchoredAtLayout = anchoredPosition;
    }

    // What the element inherits from above at each layout: the scale of its Transform and its
    // parents', the alpha of the canvas groups above it, whether pointers may stop at it, and the
    // screen rectangle its masks let it draw in.
    struct Inherited {
        Vec2 scale{1.0f, 1.0f};
        float alpha = 1.0f;
        bool blocksPointers = true;
        bool clipped = false;
        UIRect clipScreenRect;
    };
    const Inherited& inherited() const { return m_inherited; }
    void SetInherited(const Inherited& inherited) { m_inherited = inherited; }
    // anchoredPosition as it was at the last layout: code that moves an element between layouts
    // (a scroll view dragged by a finger) knows how far it has gone since.
    Vec2 anchoredPositionAtLayout() const { return m_anchoredAtLayout; }
    // Whether a screen point is on the element and inside its masks.
    bool ContainsScreenPoint(Vec2 screenPoint) const {
        return m_screenRect.Contains(screenPoint) && (!m_inherited.clipped || m_inherited.clipScreenRect.Contains(screenPoint));
    }

private:
    UIRect m_canvasRect;
    UIRect m_screenRect;
    Inherited m_inherited;
    Vec2 m_anchoredAtLayout{};
};

}  // namespace gv
