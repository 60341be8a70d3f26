/*
 * Scales the children of the scroll view's content each frame by their distance from the middle.
 * Update collects the places anew, measures each against the content's position, and passes the
 * distance through ScaleAt and Evaluate to the child's local scale.
 */
#include "game/UI/ScaleScrollRect.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/ScrollView.h"
#include "game/UI/CarouselPositions.h"

void ScaleScrollRect::Reflect(gv::Reflector& r) {
    r.Field("ScaleCurve", ScaleCurve);
    r.Field("DistanceForScale", DistanceForScale);
}

void ScaleScrollRect::Awake() {
    if (auto* view = gameObject().GetComponent<gv::ScrollView>()) m_container = view->content;
}

// Times outside the keys take the nearest end key's scale, and an empty curve gives 1. With keys
// (0, 0.5) and (1, 1), t = 0.75 gives 0.5 + 0.5 * 0.75 = 0.875.
float ScaleScrollRect::Evaluate(float t) const {
    if (ScaleCurve.empty()) return 1.0f;
    if (t <= ScaleCurve.front().x) return ScaleCurve.front().y;
    for (size_t k = 1; k < ScaleCurve.size(); ++k) {
        const gv::Vec2 a = ScaleCurve[k - 1], b = ScaleCurve[k];
        if (t > b.x) continue;
        const float span = b.x - a.x;
        return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
    return ScaleCurve.back().y;
}

float ScaleScrollRect::ScaleAt(float distance, float defaultDistance) const {
    const float reach = defaultDistance * DistanceForScale;
    // With a width of 400 and DistanceForScale 0.5 the reach is 200, so a distance of 50 gives t =
    // 0.75. A reach of zero never gets to the division.
    if (reach > 0.0f && distance < reach) return Evaluate(1.0f - distance / reach);
    return ScaleCurve.empty() ? 1.0f : ScaleCurve.front().y;
}

// The window's width in reference pixels, as of the last layout (its own scale taken out).
float ScaleScrollRect::DefaultDistance() const {
    const auto* rect = gameObject().GetComponent<gv::RectTransform>();
    if (!rect) return 0.0f;
    const float scale = rect->inherited().scale.x;
    // A scale of zero cannot be divided out, so the size delta stands in.
    return scale > 0.0f ? rect->canvasRect().width / scale : rect->sizeDelta.x;
}

void ScaleScrollRect::Update() {
    const gv::RectTransform* content = m_container.Get();
    if (!content) return;
    CarouselPositions::Collect(*content, m_positions);
    const float defaultDistance = DefaultDistance();
    const auto& children = content->transform().children();
    for (size_t i = 0; i < m_positions.size(); ++i) {
        // An element is in the middle when the content's position equals its place.
        const gv::Vec2 d = m_positions[i] - content->anchoredPosition;
        const float scale = ScaleAt(std::sqrt(d.x * d.x + d.y * d.y), defaultDistance);
        // The element whose place this is (the places run in reverse child order).
        children[CarouselPositions::ChildOf(i, children.size())]->SetLocalScale({scale, scale, scale});
    }
}
