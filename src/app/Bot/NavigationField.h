#pragma once
// How far each open cell of a level is from the exit, through passages tall enough for the
// character: the bot's sense of direction. It says nothing about whether a jump can be made; the real simulation says that.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"

namespace gv {

class World;

class NavigationField {
public:
    static constexpr int kUnreachable = 1 << 30;

    // Reads the solid cells of the level's ground from the physics world (colliders on `solidLayers`
    // that are not triggers) and measures every open cell's distance from the exit (the object tagged
    // "Finish"), through passages the character fits in; where that leaves no way from `start`,
    // through any open cells (the bot then looks for a way the field cannot see). Answers none when
    // the level has no ground or no exit.
    static std::optional<NavigationField> Measure(World& world, LayerSet solidLayers, Vec2 start);

    // Steps from the cell holding the character (feet at `feet`) to the exit; kUnreachable when
    // there is no way through open cells.
    int DistanceAt(Vec2 feet) const;
    Vec2 exit() const { return m_exit; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int minX() const { return m_minX; }
    int minY() const { return m_minY; }
    bool IsSolid(int x, int y) const;
    // Open, with open space above it for the character's head.
    bool IsRoomy(int x, int y) const;

private:
    int Index(int x, int y) const { return (y - m_minY) * m_width + (x - m_minX); }
    bool Inside(int x, int y) const {
        return x >= m_minX && y >= m_minY && x < m_minX + m_width && y < m_minY + m_height;
    }
    int CellDistance(int x, int y) const;
    void Flood(int exitX, int exitY);
    bool Passable(int x, int y) const { return m_needsHeadroom ? IsRoomy(x, y) : !IsSolid(x, y); }

    int m_minX = 0;
    int m_minY = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_solid;
    std::vector<int> m_distance;
    Vec2 m_exit;
    bool m_needsHeadroom = true;
};

}  // namespace gv
