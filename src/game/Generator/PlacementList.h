#pragma once
// The placement areas of a pattern group or a shared mask name, in the order they were placed, with
// a bucket index by position so that spacing checks look only at the areas nearby: a level build asks
// these lists about every candidate position, tens of thousands of times.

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
    // Forgets every area, keeping the storage of the list itself.
    void Clear() {
        m_rects.clear();
        m_columns.clear();
        m_firstColumn = 0;
        m_widest = 0;
        m_tallest = 0;
    }

    // The same answer as PatternGenerator::CheckOverlapsWithDistance(area, rects(), distance).
    bool IsFree(const gv::RectI& area, float distance) const;

private:
    // Areas are bucketed by xMin in columns of this many cells.
    static constexpr int64_t kColumnCells = 16;

    struct Entry {
        int32_t xMin, yMin, xMax, yMax;
    };

    std::vector<gv::RectI> m_rects;
    std::vector<std::vector<Entry>> m_columns;  // column k holds xMin in [m_firstColumn + k] * kColumnCells ..., by yMin
    int64_t m_firstColumn = 0;
    int64_t m_widest = 0;   // largest xMax - xMin so far
    int64_t m_tallest = 0;  // largest yMax - yMin so far
};
