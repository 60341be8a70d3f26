/*
 * Keeps the list of enabled canvases and computes the screen rectangle, scale, clip and alpha of
 * the elements below a canvas. Layout fits the reference design to the screen, then LayoutChildren
 * walks the hierarchy, handing each child a copy of its parent's Frame, so what a child changes
 * reaches its own descendants but not its siblings. The walk also fills the draw order, whose
 * pointers are rebuilt by every Layout call.
 */
#include "engine/UI/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectMask.h"

namespace gv {

std::vector<UICanvas*>& UICanvas::Enabled() {
    static std::vector<UICanvas*> enabled;
    return enabled;
}

// Erasing finds nothing when OnDisable has already run, so doing both is harmless.
UICanvas::~UICanvas() {
    auto& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

void UICanvas::OnEnable() { Enabled().push_back(this); }

void UICanvas::OnDisable() {
    auto& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

void UICanvas::Reflect(Reflector& r) {
    r.Field("scaleMode", scaleMode);
    r.Field("sortingOrder", sortingOrder);
}

float UICanvas::ScaleFactorFor(Vec2i screenPixels) const {
    const float byWidth = static_cast<float>(screenPixels.x) / kReferenceWidthPixels;
    const float byHeight = static_cast<float>(screenPixels.y) / kReferenceHeightPixels;
    switch (scaleMode) {
        case CanvasScaleMode::MatchWidth: return byWidth;
        case CanvasScaleMode::MatchHeight: return byHeight;
        case CanvasScaleMode::ShrinkToFit: break;
    }
    // On a 2560x1080 screen the width gives 1.33 and the height 1, so the scale is 1 and the root
    // rectangle becomes 2560 units wide.
    return std::min(byWidth, byHeight);
}

void UICanvas::Layout(Vec2i screenPixels) {
    m_screenPixels = screenPixels;
    m_scaleFactor = ScaleFactorFor(screenPixels);
    // Cleared before the size check, so a window without size lists no elements although their
    // rectangles remain.
    m_drawOrder.clear();
    // A minimised window has no size; keep the last rectangles rather than dividing by zero.
    if (m_scaleFactor <= 0.0f) return;
    m_rootRect = {0, 0, static_cast<float>(screenPixels.x) / m_scaleFactor,
                  static_cast<float>(screenPixels.y) / m_scaleFactor};
    Frame root;
    root.local = m_rootRect;
    if (auto* own = gameObject().GetComponent<RectTransform>()) {
        // The canvas's own rectangle is set here but does not enter the draw order.
        own->SetLaidOut(m_rootRect, {0, 0, static_cast<float>(screenPixels.x), static_cast<float>(screenPixels.y)});
        own->SetInherited(root.inherited);
    }
    LayoutChildren(transform(), root);
}

namespace {

// The element's rectangle on the canvas for a frame's mapping (a mirrored scale still gives a
// rectangle with positive size).
UIRect MapRect(const UIRect& local, Vec2 offset, Vec2 scale) {
    // With offset 400 and scale -1, a span from 100 to 300 maps to 300 and 100; taking the smaller
    // edge and the absolute width gives x 100, width 200.
    const float x0 = offset.x + scale.x * local.x, x1 = offset.x + scale.x * (local.x + local.width);
    const float y0 = offset.y + scale.y * local.y, y1 = offset.y + scale.y * (local.y + local.height);
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

}  // namespace

void UICanvas::LayoutChildren(Transform& parent, const Frame& frame) {
    for (Transform* child : parent.children()) {
        GameObject& object = child->gameObject();
        // Skips the whole subtree, whose elements keep their previous rectangles.
        if (!object.activeSelf()) continue;
        // A canvas inside a canvas lays out its own tree.
        if (object.GetComponent<UICanvas>()) continue;
        Frame own = frame;
        if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
            // Applied before SetInherited, so a group fades its own element too. Nested groups
            // multiply, 0.5 inside 0.5 giving 0.25, and a child cannot turn pointer blocking back
            // on.
            own.inherited.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            own.inherited.blocksPointers = own.inherited.blocksPointers && group->blocksPointers;
        }
        // An object without a rectangle takes its parent's, so plain grouping objects are allowed.
        auto* rect = object.GetComponent<RectTransform>();
        if (rect) {
            own.local = rect->LayoutIn(frame.local);
            // The element's scale works about its pivot, in its parent's mapping.
            const Vec3 s = child->localScale();
            const Vec2 pivotPoint{own.local.x + rect->pivot.x * own.local.width,
                                  own.local.y + rect->pivot.y * own.local.height};
            // Chosen so that the pivot maps to the same point with or without the scale. In an
            // unscaled parent, an element from 100 to 300 with pivot 0.5 and scale 2 gets offset
            // 200 - 400 = -200 and spans 0 to 400, still centred on 200.
            own.offset = frame.offset + Vec2::Scale(frame.scale, pivotPoint) -
                         Vec2::Scale(Vec2::Scale(frame.scale, {s.x, s.y}), pivotPoint);
            own.scale = Vec2::Scale(frame.scale, {s.x, s.y});
            const UIRect canvasRect = MapRect(own.local, own.offset, own.scale);
            const UIRect screenRect = canvasRect.Scaled(m_scaleFactor);
            rect->SetLaidOut(canvasRect, screenRect);
            own.inherited.scale = {std::abs(own.scale.x), std::abs(own.scale.y)};
            rect->SetInherited(own.inherited);
            // Added before its children are visited, so a parent is drawn behind them.
            m_drawOrder.push_back(rect);
            if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
                // Set after SetInherited, so a mask clips its descendants and not itself.
                // Intersecting means an inner mask can narrow the outer one but not widen it.
                own.inherited.clipScreenRect =
                    own.inherited.clipped ? own.inherited.clipScreenRect.Intersect(screenRect) : screenRect;
                own.inherited.clipped = true;
            }
        }
        LayoutChildren(*child, own);
    }
}

Vec2 UICanvas::ReferenceToScreen(Vec2 referencePixels) const {
    // Each axis is stretched on its own, independent of scaleFactor: on a 2560x1080 screen, (960,
    // 540) becomes (1280, 540).
    return {referencePixels.x * static_cast<float>(m_screenPixels.x) / kReferenceWidthPixels,
            referencePixels.y * static_cast<float>(m_screenPixels.y) / kReferenceHeightPixels};
}

}  // namespace gv
