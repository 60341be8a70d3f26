#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/MapEditor/EditHistory.h"
#include "game/MapEditor/MapEditorCore.h"

using gv::TileData;
using gv::Vec2i;

namespace {

constexpr uint32_t kEmpty = TileData::kEmptyWord;
const uint32_t kGround = TileData::BrushTile(1);
const uint32_t kPlatform = (4u << 16) | 4u;
const uint32_t kCoin = (13u << 16) | 13u;

class MapEditorCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginConstruction();
        gv::GameObject* level = world.CreateObject("Level");
        group = level->AddComponent<gv::TilemapGroup>();
        for (const char* name : {"Background", "Ground", "Environment"}) group->AddLayer(name);
        core = level->AddComponent<MapEditorCore>();
        world.EndConstruction();
        core->SetTilemapGroup(group);
        core->SetCurrentLayer("Ground");
        core->SetCurrentItem(kGround);
    }
    gv::TilemapLayer& Ground() { return *group->FindLayer("Ground"); }

    // Every cell of every layer over a window that holds all the test paints.
    std::vector<uint32_t> Cells() {
        std::vector<uint32_t> cells;
        for (const auto& layer : group->layers())
            for (int y = -12; y <= 12; ++y)
                for (int x = -12; x <= 12; ++x) cells.push_back(layer->GetTile(x, y));
        return cells;
    }
    // One stroke of a touch over the cells.
    void Stroke(std::vector<Vec2i> cells) {
        core->BeginStroke();
        for (Vec2i cell : cells) core->PaintCell(cell);
        core->EndStroke();
    }

    gv::World world;
    gv::TilemapGroup* group = nullptr;
    MapEditorCore* core = nullptr;
};

TEST_F(MapEditorCoreTest, CellsFollowTheTilemapRuleOnBordersAndJustBelowThem) {
    struct Case {
        gv::Vec2 world;
        Vec2i cell;
    };
    for (const Case& c : std::vector<Case>{{{0.0f, 0.0f}, {0, 0}},
                                            {{0.5f, 2.99f}, {0, 2}},
                                            {{3.0f, -1.0f}, {3, -1}},
                                            {{-0.000005f, 0.999995f}, {0, 1}},
                                            {{-0.5f, -0.0001f}, {-1, -1}}}) {
        EXPECT_EQ(core->CellAt(c.world), c.cell) << c.world.x << "," << c.world.y;
    }
    core->SetTile({2.0f, 3.0f});
    EXPECT_EQ(Ground().GetTile(2, 3), kGround);
    core->SetCurrentItem(kEmpty);  // the eraser
    core->SetTile({2.5f, 3.5f});
    EXPECT_EQ(Ground().GetTile(2, 3), kEmpty);
    EXPECT_EQ(core->history().undoCount(), 2u);
}

TEST_F(MapEditorCoreTest, UndoAfterTenEditsGivesBackTheMapCellForCellAndRedoGivesTheTenBack) {
    Stroke({{0, 0}, {1, 0}, {2, 0}});
    const std::vector<uint32_t> before = Cells();

    Stroke({{0, 1}, {1, 1}});
    core->SetCurrentItem(kPlatform);
    Stroke({{5, 5}, {5, 6}, {5, 7}});
    core->SetTool(EditorTool::Rectangle);
    core->FillRectangle({-3, -3}, {-1, -5});
    core->SetCurrentItem(kEmpty);
    Stroke({{1, 0}});                       // erase inside the first stroke
    core->FillRectangle({5, 6}, {5, 5});    // erase part of the platform column
    core->SetCurrentLayer("Environment");
    core->SetCurrentItem(kCoin);
    Stroke({{0, 2}, {0, 2}, {1, 2}});       // a cell touched twice in one stroke
    core->FloodFill({10, 10});              // fills the map's bounds on this empty layer
    core->SetCurrentLayer("Background");
    core->SetCurrentItem(TileData::BrushTile(2));
    core->FillRectangle({-8, -8}, {8, 8});
    core->SetCurrentLayer("Environment");
    core->ClearCurrentLayer();
    core->SetCurrentLayer("Ground");
    core->SetCurrentItem(kGround);
    Stroke({{-2, 0}});
    ASSERT_EQ(core->history().undoCount(), 11u);
    const std::vector<uint32_t> after = Cells();

    for (int i = 0; i < 10; ++i) ASSERT_TRUE(core->Undo()) << i;
    EXPECT_EQ(Cells(), before);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(core->Redo()) << i;
    EXPECT_EQ(Cells(), after);
    EXPECT_FALSE(core->Redo());

    // A new edit after an undo forgets what could be redone.
    core->Undo();
    Stroke({{7, 7}});
    EXPECT_FALSE(core->history().CanRedo());
}

TEST_F(MapEditorCoreTest, EditsThatChangeNothingLeaveNoStep) {
    Stroke({{0, 0}});
    Stroke({{0, 0}});                     // the same word again
    core->SetCurrentItem(kEmpty);
    Stroke({{9, 9}});                     // erasing an empty cell
    core->FloodFill({9, 9});              // the eraser over empty cells... fills nothing new
    core->SetCurrentLayer("Environment");
    core->ClearCurrentLayer();            // an empty layer
    EXPECT_EQ(core->history().undoCount(), 1u);
    EXPECT_EQ(Ground().GetTile(9, 9), kEmpty);
}

