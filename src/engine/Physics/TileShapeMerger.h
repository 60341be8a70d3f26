#pragma once
// Covers the solid cells of a grid with few rectangles, so that a level of thousands of solid cells
// becomes a few hundred shapes. Greedy: from the lowest row up, left to right, each uncovered solid
// cell starts a rectangle that runs right as far as the row stays solid and uncovered, then grows
// upward while the whole span above is solid and uncovered. Rectangles never overlap and cover every
// solid cell exactly once.

#include <vector>

#include "engine/Math/RectI.h"
#include "engine/Physics/SolidGrid.h"

namespace gv {

class TileShapeMerger {
public:
    // Rectangles in world cells (grid origin added). `out` is cleared first.
    static void MergeRectangles(const SolidGrid& grid, std::vector<RectI>& out);
};

}  // namespace gv
