/*
 * Computes element rectangles from anchors, pivot and offsets, and intersects rectangles; it uses
 * only its arguments and the element's fields, storing nothing.
 */
#include "engine/UI/RectTransform.h"

#include <algorithm>

#include "engine/Core/Reflector.h"

namespace gv {

void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
}

UIRect UIRect::Intersect(const UIRect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(x + width, o.x + o.width), bottom = std::min(y + height, o.y + o.height);
    // Without this, disjoint rectangles would yield negative sizes.
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

// Example: in a parent 1000 wide at x 0, anchors 0 and 1, pivot 0.5 and sizeDelta -40 give width
// 960, pivot point 500 and left edge 20.
UIRect RectTransform::LayoutIn(const UIRect& parent) const {
    const Vec2 parentSize{parent.width, parent.height};
    const Vec2 cornerMin = parent.min() + Vec2::Scale(anchorMin, parentSize);
    const Vec2 cornerMax = parent.min() + Vec2::Scale(anchorMax, parentSize);
    const Vec2 size = (cornerMax - cornerMin) + sizeDelta;
    const Vec2 pivotPoint = cornerMin + Vec2::Scale(cornerMax - cornerMin, pivot) + anchoredPosition;
    const Vec2 topLeft = pivotPoint - Vec2::Scale(pivot, size);
    return {topLeft.x, topLeft.y, size.x, size.y};
}

}  // namespace gv
