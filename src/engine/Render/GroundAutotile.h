#pragma once
// Ground drawn by its eight neighbours: each quarter of a cell looks at the two side neighbours and
// the diagonal toward its corner, so open sides get a worn edge, lone corners a rounded outer corner
// and notches an inner corner, with only five quarter pictures. The art paints each of them under
// the name SpriteName gives (a level theme's own under that name + "@" + the theme).

#include <array>
#include <cstdint>

namespace gv {

enum class GroundQuarter : uint8_t { Fill, HorizontalEdge, VerticalEdge, OuterCorner, InnerCorner };

struct GroundAutotile {
    // Quarters of a cell: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    static constexpr int kQuarterCount = 4;
    // `side` is the neighbour to the left or right of the quarter, `vertical` above or below it,
    // `diagonal` the one across its corner (all: same ground there).
    static constexpr GroundQuarter Choose(bool side, bool vertical, bool diagonal) {
        if (!side && !vertical) return GroundQuarter::OuterCorner;
        if (side && !vertical) return GroundQuarter::HorizontalEdge;
        if (!side && vertical) return GroundQuarter::VerticalEdge;
        return diagonal ? GroundQuarter::Fill : GroundQuarter::InnerCorner;
    }
    // The picture whose quarters serve the given quarter kind.
    static constexpr const char* SpriteName(GroundQuarter quarter) {
        switch (quarter) {
            case GroundQuarter::Fill: return "tile/ground/fill";
            case GroundQuarter::HorizontalEdge: return "tile/ground/horizontal_edge";
            case GroundQuarter::VerticalEdge: return "tile/ground/vertical_edge";
            case GroundQuarter::OuterCorner: return "tile/ground/outer_corner";
            case GroundQuarter::InnerCorner: return "tile/ground/inner_corner";
        }
        return "tile/ground/fill";
    }
    // All four quarters of a cell from a same-ground test of the neighbour at (dx, dy), y up.
    template <class Same>
    static std::array<GroundQuarter, kQuarterCount> ChooseCell(Same&& same) {
        const bool up = same(0, 1), down = same(0, -1), left = same(-1, 0), right = same(1, 0);
        return {Choose(left, up, same(-1, 1)), Choose(right, up, same(1, 1)), Choose(right, down, same(1, -1)),
                Choose(left, down, same(-1, -1))};
    }
};

}  // namespace gv
