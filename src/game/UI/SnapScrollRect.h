#pragma once
// A carousel on a scroll view that settles on the element nearest the middle once a swipe has slowed
// down, and tells its listeners whenever another element becomes the nearest. Settling stops while a
// finger drags and starts again when it lets go; it runs on real time, so it works in a paused game.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollView.h"

class SnapScrollRect : public gv::Component {
    GV_COMPONENT(SnapScrollRect)
public:
    // Within this squared distance of its element the content is placed exactly on it.
    static constexpr float kSettledSquaredDistance = 0.25f;

    bool Horizontal = true;
    // Smoothing time of the settle motion, seconds.
    float DecelerationRate = 5.0f;
    // Scroll speed below which settling starts; also the settle motion's speed limit.
    int32_t FastSwipeThreshold = 100;
    // Told (index, element object) when another element becomes the nearest.
    std::vector<std::function<void(int32_t, gv::GameObject*)>> OnSnapChanged;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Update() override;

    // The index (into the reverse child order) of the element nearest the middle.
    int32_t GetNearestElement() const;
    // Puts the element of `index` (clamped to the elements) in the middle at once.
    void SetElement(int32_t index);

    bool settling() const { return m_lerp; }
    const std::vector<gv::Vec2>& positions() const { return m_positions; }

private:
    void Refresh();
    void FollowDrag();

    gv::Ref<gv::ScrollView> m_scrollRect;
    gv::Ref<gv::RectTransform> m_container;
    std::vector<gv::Vec2> m_positions;
    bool m_lerp = false;
    bool m_wasDragging = false;
    int32_t m_elementsCount = 0;
    int32_t m_nearestElement = 0;
    int32_t m_lastElement = -1;
};
