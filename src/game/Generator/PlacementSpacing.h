#pragma once
// The two spacing rules of pattern placements, shared by the plain list checks and the indexed list:
// rectangles overlap strictly (touching is free), and a position is "closer than d" when
// d > sqrt(dx * dx + dy * dy) taken in binary32 between the rectangles' positions (xMin, yMin).

#include <cmath>
#include <cstdint>

#include "engine/Math/RectI.h"

namespace PlacementSpacing {

inline bool OverlapsStrictly(const gv::RectI& rect, const gv::RectI& other) {
    return other.xMin() < rect.xMax() && rect.xMin() < other.xMax() && other.yMin() < rect.yMax() &&
           rect.yMin() < other.yMax();
}

// "distance > |position difference|", the distance taken in binary32 as sqrt(dx * dx + dy * dy).
// The placement lists grow to hundreds over a level, so most pairs are rejected on the exact integer
// square first: beyond (distance + 1)^2 the float root can only be larger than the distance.
class CloserThan {
public:
    explicit CloserThan(float distance) : m_distance(distance) {
        if (!(distance > 0.0f)) {
            m_reach = kNeverCloser;  // a root is never below zero (nor below a NaN)
        } else if (distance < kLargestPrefilteredDistance) {
            m_reach = static_cast<int64_t>(distance) + 1;
        }
        m_reachSquared = m_reach * m_reach;
    }
    // How far in x or y a position may lie and still be closer; kNoPrefilter: any distance.
    int64_t reach() const { return m_reach; }
    bool operator()(const gv::RectI& area, const gv::RectI& other) const {
        if (m_reach == kNeverCloser) return false;
        if (m_reach != kNoPrefilter) {
            const int64_t dx = int64_t{area.xMin()} - other.xMin();
            const int64_t dy = int64_t{area.yMin()} - other.yMin();
            if (dx > m_reach || dx < -m_reach || dy > m_reach || dy < -m_reach) return false;
            if (dx * dx + dy * dy > m_reachSquared) return false;
        }
        const float fx = static_cast<float>(area.xMin()) - static_cast<float>(other.xMin());
        const float fy = static_cast<float>(area.yMin()) - static_cast<float>(other.yMin());
        const float squared = fx * fx + fy * fy;
        return m_distance > std::sqrt(squared);
    }

    static constexpr int64_t kNeverCloser = -1;
    static constexpr int64_t kNoPrefilter = 0;

private:
    // Above this the integer squares could overflow; such distances take the float path only.
    static constexpr float kLargestPrefilteredDistance = 1.0e9f;

    float m_distance;
    int64_t m_reach = kNoPrefilter;
    int64_t m_reachSquared = 0;
};

}  // namespace PlacementSpacing
