#pragma once
// How far each open cell of a level is from the exit, through passages tall enough for the
// character: the bot's sense of direction. It says nothing about whether a jump can be made; the real simulation says that.
//
// Locked doors are walls until their key is touched. The field knows every door and its keys, and
// measures the way separately for each set of doors unlocked so far (the level's stage): where the
// exit lies behind a locked door, the way leads to the nearest key of a locked door first, and any
// key touched brings the character nearer to the exit than every spot before it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math/Vec2.h"
#include "engine/Physics/LayerSet.h"

class Door;

namespace gv {

class World;

class NavigationField {
public:
    static constexpr int kUnreachable = 1 << 30;
    // Doors the field tells apart; the doors beyond these are plain walls.
    static constexpr int kMaxDoors = 3;
    static constexpr int kStages = 1 << kMaxDoors;

    // Reads the solid cells of the level's ground from the physics world (colliders on `solidLayers`
    // that are not triggers and not carried by moving bodies, such as lifts), the doors and their keys,
    // and measures the open cells' distances from the exit (the object tagged "Finish"), through
    // passages the character fits in; where that leaves no way from `start`, through any open cells
    // (the bot then looks for a way the field cannot see). Answers none when the level has no ground
    // or no exit.
    static std::optional<NavigationField> Measure(World& world, LayerSet solidLayers, Vec2 start);

    // Steps from the cell holding the character (feet at `feet`) to the exit in the level's current
    // stage, a key's detour counted in; kUnreachable when there is no way through open cells.
    int DistanceAt(Vec2 feet) const;
    // Which doors are unlocked now, one bit a door.
    int Stage() const;
    Vec2 exit() const { return m_exit; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int minX() const { return m_minX; }
    int minY() const { return m_minY; }
    bool IsSolid(int x, int y) const;
    // Open, with open space above it for the character's head.
    bool IsRoomy(int x, int y) const;

private:
    struct DoorSite {
        const Door* door = nullptr;
        std::vector<std::pair<int, int>> keys;
    };
    // The distances of one stage: to the exit, and to the nearest key of a door still locked.
    struct StageField {
        bool measured = false;
        bool needsHeadroom = true;
        std::vector<int> toExit;
        std::vector<int> toKey;
    };
    // A cell's contents: open, solid, or one of the doors (kDoorCell + its index).
    static constexpr uint8_t kOpen = 0;
    static constexpr uint8_t kSolid = 1;
    static constexpr uint8_t kDoorCell = 2;

    int Index(int x, int y) const { return (y - m_minY) * m_width + (x - m_minX); }
    bool Inside(int x, int y) const {
        return x >= m_minX && y >= m_minY && x < m_minX + m_width && y < m_minY + m_height;
    }
    void FindDoors(World& world);
    const StageField& FieldOf(int stage, int x, int y) const;
    void MeasureStage(StageField& field, int stage, bool needsHeadroom) const;
    void Flood(std::vector<int>& distance, const std::vector<std::pair<int, int>>& goals, int stage,
               bool needsHeadroom) const;
    bool OpenIn(int x, int y, int stage) const;
    bool Passable(int x, int y, int stage, bool needsHeadroom) const {
        return OpenIn(x, y, stage) && (!needsHeadroom || OpenIn(x, y + 1, stage));
    }
    static int CellDistance(const std::vector<int>& distance, int index);
    int NearestDistance(const std::vector<int>& distance, int x, int y) const;
    int LockedDoors(int stage) const;

    int m_minX = 0;
    int m_minY = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_solid;
    std::vector<DoorSite> m_doors;
    std::pair<int, int> m_exitCell;
    // Measured when first asked for: most levels only ever see their first stage.
    mutable std::array<StageField, kStages> m_stages;
    Vec2 m_exit;
};

}  // namespace gv
