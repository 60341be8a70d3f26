/*
 * Finds the carousel element nearest the middle each frame and, after a drag, eases the content
 * onto it. Update collects the places, follows the drag, reports a changed nearest element, and
 * moves the content only while m_lerp is set and the scroll is slow. A drag's end is the one thing
 * that sets m_lerp; a new drag or arrival clears it.
 */
#include "game/UI/SnapScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "game/UI/CarouselPositions.h"

void SnapScrollRect::Reflect(gv::Reflector& r) {
    r.Field("Horizontal", Horizontal);
    r.Field("DecelerationRate", DecelerationRate);
    r.Field("FastSwipeThreshold", FastSwipeThreshold);
}

void SnapScrollRect::Awake() {
    m_scrollRect = gameObject().GetComponent<gv::ScrollView>();
    if (gv::ScrollView* view = m_scrollRect.Get()) m_container = view->content;
    Refresh();
}

// Run every frame and before SetElement, so places and count follow elements that are added,
// removed or moved.
void SnapScrollRect::Refresh() {
    if (const gv::RectTransform* content = m_container.Get()) CarouselPositions::Collect(*content, m_positions);
    m_elementsCount = static_cast<int32_t>(m_positions.size());
}

// The scroll view reports the finger; a drag's end arms the settling, its start disarms it.
void SnapScrollRect::FollowDrag() {
    const gv::ScrollView* view = m_scrollRect.Get();
    const bool dragging = view && view->isDragging();
    if (dragging && !m_wasDragging) m_lerp = false;
    if (!dragging && m_wasDragging) m_lerp = true;
    // Kept for the next frame, where a difference from the new state marks the start or end of a
    // drag.
    m_wasDragging = dragging;
}

int32_t SnapScrollRect::GetNearestElement() const {
    const gv::RectTransform* content = m_container.Get();
    if (!content || m_positions.empty()) return 0;
    int32_t nearest = 0;
    float best = 0.0f;
    for (size_t i = 0; i < m_positions.size(); ++i) {
        const gv::Vec2 d = m_positions[i] - content->anchoredPosition;
        const float squared = d.x * d.x + d.y * d.y;
        // Squared distances order the same as real ones and need no root. On a tie the lower index
        // wins.
        if (i == 0 || squared < best) {
            best = squared;
            nearest = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

void SnapScrollRect::Update() {
    Refresh();
    FollowDrag();
    gv::RectTransform* content = m_container.Get();
    gv::ScrollView* view = m_scrollRect.Get();
    if (!content || !view || m_positions.empty()) return;
    m_nearestElement = GetNearestElement();
    // m_lastElement starts at -1, so the first update with elements reports one even if nothing
    // has moved.
    if (m_nearestElement != m_lastElement) {
        m_lastElement = m_nearestElement;
        const size_t child = CarouselPositions::ChildOf(static_cast<size_t>(m_nearestElement), m_positions.size());
        gv::GameObject* element = &content->transform().GetChild(child)->gameObject();
        // Copied, so a listener may change the list during the calls.
        const auto listeners = OnSnapChanged;
        for (const auto& listener : listeners) {
            if (listener) listener(m_nearestElement, element);
        }
    }
    const float speed = Horizontal ? view->velocity().x : view->velocity().y;
    // Only speed along the chosen axis counts. At a threshold of 100, a speed of 100 still waits
    // and 99 lets the settling run.
    if (!m_lerp || std::abs(speed) >= static_cast<float>(FastSwipeThreshold)) return;
    const gv::Vec2 target = m_positions[static_cast<size_t>(m_nearestElement)];
    gv::Vec2 rate{};
    content->anchoredPosition = gv::Mathf::SmoothDamp(content->anchoredPosition, target, rate, DecelerationRate,
                                                      static_cast<float>(FastSwipeThreshold),
                                                      gv::Time::UnscaledDeltaTime());
    const gv::Vec2 left = target - content->anchoredPosition;
    // The limit of 0.25 is a distance of 0.5: an offset of (0.3, 0.3) gives 0.18 and snaps, while
    // (0.5, 0) gives 0.25 and does not yet.
    if (left.x * left.x + left.y * left.y < kSettledSquaredDistance) {
        content->anchoredPosition = target;
        view->StopMovement();
        // The content is then left alone until another drag ends.
        m_lerp = false;
    }
}

void SnapScrollRect::SetElement(int32_t index) {
    Refresh();
    gv::RectTransform* content = m_container.Get();
    if (!content || m_positions.empty()) return;
    // With 5 elements an index of 9 becomes 4 and -1 becomes 0. Listeners are not called here; the
    // next Update notices the new nearest element and tells them.
    const int32_t clamped = std::clamp(index, 0, m_elementsCount - 1);
    content->anchoredPosition = m_positions[static_cast<size_t>(clamped)];
}
