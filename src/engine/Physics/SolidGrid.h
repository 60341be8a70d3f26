#pragma once
// Which cells of a rectangular block of tile cells are solid: the input of the tile collider's merger.
// Cell (x, y) of the grid is world cell (originX + x, originY + y) and spans one unit each way.

#include <cstdint>
#include <vector>

namespace gv {

class SolidGrid {
public:
    SolidGrid() = default;
    SolidGrid(int32_t originX, int32_t originY, int32_t width, int32_t height)
        : m_originX(originX), m_originY(originY), m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
          m_cells(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0) {}

    int32_t originX() const { return m_originX; }
    int32_t originY() const { return m_originY; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

    // Grid coordinates; outside the grid nothing is solid.
    bool IsSolid(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
        return m_cells[Index(x, y)] != 0;
    }
    void SetSolid(int32_t x, int32_t y, bool solid) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        m_cells[Index(x, y)] = solid ? 1 : 0;
    }

private:
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }

    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_cells;
};

}  // namespace gv
