/*
 * Checks how solid tiles become collision rectangles, first in the merger alone and then through a
 * tilemap layer with a collider. The merger tests draw or generate a grid, merge it and count how
 * often each cell is covered. The collider test paints tiles, asks for a rebuild and probes the
 * resulting shapes with rays.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Physics/TileShapeMerger.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Physics/PhysicsTestWorld.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"

namespace gv {
namespace {

// Rows top to bottom, '#' solid.
SolidGrid GridOf(const std::vector<std::string>& rows) {
    const auto height = static_cast<int32_t>(rows.size());
    // The width comes from the first row, so there must be at least one row and none may be longer
    // than the first.
    SolidGrid grid(0, 0, static_cast<int32_t>(rows[0].size()), height);
    for (int32_t r = 0; r < height; ++r) {
        for (size_t x = 0; x < rows[static_cast<size_t>(r)].size(); ++x) {
            // Text runs downward while grid y runs upward, so rows are flipped: of four rows, the
            // first goes to y = 3 and the last to y = 0.
            grid.SetSolid(static_cast<int32_t>(x), height - 1 - r, rows[static_cast<size_t>(r)][x] == '#');
        }
    }
    return grid;
}

// Every solid cell covered exactly once, nothing else covered.
void ExpectExactCover(const SolidGrid& grid, const std::vector<RectI>& rects) {
    std::vector<int> cover(static_cast<size_t>(grid.width() * grid.height()), 0);
    for (const RectI& r : rects) {
        for (int32_t y = r.yMin(); y < r.yMax(); ++y) {
            for (int32_t x = r.xMin(); x < r.xMax(); ++x) {
                // Rectangles are in world cells and the grid is indexed from zero. With origin
                // (-30, 12) and width 40, cell (-28, 13) becomes (2, 1) and counter 1 * 40 + 2 =
                // 42.
                const int32_t gx = x - grid.originX();
                const int32_t gy = y - grid.originY();
                // A failure leaves this helper at once, before the counter is touched.
                ASSERT_TRUE(grid.IsSolid(gx, gy)) << "cell " << x << "," << y << " is not solid";
                ++cover[static_cast<size_t>(gy * grid.width() + gx)];
            }
        }
    }
    for (int32_t y = 0; y < grid.height(); ++y) {
        for (int32_t x = 0; x < grid.width(); ++x) {
            EXPECT_EQ(cover[static_cast<size_t>(y * grid.width() + x)], grid.IsSolid(x, y) ? 1 : 0) << x << "," << y;
        }
    }
}

TEST(TileShapeMergerTest, MergesSolidCellsIntoFewRectangles) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        size_t rectangles;
    };
    // The counts are exact, so a merger that covers the cells with more pieces than needed fails
    // too. The checkerboard's five cells touch only at corners and cannot be joined.
    const Case cases[] = {
        {"nothing solid", {"....", "...."}, 0},
        {"one block", {"####", "####", "####"}, 1},
        {"floor and a wall", {"#...", "#...", "####"}, 2},
        {"a room carved out", {"#####", "#...#", "#...#", "#####"}, 4},
        {"checkerboard", {"#.#", ".#.", "#.#"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolidGrid grid = GridOf(c.rows);
        std::vector<RectI> rects;
        TileShapeMerger::MergeRectangles(grid, rects);
        EXPECT_EQ(rects.size(), c.rectangles);
        ExpectExactCover(grid, rects);
    }
}

TEST(TileShapeMergerTest, CoversRandomGroundExactlyAtItsOrigin) {
    // The fixed seed gives the same ground on every run, with about two cells in three solid.
    std::mt19937 random(7);
    SolidGrid grid(-30, 12, 40, 25);
    for (int32_t y = 0; y < grid.height(); ++y) {
        for (int32_t x = 0; x < grid.width(); ++x) grid.SetSolid(x, y, random() % 3 != 0);
    }
    std::vector<RectI> rects;
    TileShapeMerger::MergeRectangles(grid, rects);
    // In world cells: the cover check places them back on the grid through its origin.
    ExpectExactCover(grid, rects);
}

class TilemapColliderTest : public testing::PhysicsTestWorld {};

TEST_F(TilemapColliderTest, FollowsTheGroundLayerWhenItsCollidersAreRebuilt) {
    auto brushes = std::make_shared<TileBrushSet>();
    TileBrush rock;
    rock.id = 1;
    rock.name = "Rock";
    rock.solid = true;
    brushes->Add(rock);
    TileBrush moss;
    moss.id = 2;
    moss.name = "Moss";
    brushes->Add(moss);

    GameObject* level = world.CreateObject("Level");
    level->transform().SetPosition({100, 0, 0});
    auto* group = level->AddComponent<TilemapGroup>();
    group->SetBrushes(brushes);
    TilemapLayer& ground = group->AddLayer("Ground");
    auto* collider = level->AddComponent<TilemapCollider2D>();
    for (int x = 0; x < 10; ++x) ground.SetTile(x, 0, TileData::BrushTile(1));
    // Placed in the path of the ray cast below at x = 103.5, which is column 3 of a level standing
    // at x = 100. If this tile were solid, the ray would stop at y = 2 instead of 1.
    ground.SetTile(3, 1, TileData::BrushTile(2));  // not solid
    ground.RebuildColliders();

    EXPECT_EQ(collider->shapeCount(), 1u);
    RaycastHit2D hit = physics.Raycast({103.5f, 5}, {0, -1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);  // cells span y..y+1 in the level's frame

    // Painting a wall and asking again: the shapes follow.
    for (int y = 1; y < 4; ++y) ground.SetTile(9, y, TileData::BrushTile(1));
    EXPECT_EQ(collider->shapeCount(), 1u);  // nothing until asked
    ground.RebuildColliders();
    EXPECT_EQ(collider->shapeCount(), 2u);
    // The wall in column 9 fills x 109 to 110 and y 1 to 4. A ray at height 2 passes over the
    // floor and meets its left side.
    EXPECT_NEAR(physics.Raycast({105, 2}, {1, 0}, 10.0f).point.x, 109.0f, 1e-3f);
    EXPECT_NEAR(collider->bounds().max.y, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace gv
