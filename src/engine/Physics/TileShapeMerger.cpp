/*
 * Scans the grid once, marking taken cells in a scratch mask; each rectangle is marked before the
 * scan moves on, which keeps the next ones from overlapping it.
 */
#include "engine/Physics/TileShapeMerger.h"

namespace gv {

void TileShapeMerger::MergeRectangles(const SolidGrid& grid, std::vector<RectI>& out) {
    out.clear();
    const int32_t w = grid.width();
    const int32_t h = grid.height();
    std::vector<uint8_t> covered(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    auto isFree = [&](int32_t x, int32_t y) {
        return grid.IsSolid(x, y) && covered[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] == 0;
    };
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (!isFree(x, y)) continue;
            int32_t runEnd = x + 1;
            while (runEnd < w && isFree(runEnd, y)) ++runEnd;
            // With origin 0, row 0 solid at x 0 to 2 and row 1 only at 0 and 1, the span fails at
            // x = 2, giving {0, 0, 3, 1} and later {0, 1, 2, 1}.
            int32_t top = y + 1;
            for (; top < h; ++top) {
                bool whole = true;
                for (int32_t cx = x; cx < runEnd && whole; ++cx) whole = isFree(cx, top);
                if (!whole) break;
            }
            for (int32_t cy = y; cy < top; ++cy) {
                for (int32_t cx = x; cx < runEnd; ++cx) {
                    covered[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)] = 1;
                }
            }
            out.push_back({grid.originX() + x, grid.originY() + y, runEnd - x, top - y});
            // The loop's own ++x then lands on runEnd.
            x = runEnd - 1;
        }
    }
}

}  // namespace gv
