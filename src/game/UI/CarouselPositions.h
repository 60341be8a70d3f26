#pragma once
// Where a carousel's content has to stand to bring each of its elements to the middle, for the
// snapping and scaling carousels. A carousel's content is pinned to the middle of its window and its
// elements are placed by their anchored positions inside it, so element k is in the middle when the
// content's anchored position is minus element k's. Entry i is that position for child
// (count - 1 - i): the list runs in reverse child order.

#include <vector>

#include "engine/Math/Vec2.h"

namespace gv {
class RectTransform;
}

class CarouselPositions {
public:
    // Refills `positions` from the content's children (no allocation while the count stays).
    static void Collect(const gv::RectTransform& content, std::vector<gv::Vec2>& positions);
    // The child shown by entry `index`.
    static size_t ChildOf(size_t index, size_t count) { return count - 1 - index; }
};
