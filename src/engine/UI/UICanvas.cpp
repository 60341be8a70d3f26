#include "engine/UI/UICanvas.h"

#include <algorithm>

#include "engine/Core/GameObject.h"

namespace gv {

void UICanvas::Reflect(Reflector& r) { r.Field("scaleMode", scaleMode); }

float UICanvas::ScaleFactorFor(Vec2i screenPixels) const {
    const float byWidth = static_cast<float>(screenPixels.x) / kReferenceWidthPixels;
    const float byHeight = static_cast<float>(screenPixels.y) / kReferenceHeightPixels;
    switch (scaleMode) {
        case CanvasScaleMode::MatchWidth: return byWidth;
        case CanvasScaleMode::MatchHeight: return byHeight;
        case CanvasScaleMode::ShrinkToFit: break;
    }
    return std::min(byWidth, byHeight);
}

void UICanvas::Layout(Vec2i screenPixels) {
    m_screenPixels = screenPixels;
    m_scaleFactor = ScaleFactorFor(screenPixels);
    m_drawOrder.clear();
    // A minimised window has no size; keep the last rectangles rather than dividing by zero.
    if (m_scaleFactor <= 0.0f) return;
    m_rootRect = {0, 0, static_cast<float>(screenPixels.x) / m_scaleFactor,
                  static_cast<float>(screenPixels.y) / m_scaleFactor};
    if (auto* own = gameObject().GetComponent<RectTransform>()) {
        own->SetLaidOut(m_rootRect, {0, 0, static_cast<float>(screenPixels.x), static_cast<float>(screenPixels.y)});
    }
    LayoutChildren(transform(), m_rootRect);
}

void UICanvas::LayoutChildren(Transform& parent, const UIRect& parentRect) {
    for (Transform* child : parent.children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        auto* rect = object.GetComponent<RectTransform>();
        // An object without a rectangle takes its parent's, so plain grouping objects are allowed.
        UIRect own = parentRect;
        if (rect) {
            own = rect->LayoutIn(parentRect);
            rect->SetLaidOut(own, {own.x * m_scaleFactor, own.y * m_scaleFactor, own.width * m_scaleFactor,
                                   own.height * m_scaleFactor});
            m_drawOrder.push_back(rect);
        }
        LayoutChildren(*child, own);
    }
}

Vec2 UICanvas::ReferenceToScreen(Vec2 referencePixels) const {
    return {referencePixels.x * static_cast<float>(m_screenPixels.x) / kReferenceWidthPixels,
            referencePixels.y * static_cast<float>(m_screenPixels.y) / kReferenceHeightPixels};
}

}  // namespace gv
