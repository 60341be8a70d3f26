/*
 * Keeps placed areas both as a plain list and in column buckets sorted by yMin, so a spacing query
 * can skip areas too far away to matter. Adding an area also updates the largest width and height
 * seen, from which a query works out how far to look. The buckets only narrow the candidates: the
 * final decision uses the same overlap and distance tests as the full scan.
 */
#include "game/Generator/PlacementList.h"

#include <algorithm>

#include "game/Generator/PlacementSpacing.h"

namespace {
// Floor division, so negative positions land in the right column.
int64_t ColumnOf(int64_t x, int64_t cells) { return x >= 0 ? x / cells : -((-x + cells - 1) / cells); }
// Beyond this many columns a query scans every area instead (huge distances or sizes).
constexpr int64_t kMostColumnsScanned = 64;
}  // namespace

void PlacementList::Add(const gv::RectI& area) {
    m_rects.push_back(area);
    const Entry entry{area.xMin(), area.yMin(), area.xMax(), area.yMax()};
    // With 16-cell columns, x = 15 falls in column 0, -1 and -16 in column -1, and -17 in column
    // -2.
    const int64_t column = ColumnOf(entry.xMin, kColumnCells);
    if (m_columns.empty()) m_firstColumn = column;
    // Growing to the left shifts the existing buckets, so m_firstColumn must move with them before
    // the index is taken. If the first column is 2 and the new one is -1, three empty buckets go
    // in front and the index becomes 0.
    if (column < m_firstColumn) {
        m_columns.insert(m_columns.begin(), static_cast<size_t>(m_firstColumn - column), {});
        m_firstColumn = column;
    }
    const auto index = static_cast<size_t>(column - m_firstColumn);
    if (index >= m_columns.size()) m_columns.resize(index + 1);
    // Each column is kept in order of yMin, so that a query reads only the rows it can reach.
    std::vector<Entry>& bucket = m_columns[index];
    bucket.insert(std::upper_bound(bucket.begin(), bucket.end(), entry.yMin,
                                   [](int32_t yMin, const Entry& other) { return yMin < other.yMin; }),
                  entry);
    m_widest = std::max(m_widest, int64_t{entry.xMax} - entry.xMin);
    m_tallest = std::max(m_tallest, int64_t{entry.yMax} - entry.yMin);
}

bool PlacementList::IsFree(const gv::RectI& area, float distance) const {
    if (m_rects.empty()) return true;
    const PlacementSpacing::CloserThan closer(distance);
    const int64_t areaXMin = area.xMin();
    const int64_t areaYMin = area.yMin();
    // Only areas starting in this window can overlap the area or lie closer than the distance.
    int64_t from = areaXMin - m_widest;
    int64_t to = area.xMax();
    int64_t bottom = areaYMin - m_tallest;
    int64_t top = area.yMax();
    // Distance is measured between the minimum corners, so the reach extends from areaXMin and
    // areaYMin, not from the far edges. A distance of 2.5 has reach 3.
    if (closer.reach() > 0) {
        from = std::min(from, areaXMin - closer.reach());
        to = std::max(to, areaXMin + closer.reach());
        bottom = std::min(bottom, areaYMin - closer.reach());
        top = std::max(top, areaYMin + closer.reach());
    }
    // Clamping keeps the indexes inside m_columns. A window entirely beside the stored columns
    // gives last < first, and the loop is skipped.
    const int64_t firstColumn = std::max(ColumnOf(from, kColumnCells), m_firstColumn);
    const int64_t lastColumn =
        std::min(ColumnOf(to, kColumnCells), m_firstColumn + static_cast<int64_t>(m_columns.size()) - 1);
    // Without a prefilter the distance puts no bound on the window, so the buckets cannot rule
    // anything out.
    if (closer.reach() == PlacementSpacing::CloserThan::kNoPrefilter || lastColumn - firstColumn > kMostColumnsScanned) {
        for (const gv::RectI& other : m_rects)
            if (PlacementSpacing::OverlapsStrictly(other, area) || closer(area, other)) return false;
        return true;
    }
    for (int64_t column = firstColumn; column <= lastColumn; ++column) {
        const std::vector<Entry>& bucket = m_columns[static_cast<size_t>(column - m_firstColumn)];
        auto it = std::lower_bound(bucket.begin(), bucket.end(), bottom,
                                   [](const Entry& entry, int64_t yMin) { return entry.yMin < yMin; });
        for (; it != bucket.end() && it->yMin <= top; ++it) {
            const Entry& entry = *it;
            // The outer columns can also hold areas that start outside the window.
            if (entry.xMin < from || entry.xMin > to) continue;
            const gv::RectI other(entry.xMin, entry.yMin, entry.xMax - entry.xMin, entry.yMax - entry.yMin);
            if (PlacementSpacing::OverlapsStrictly(other, area) || closer(area, other)) return false;
        }
    }
    return true;
}
