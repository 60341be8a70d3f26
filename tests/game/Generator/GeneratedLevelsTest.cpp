/*
 * Generates a thousand levels from the shipped content and checks that each has an open way from
 * the start room to the end room and holds exactly one entrance brush and one exit brush. A single
 * level object is reused: for each level number the seed is applied with the drawing settings,
 * Init then builds the level, and its layers are searched. Failing levels are collected instead of
 * stopping the run, so the report gives their number and the first of them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/TilemapGenerator.h"

using gv::RectI;
using gv::TileData;
using gv::TilemapLayer;
using gv::Vec2i;

namespace {

constexpr int kLevels = 1000;

// A 4-connected way through empty ground cells from any cell of `from` to any cell of `to`.
bool HasWay(const TilemapLayer& ground, const RectI& from, const RectI& to) {
    const RectI extent = ground.extent();
    // Row-major offset from the extent's corner: with an extent at (-2, 1) and a width of 5, cell
    // (0, 2) becomes (2 - 1) * 5 + (0 + 2) = 7. It is valid just for cells inside the extent, so
    // callers test that first.
    auto index = [&](Vec2i c) { return static_cast<size_t>((c.y - extent.y) * extent.width + (c.x - extent.x)); };
    std::vector<char> seen(static_cast<size_t>(extent.width) * static_cast<size_t>(extent.height), 0);
    std::deque<Vec2i> open;
    // All empty cells of the starting room are starts, so a room split by tiles still passes if
    // one of its parts leads on.
    for (int32_t y = from.yMin(); y < from.yMax(); ++y)
        for (int32_t x = from.xMin(); x < from.xMax(); ++x)
            if (ground.GetTile(x, y) == TileData::kEmptyWord && extent.Contains({x, y})) {
                // Cells are marked when queued, not when taken out, so none is queued twice and
                // the search must end.
                seen[index({x, y})] = 1;
                open.push_back({x, y});
            }
    while (!open.empty()) {
        const Vec2i cell = open.front();
        open.pop_front();
        // Tested before any step is taken, so a start cell that already lies in `to` counts as a
        // way.
        if (to.Contains(cell)) return true;
        for (Vec2i step : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}}) {
            const Vec2i next = cell + step;
            if (!extent.Contains(next) || seen[index(next)] || ground.GetTile(next) != TileData::kEmptyWord) continue;
            seen[index(next)] = 1;
            open.push_back(next);
        }
    }
    return false;
}

int CountBrush(const TilemapLayer& layer, int brushId) {
    int count = 0;
    // The layer's largest coordinates are themselves included, unlike the rectangle limits used in
    // HasWay.
    for (int32_t y = layer.minY(); y <= layer.maxY(); ++y)
        for (int32_t x = layer.minX(); x <= layer.maxX(); ++x) count += layer.GetBrushId(x, y) == brushId;
    return count;
}

TEST(GeneratedLevelsTest, EveryLevelHasAWayFromEntranceToExitAndOneDoorOfEach) {
    GeneratorContent content = GeneratorContent::LoadFromAssets(GRIMVALE_SOURCE_ASSETS);
    gv::World world;
    gv::GameObject* object = GeneratorLevel::Create(world, content);
    auto* generator = object->GetComponent<TilemapGenerator>();
    auto* presets = object->GetComponent<GeneratorPresets>();
    auto* group = object->GetComponent<gv::TilemapGroup>();
    const int entrance = content.brushes->FindByName("Entrance")->id;
    const int exit = content.brushes->FindByName("Exit")->id;

    int withWay = 0;
    std::vector<int> failures;
    for (int level = 0; level < kLevels; ++level) {
        TilemapGenerator::DrawingSettings drawing = content.drawing;
        drawing.useSeed = true;
        drawing.seed = level;
        // The seed has to be in place before Init, which builds the level. A level can then be
        // repeated on its own from its number.
        generator->ApplyDrawingSettings(drawing);
        presets->Init(level);
        const TilemapLayer& ground = *group->FindLayer("Ground");
        const TilemapLayer& environment = *group->FindLayer("Environment");
        const bool way = HasWay(ground, generator->startChunk->roomBounds(), generator->endChunk->roomBounds());
        withWay += way;
        if (!way || CountBrush(environment, entrance) != 1 || CountBrush(environment, exit) != 1)
            failures.push_back(level);
    }
    EXPECT_EQ(withWay, kLevels);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(failures.empty()) << failures.size() << " levels fail, the first " << failures.front();
    RecordProperty("levelsWithWay", withWay);
}

}  // namespace
