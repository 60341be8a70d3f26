#include "app/Bot/NavigationField.h"

#include <cmath>
#include <deque>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tilemap/TilemapLayer.h"

namespace gv {

namespace {

constexpr const char* kGroundLayer = "Ground";
constexpr const char* kExitTag = "Finish";
// The character's middle above its feet: the cell it is in is the cell of its middle.
constexpr float kBodyMiddle = 0.5f;
// How far around a solid or unmeasured cell the nearest measured one is looked for.
constexpr int kNearbyCells = 1;

bool IsSolidAt(const PhysicsWorld& physics, Vec2 point, LayerSet solidLayers, std::vector<Collider2D*>& scratch) {
    scratch.clear();
    physics.OverlapPointAll(point, solidLayers, scratch);
    for (const Collider2D* collider : scratch) {
        if (!collider->isTrigger()) return true;
    }
    return false;
}

}  // namespace

std::optional<NavigationField> NavigationField::Measure(World& world, LayerSet solidLayers, Vec2 start) {
    const PhysicsWorld* physics = PhysicsWorld::Current();
    const GameObject* exit = world.FindWithTag(kExitTag);
    if (!physics || !exit) return std::nullopt;
    std::vector<TilemapGroup*> groups;
    world.FindObjectsOfType(groups);
    const TilemapLayer* ground = nullptr;
    for (const TilemapGroup* group : groups) {
        if (const TilemapLayer* layer = group->FindLayer(kGroundLayer); layer && layer->HasExtent()) ground = layer;
    }
    if (!ground) return std::nullopt;

    NavigationField field;
    field.m_minX = ground->minX();
    field.m_minY = ground->minY();
    field.m_width = ground->gridWidth();
    field.m_height = ground->gridHeight();
    field.m_solid.assign(static_cast<size_t>(field.m_width) * field.m_height, 0);
    std::vector<Collider2D*> scratch;
    for (int y = field.m_minY; y < field.m_minY + field.m_height; ++y) {
        for (int x = field.m_minX; x < field.m_minX + field.m_width; ++x) {
            const Vec2 middle{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            field.m_solid[field.Index(x, y)] = IsSolidAt(*physics, middle, solidLayers, scratch) ? 1 : 0;
        }
    }
    const Vec3 exitPosition = exit->transform().position();
    field.m_exit = {exitPosition.x, exitPosition.y};
    const int exitX = static_cast<int>(std::floor(exitPosition.x));
    const int exitY = static_cast<int>(std::floor(exitPosition.y + kBodyMiddle));
    field.Flood(exitX, exitY);
    if (field.DistanceAt(start) == kUnreachable) {
        field.m_needsHeadroom = false;
        field.Flood(exitX, exitY);
    }
    return field;
}

bool NavigationField::IsSolid(int x, int y) const { return !Inside(x, y) || m_solid[Index(x, y)] != 0; }

// The character is 1.4 cells tall: a passage of one open cell under a solid one does not let it by.
bool NavigationField::IsRoomy(int x, int y) const { return !IsSolid(x, y) && !IsSolid(x, y + 1); }

void NavigationField::Flood(int exitX, int exitY) {
    m_distance.assign(m_solid.size(), kUnreachable);
    std::deque<std::pair<int, int>> open;
    // The exit's own cell may be drawn into the ground; its open neighbours start the flood then.
    for (int dy = -kNearbyCells; dy <= kNearbyCells; ++dy) {
        for (int dx = -kNearbyCells; dx <= kNearbyCells; ++dx) {
            const int x = exitX + dx;
            const int y = exitY + dy;
            if (!Passable(x, y)) continue;
            if ((dx != 0 || dy != 0) && Passable(exitX, exitY)) continue;
            m_distance[Index(x, y)] = 0;
            open.emplace_back(x, y);
        }
    }
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        const int next = m_distance[Index(x, y)] + 1;
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (!Passable(nx, ny) || m_distance[Index(nx, ny)] <= next) continue;
            m_distance[Index(nx, ny)] = next;
            open.emplace_back(nx, ny);
        }
    }
}

int NavigationField::CellDistance(int x, int y) const {
    if (!Inside(x, y)) return kUnreachable;
    return m_distance[Index(x, y)];
}

int NavigationField::DistanceAt(Vec2 feet) const {
    const int x = static_cast<int>(std::floor(feet.x));
    const int y = static_cast<int>(std::floor(feet.y + kBodyMiddle));
    int best = CellDistance(x, y);
    if (best != kUnreachable) return best;
    // Pressed against a wall or a ceiling, the middle may sit in a solid cell's edge.
    for (int dy = -kNearbyCells; dy <= kNearbyCells; ++dy) {
        for (int dx = -kNearbyCells; dx <= kNearbyCells; ++dx) {
            const int d = CellDistance(x + dx, y + dy);
            if (d != kUnreachable && d + 1 < best) best = d + 1;
        }
    }
    return best;
}

}  // namespace gv
