#include "game/Generator/Connection.h"

#include <algorithm>

#include "engine/Math/Random.h"
#include "game/Generator/RectIntExtentions.h"

using gv::RectI;
using gv::Vec2i;

namespace {
// A diagonal opening is the rectangle between the two closest room corners, grown by this on every side.
constexpr int32_t kDiagonalMarginCells = 1;
}  // namespace

void Connection::PrepareConnection() {
    const bool vertical = a->x == b->x;
    Vec2i offset;
    if (vertical) {
        start = a->y < b->y ? a : b;
        end = start == a ? b : a;
        connectionType = ConnectionType::Vertical;
        offset = {0, a->height};
    } else {
        start = a->x < b->x ? a : b;
        end = start == a ? b : a;
        connectionType = ConnectionType::Horizontal;
        offset = {a->width, 0};
    }

    if (a->room.Overlaps(b->room)) {
        // from inside the start room, through the chunk border, to inside the end room
        boundsRect = RectIntExtentions::Intersect(a->room, b->room);
        boundsRect.width += offset.x;
        boundsRect.height += offset.y;
        return;
    }

    RectI shiftedEnd = end->room;
    shiftedEnd.x += offset.x;
    shiftedEnd.y += offset.y;
    const auto closest = RectIntExtentions::FindClosestPoints(start->room, shiftedEnd);
    boundsRect = RectIntExtentions::CaclulateRectFromPoints(boundsRect, closest[0], closest[1]);
    boundsRect = RectIntExtentions::Expand(boundsRect, kDiagonalMarginCells);
    connectionType = ConnectionType::Diagonal;
}

void Connection::CutConnectionBounds(int32_t connectionHeight) {
    if (connectionType == ConnectionType::Diagonal) return;
    const int32_t c = connectionHeight;
    boundsRect.width = std::max(boundsRect.width, c);
    boundsRect.height = std::max(boundsRect.height, c);
    if (fullConnection) return;

    // across the opening: along x for a vertical pair, along y for a horizontal one
    const bool vertical = connectionType == ConnectionType::Vertical;
    int32_t& position = vertical ? boundsRect.x : boundsRect.y;
    int32_t& size = vertical ? boundsRect.width : boundsRect.height;
    const int32_t lo = std::min(position, position + size);
    const int32_t hi = std::max(position, position + size);
    const int32_t from = gv::Random::RandomInt(lo, hi - c + 1);
    const int32_t to = gv::Random::RandomInt(from + c, hi + 1);
    position = from;
    size = to - from;
}
