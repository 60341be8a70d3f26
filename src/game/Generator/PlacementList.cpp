#include "game/Generator/PlacementList.h"

#include <algorithm>

#include "game/Generator/PlacementSpacing.h"

void PlacementList::Add(const gv::RectI& area) {
    m_rects.push_back(area);
    const Entry entry{area.xMin(), area.yMin(), area.xMax(), area.yMax()};
    auto at = std::upper_bound(m_byX.begin(), m_byX.end(), entry.xMin,
                               [](int32_t x, const Entry& e) { return x < e.xMin; });
    m_byX.insert(at, entry);
    m_widest = std::max(m_widest, int64_t{entry.xMax} - entry.xMin);
}

bool PlacementList::IsFree(const gv::RectI& area, float distance) const {
    const PlacementSpacing::CloserThan closer(distance);
    const int64_t areaXMin = area.xMin();
    // Only areas starting in this x band can overlap the area or lie closer than the distance.
    int64_t from = areaXMin - m_widest;
    int64_t to = area.xMax();
    if (closer.reach() == PlacementSpacing::CloserThan::kNoPrefilter) {
        from = INT64_MIN;
        to = INT64_MAX;
    } else if (closer.reach() > 0) {
        from = std::min(from, areaXMin - closer.reach());
        to = std::max(to, areaXMin + closer.reach());
    }
    auto it = std::lower_bound(m_byX.begin(), m_byX.end(), from, [](const Entry& e, int64_t x) { return e.xMin < x; });
    for (; it != m_byX.end() && it->xMin <= to; ++it) {
        const gv::RectI other(it->xMin, it->yMin, it->xMax - it->xMin, it->yMax - it->yMin);
        if (PlacementSpacing::OverlapsStrictly(other, area) || closer(area, other)) return false;
    }
    return true;
}