TEST_F(MapEditorCoreTest, TheHistoryKeepsTheNewestHundredSteps) {
    for (size_t strokes : {EditHistory::kMaxSteps - 1, EditHistory::kMaxSteps, EditHistory::kMaxSteps + 1}) {
        group->ClearAll();
        core->ForgetHistory();
        for (size_t i = 0; i < strokes; ++i) Stroke({{static_cast<int32_t>(i % 50), static_cast<int32_t>(i / 50)}});
        size_t undone = 0;
        while (core->Undo()) ++undone;
        EXPECT_EQ(undone, std::min(strokes, EditHistory::kMaxSteps)) << strokes;
        // Beyond the cap the oldest stroke stays: it can no longer be undone.
        EXPECT_EQ(Ground().GetTile(0, 0), strokes > EditHistory::kMaxSteps ? kGround : kEmpty) << strokes;
        EXPECT_EQ(Ground().GetTile(1, 0), kEmpty) << strokes;
        size_t redone = 0;
        while (core->Redo()) ++redone;
        EXPECT_EQ(redone, undone) << strokes;
    }
}

TEST_F(MapEditorCoreTest, RectangleTakesAnyTwoCornersAndFillStaysInsideWallsAndTheMap) {
    core->FillRectangle({4, 1}, {0, 3});
    for (int y = 0; y <= 4; ++y)
        for (int x = -1; x <= 5; ++x)
            EXPECT_EQ(Ground().GetTile(x, y), x >= 0 && x <= 4 && y >= 1 && y <= 3 ? kGround : kEmpty) << x << "," << y;
    EXPECT_EQ(core->history().undoCount(), 1u);

    // A room of walls 0..6 x 0..4 with a hollow inside; the fill covers the hollow only.
    group->ClearAll();
    core->FillRectangle({0, 0}, {6, 4});
    core->SetCurrentItem(kEmpty);
    core->FillRectangle({1, 1}, {5, 3});
    core->SetCurrentItem(kPlatform);
    core->FloodFill({3, 2});
    int platforms = 0;
    for (int y = -2; y <= 6; ++y)
        for (int x = -2; x <= 8; ++x) platforms += Ground().GetTile(x, y) == kPlatform ? 1 : 0;
    EXPECT_EQ(platforms, 15);
    EXPECT_EQ(Ground().GetTile(0, 0), kGround);

    // Outside the room the empty space ends at the map's bounds (every layer's cells).
    group->FindLayer("Background")->SetTile(-4, 8, TileData::BrushTile(2));
    core->SetCurrentItem(kCoin);
    core->FloodFill({-1, -1});
    EXPECT_EQ(Ground().GetTile(-4, -1), kCoin);
    EXPECT_EQ(Ground().GetTile(6, 8), kCoin);
    EXPECT_EQ(Ground().GetTile(-5, -1), kEmpty);
    EXPECT_EQ(Ground().GetTile(7, 0), kEmpty);
    EXPECT_EQ(Ground().GetTile(3, 2), kPlatform);
}

TEST_F(MapEditorCoreTest, PaintingStopsWhereAMapCouldNoLongerBeLoaded) {
    Stroke({{0, 0}});
    Stroke({{5000, 0}, {-5000, 0}, {0, 4096}});  // outside the coordinates a map may use
    Stroke({{1023, 0}});                          // a layer 1024 cells wide: the most a side may be
    Stroke({{-1, 0}});                            // 1025
    Stroke({{0, 1023}});                          // 1024 x 1024 cells: the most a layer may hold
    Stroke({{0, 1024}});
    core->FillRectangle({-4096, -4096}, {4095, 4095});
    EXPECT_EQ(core->history().undoCount(), 3u);
    EXPECT_EQ(Ground().extent(), gv::RectI(0, 0, 1024, 1024));
}

TEST_F(MapEditorCoreTest, ClearingAsksFirstIgnoresASecondRequestAndActsOnlyOnYes) {
    Stroke({{0, 0}, {1, 0}});
    std::vector<std::function<void()>> open;
    MapEditorCore::SetQuestionAsker([&](const std::string&, const std::string&, std::function<void()> onOk) {
        if (!open.empty()) return false;
        open.push_back(std::move(onOk));
        return true;
    });
    core->ClearLayer();
    core->ClearLayer();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(Ground().GetTile(0, 0), kGround);
    open.front()();
    EXPECT_FALSE(Ground().HasExtent());
    ASSERT_TRUE(core->Undo());
    EXPECT_EQ(Ground().GetTile(1, 0), kGround);
    MapEditorCore::SetQuestionAsker(nullptr);
}

}  // namespace

namespace {

TEST(EditHistoryTest, TheOldestStepsGoWhenTheCopiesHoldTooManyCells) {
    gv::World world;
    world.BeginConstruction();
    auto* group = world.CreateObject("Level")->AddComponent<gv::TilemapGroup>();
    gv::TilemapLayer& layer = group->AddLayer("Ground");
    world.EndConstruction();
    // Room for 30 cells of copies: a 10-cell row fits three times.
    EditHistory history(EditHistory::kMaxSteps, 30);
    for (int step = 0; step < 5; ++step) {
        layer.FillRect(0, 0, 10, 1, TileData::BrushTile(1 + step));
        history.Record(layer);
    }
    EXPECT_EQ(history.undoCount(), 3u);
    // A single step larger than the budget is still kept: the newest edit can always be undone.
    layer.FillRect(0, 0, 40, 1, TileData::BrushTile(9));
    history.Record(layer);
    layer.FillRect(0, 0, 40, 1, TileData::BrushTile(10));
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_TRUE(history.Undo(*group));
    EXPECT_EQ(layer.GetTile(39, 0), TileData::BrushTile(9));
}

}  // namespace
