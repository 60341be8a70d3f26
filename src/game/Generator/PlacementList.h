#pragma once
// The placement areas of a pattern group or a shared mask name, in the order they were placed, with
// an index by x so that spacing checks look only at the areas nearby: over a large level these lists
// hold hundreds of areas and are asked about every candidate position.

#include <cstdint>
#include <vector>

#include "engine/Math/RectI.h"

class PlacementList {
public:
    void Add(const gv::RectI& area);
    void Append(const std::vector<gv::RectI>& areas) {
        for (const gv::RectI& area : areas) Add(area);
    }
    // In placement order.
    const std::vector<gv::RectI>& rects() const { return m_rects; }
    size_t size() const { return m_rects.size(); }
    bool empty() const { return m_rects.empty(); }

    // The same answer as PatternGenerator::CheckOverlapsWithDistance(area, rects(), distance).
    bool IsFree(const gv::RectI& area, float distance) const;

private:
    struct Entry {
        int32_t xMin, yMin, xMax, yMax;
    };
    std::vector<gv::RectI> m_rects;
    std::vector<Entry> m_byX;  // sorted by xMin
    int64_t m_widest = 0;      // largest xMax - xMin so far
};
