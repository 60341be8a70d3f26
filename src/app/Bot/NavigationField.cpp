#include "app/Bot/NavigationField.h"

#include <cmath>
#include <deque>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tilemap/TilemapLayer.h"
#include "game/World/Environment/Door.h"
#include "game/World/Environment/Key.h"
#include "game/World/Environment/LiftEngine.h"

namespace gv {

namespace {

constexpr const char* kGroundLayer = "Ground";
constexpr const char* kExitTag = "Finish";
// The character's middle above its feet: the cell it is in is the cell of its middle.
constexpr float kBodyMiddle = 0.5f;
// How far around a solid or unmeasured cell the nearest measured one is looked for.
constexpr int kNearbyCells = 1;
// What one locked door on the way adds to the distance: more than any way through a level, so that
// touching a key always counts as progress.
constexpr int kLockedDoorDetour = 1 << 20;

bool IsLiftDeck(const Collider2D& collider) {
    const Rigidbody2D* body = collider.attachedRigidbody();
    return body && body->isKinematic() && collider.gameObject().GetComponentInParent<LiftEngine>() != nullptr;
}

// What a point of the level holds: nothing, a wall, or a half of a door (answered in `door`).
enum class CellContent { Open, Solid, Door };

CellContent ContentAt(const PhysicsWorld& physics, Vec2 point, LayerSet solidLayers, std::vector<Collider2D*>& scratch,
                      const Door*& door) {
    scratch.clear();
    physics.OverlapPointAll(point, solidLayers, scratch);
    CellContent content = CellContent::Open;
    for (const Collider2D* collider : scratch) {
        if (collider->isTrigger()) continue;
        // A lift's deck travels: where it rests at the start is no wall. Other moving bodies (blocks,
        // gates, enemies' platforms) are walls where they stand, as the character meets them.
        if (IsLiftDeck(*collider)) continue;
        if (const Door* found = collider->gameObject().GetComponentInParent<Door>()) {
            door = found;
            content = CellContent::Door;
            continue;
        }
        return CellContent::Solid;
    }
    return content;
}

std::pair<int, int> CellOf(Vec2 feet) {
    return {static_cast<int>(std::floor(feet.x)), static_cast<int>(std::floor(feet.y + kBodyMiddle))};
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
    field.FindDoors(world);
    field.m_solid.assign(static_cast<size_t>(field.m_width) * field.m_height, kOpen);
    std::vector<Collider2D*> scratch;
    for (int y = field.m_minY; y < field.m_minY + field.m_height; ++y) {
        for (int x = field.m_minX; x < field.m_minX + field.m_width; ++x) {
            const Vec2 middle{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const Door* door = nullptr;
            const CellContent content = ContentAt(*physics, middle, solidLayers, scratch, door);
            uint8_t& cell = field.m_solid[field.Index(x, y)];
            if (content == CellContent::Solid) cell = kSolid;
            if (content != CellContent::Door) continue;
            cell = kSolid;
            for (size_t i = 0; i < field.m_doors.size(); ++i) {
                if (field.m_doors[i].door == door) cell = static_cast<uint8_t>(kDoorCell + i);
            }
        }
    }
    const Vec3 exitPosition = exit->transform().position();
    field.m_exit = {exitPosition.x, exitPosition.y};
    field.m_exitCell = CellOf(field.m_exit);
    const auto [startX, startY] = CellOf(start);
    field.FieldOf(field.Stage(), startX, startY);
    return field;
}

void NavigationField::FindDoors(World& world) {
    std::vector<Door*> doors;
    world.FindObjectsOfType(doors);
    std::vector<Key*> keys;
    world.FindObjectsOfType(keys);
    for (const Door* door : doors) {
        if (m_doors.size() == kMaxDoors) break;
        DoorSite site{door, {}};
        for (const Key* key : keys) {
            if (key->GetDoor() != door) continue;
            const Vec3 position = key->gameObject().transform().position();
            site.keys.push_back(CellOf({position.x, position.y}));
        }
        m_doors.push_back(std::move(site));
    }
}

int NavigationField::Stage() const {
    int stage = 0;
    for (size_t i = 0; i < m_doors.size(); ++i) {
        if (!m_doors[i].door->Locked()) stage |= 1 << i;
    }
    return stage;
}

int NavigationField::LockedDoors(int stage) const {
    int locked = 0;
    for (size_t i = 0; i < m_doors.size(); ++i) {
        if ((stage & (1 << i)) == 0) ++locked;
    }
    return locked;
}

bool NavigationField::IsSolid(int x, int y) const { return !Inside(x, y) || m_solid[Index(x, y)] != kOpen; }

// The character is 1.4 cells tall: a passage of one open cell under a solid one does not let it by.
bool NavigationField::IsRoomy(int x, int y) const { return !IsSolid(x, y) && !IsSolid(x, y + 1); }

bool NavigationField::OpenIn(int x, int y, int stage) const {
    if (!Inside(x, y)) return false;
    const uint8_t cell = m_solid[Index(x, y)];
    if (cell == kOpen) return true;
    // An unlocked door slides open for whoever comes near.
    return cell >= kDoorCell && (stage & (1 << (cell - kDoorCell))) != 0;
}

const NavigationField::StageField& NavigationField::FieldOf(int stage, int x, int y) const {
    StageField& field = m_stages[stage];
    if (field.measured) return field;
    MeasureStage(field, stage, true);
    const bool reaches =
        NearestDistance(field.toExit, x, y) != kUnreachable || NearestDistance(field.toKey, x, y) != kUnreachable;
    if (!reaches) MeasureStage(field, stage, false);
    field.measured = true;
    return field;
}

void NavigationField::MeasureStage(StageField& field, int stage, bool needsHeadroom) const {
    field.needsHeadroom = needsHeadroom;
    Flood(field.toExit, {m_exitCell}, stage, needsHeadroom);
    std::vector<std::pair<int, int>> keys;
    for (size_t i = 0; i < m_doors.size(); ++i) {
        if ((stage & (1 << i)) == 0) keys.insert(keys.end(), m_doors[i].keys.begin(), m_doors[i].keys.end());
    }
    Flood(field.toKey, keys, stage, needsHeadroom);
}

void NavigationField::Flood(std::vector<int>& distance, const std::vector<std::pair<int, int>>& goals, int stage,
                            bool needsHeadroom) const {
    distance.assign(m_solid.size(), kUnreachable);
    std::deque<std::pair<int, int>> open;
    // A goal's own cell may be drawn into the ground; its open neighbours start the flood then.
    for (const auto& [goalX, goalY] : goals) {
        const bool goalOpen = Passable(goalX, goalY, stage, needsHeadroom);
        for (int dy = -kNearbyCells; dy <= kNearbyCells; ++dy) {
            for (int dx = -kNearbyCells; dx <= kNearbyCells; ++dx) {
                const int x = goalX + dx;
                const int y = goalY + dy;
                if (!Passable(x, y, stage, needsHeadroom)) continue;
                if ((dx != 0 || dy != 0) && goalOpen) continue;
                if (distance[Index(x, y)] == 0) continue;
                distance[Index(x, y)] = 0;
                open.emplace_back(x, y);
            }
        }
    }
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        const int next = distance[Index(x, y)] + 1;
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (!Passable(nx, ny, stage, needsHeadroom) || distance[Index(nx, ny)] <= next) continue;
            distance[Index(nx, ny)] = next;
            open.emplace_back(nx, ny);
        }
    }
}

int NavigationField::CellDistance(const std::vector<int>& distance, int index) {
    return index < 0 ? kUnreachable : distance[static_cast<size_t>(index)];
}

int NavigationField::NearestDistance(const std::vector<int>& distance, int x, int y) const {
    int best = Inside(x, y) ? CellDistance(distance, Index(x, y)) : kUnreachable;
    if (best != kUnreachable) return best;
    // Pressed against a wall or a ceiling, the middle may sit in a solid cell's edge.
    for (int dy = -kNearbyCells; dy <= kNearbyCells; ++dy) {
        for (int dx = -kNearbyCells; dx <= kNearbyCells; ++dx) {
            if (!Inside(x + dx, y + dy)) continue;
            const int d = CellDistance(distance, Index(x + dx, y + dy));
            if (d != kUnreachable && d + 1 < best) best = d + 1;
        }
    }
    return best;
}

int NavigationField::DistanceAt(Vec2 feet) const {
    const auto [x, y] = CellOf(feet);
    const int stage = Stage();
    const StageField& field = FieldOf(stage, x, y);
    const int toExit = NearestDistance(field.toExit, x, y);
    if (toExit != kUnreachable) return toExit;
    const int toKey = NearestDistance(field.toKey, x, y);
    if (toKey == kUnreachable) return kUnreachable;
    return toKey + kLockedDoorDetour * LockedDoors(stage);
}

}  // namespace gv
