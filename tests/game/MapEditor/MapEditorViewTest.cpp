/*
 * Sends touches, wheel steps and mouse events to the editor's workspace and camera components and
 * checks which cells get painted and where the camera ends up. The fixture puts both components on
 * one full-screen surface and wires them to the same core and camera. Touches pass through the
 * canvas dispatcher, while wheel and middle button go through the shared input and a direct update
 * of the view. Tests begin in the viewing state and turn drawing on through the core.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Render/Camera.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"
#include "game/MapEditor/MapEditorCamera.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/MapEditor/MapEditorWorkspace.h"

using gv::PointerEvent;
using gv::PointerPhase;
using gv::Vec2;

namespace {

const uint32_t kGround = gv::TileData::BrushTile(1);
// A 1920 x 1080 screen and a view 10 units high: 108 pixels a unit, world (0, 0) at the middle.
constexpr float kPixelsPerUnit = 108.0f;
constexpr Vec2 kMiddle{960.0f, 540.0f};

// World y grows upward and pixel y downward, hence the minus. At(1.5, 0.5) is (960 + 162, 540 -
// 54) = (1122, 486). The result matches the world only while the camera is at the origin with size
// 5; after a pan or zoom the same pixels lie over other points.
Vec2 At(float worldX, float worldY) { return {kMiddle.x + worldX * kPixelsPerUnit, kMiddle.y - worldY * kPixelsPerUnit}; }

class MapEditorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginConstruction();
        gv::GameObject* level = world.CreateObject("Level");
        group = level->AddComponent<gv::TilemapGroup>();
        group->AddLayer("Ground");
        core = level->AddComponent<MapEditorCore>();
        camera = world.CreateObject("Camera")->AddComponent<gv::Camera>();
        camera->SetOrthographicSize(5.0f);
        gv::GameObject* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<gv::UICanvas>();
        gv::GameObject* surface = world.CreateObject("Surface");
        surface->transform().SetParent(&root->transform());
        auto* rect = surface->AddComponent<gv::RectTransform>();
        // Anchors in opposite corners with no extra size stretch the surface over the whole
        // canvas, so a touch anywhere on the screen falls on it.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        surface->AddComponent<gv::Image>();
        surface->AddComponent<MapEditorWorkspace>()->Wire(core, camera);
        view = surface->AddComponent<MapEditorCamera>();
        view->Wire(core, camera);
        world.EndConstruction();
        core->SetTilemapGroup(group);
        core->SetCurrentLayer("Ground");
        core->SetCurrentItem(kGround);
    }

    // Layout must come first, since the hit test needs the surface's rectangle. The dispatcher is
    // a fixture member, so a finger put down in one call is still down in the next.
    void Run(std::vector<PointerEvent> events) {
        canvas->Layout({1920, 1080});
        dispatcher.Dispatch(*canvas, events);
    }
    static PointerEvent Touch(int finger, PointerPhase phase, Vec2 at) {
        return {.fingerId = finger, .phase = phase, .positionPixels = at};
    }
    gv::Vec2 CameraAt() const {
        const gv::Vec3 p = camera->transform().position();
        return {p.x, p.y};
    }
    // Goes from pixels back to the world with the camera's present position and size, so unlike At
    // it stays right after a zoom.
    Vec2 WorldUnder(Vec2 reference) const { return camera->ScreenToWorldPoint(reference, {1920, 1080}); }
    // Counts only cells of the Ground layer that hold kGround, from -20 to 20 on both axes. Paint
    // outside that window would go unnoticed.
    int PaintedCells() const {
        const gv::TilemapLayer& ground = *group->FindLayer("Ground");
        int cells = 0;
        for (int y = -20; y <= 20; ++y)
            for (int x = -20; x <= 20; ++x) cells += ground.GetTile(x, y) == kGround ? 1 : 0;
        return cells;
    }

    gv::World world;
    gv::TilemapGroup* group = nullptr;
    MapEditorCore* core = nullptr;
    gv::Camera* camera = nullptr;
    gv::UICanvas* canvas = nullptr;
    MapEditorCamera* view = nullptr;
    gv::PointerDispatcher dispatcher;
};

TEST_F(MapEditorViewTest, DrawingPaintsOnDragAndReleaseNotOnPressAndNeverMovesTheView) {
    core->ChangeEditorState(true);
    Run({Touch(1, PointerPhase::Down, At(0.5f, 0.5f))});
    EXPECT_EQ(PaintedCells(), 0) << "a press alone paints nothing";
    // The moves enter cells (1, 0) and (2, 0). A count of 2 leaves no room for the pressed cell
    // (0, 0), which the finger has already left.
    Run({Touch(1, PointerPhase::Move, At(1.5f, 0.5f)), Touch(1, PointerPhase::Move, At(2.5f, 0.5f))});
    EXPECT_EQ(PaintedCells(), 2);
    Run({Touch(1, PointerPhase::Up, At(2.5f, 1.5f))});
    EXPECT_EQ(PaintedCells(), 3);
    EXPECT_EQ(group->FindLayer("Ground")->GetTile(2, 1), kGround);
    EXPECT_EQ(core->history().undoCount(), 1u) << "one touch, one undo step";
    EXPECT_EQ(CameraAt(), Vec2(0, 0));

    // A tap paints its cell on release.
    Run({Touch(1, PointerPhase::Down, At(-3.5f, -2.5f)), Touch(1, PointerPhase::Up, At(-3.5f, -2.5f))});
    // Cells round down, not toward zero: (-3.5, -2.5) lies in cell (-4, -3).
    EXPECT_EQ(group->FindLayer("Ground")->GetTile(-4, -3), kGround);

    // Two fingers paint nothing, and do not pinch while drawing.
    Run({Touch(1, PointerPhase::Down, At(5.5f, 3.5f)), Touch(2, PointerPhase::Down, At(-5.5f, 3.5f))});
    // The fingers go from 11 to 13 units apart, which would zoom in while viewing, and both enter
    // new cells. The count stays at 4: three cells from the drag and one from the tap.
    Run({Touch(1, PointerPhase::Move, At(6.5f, 3.5f)), Touch(2, PointerPhase::Move, At(-6.5f, 3.5f))});
    Run({Touch(1, PointerPhase::Up, At(6.5f, 3.5f)), Touch(2, PointerPhase::Up, At(-6.5f, 3.5f))});
    EXPECT_EQ(PaintedCells(), 4);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_EQ(CameraAt(), Vec2(0, 0));
}

TEST_F(MapEditorViewTest, ViewingPansWithOneFingerAndPaintsNothing) {
    Run({Touch(1, PointerPhase::Down, At(0, 0))});
    // At size 5 this drag is 216 pixels right and 108 up, which is 2 and 1 world units.
    Run({Touch(1, PointerPhase::Move, At(2, 1))});
    Run({Touch(1, PointerPhase::Up, At(2, 1))});
    // The content follows the finger: the view moved the other way.
    EXPECT_NEAR(CameraAt().x, -2.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().y, -1.0f, 1e-4f);
    EXPECT_EQ(PaintedCells(), 0);
}

TEST_F(MapEditorViewTest, PinchKeepsThePointUnderTheFingersAndStopsAtTheBounds) {
    Run({Touch(1, PointerPhase::Down, At(-1, 0)), Touch(2, PointerPhase::Down, At(1, 0))});
    const Vec2 under = WorldUnder(kMiddle);
    // Twice as far apart: half the size, and the old midpoint's world point under the new midpoint.
    Run({Touch(2, PointerPhase::Move, At(3, 0))});
    // The distance grows from 2 to 4 units, so the size becomes 5 * 2 / 4 = 2.5.
    EXPECT_NEAR(camera->orthographicSize(), 2.5f, 1e-4f);
    const Vec2 newMiddle = (At(-1, 0) + At(3, 0)) * 0.5f;
    EXPECT_NEAR(WorldUnder(newMiddle).x, under.x, 1e-3f);
    EXPECT_NEAR(WorldUnder(newMiddle).y, under.y, 1e-3f);

    // Nine units apart asks for a size near 1.1, so the lower bound of 2 holds; 0.1 units apart
    // asks for far more than the upper bound of 10.
    Run({Touch(2, PointerPhase::Move, At(8, 0))});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.0f);
    Run({Touch(2, PointerPhase::Move, At(-0.9f, 0))});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10.0f);

    // Lifting one finger and moving the other only re-anchors on its first move...
    Run({Touch(1, PointerPhase::Up, At(-1, 0))});
    const Vec2 before = CameraAt();
    Run({Touch(2, PointerPhase::Move, At(-0.9f, 2))});
    EXPECT_EQ(CameraAt(), before);
    // ...and pans from there on.
    Run({Touch(2, PointerPhase::Move, At(-0.9f, 3))});
    // The finger went up, so the view goes down. Only the direction is checked, because at size 10
    // a step of At covers two world units.
    EXPECT_LT(CameraAt().y, before.y);
}

TEST_F(MapEditorViewTest, TheWheelZoomsAStepANotchAndTheMiddleButtonPansEvenWhileDrawing) {
    gv::VirtualInput& input = gv::VirtualInput::Shared();
    // Stands in for one frame of the game: events must be added between BeginFrame and Resolve,
    // and the view reads the result in Update, called by hand because the world is not run here.
    auto frame = [&](float wheel, std::vector<PointerEvent> mouse) {
        input.BeginFrame();
        input.AddWheelSteps(wheel);
        for (const PointerEvent& event : mouse) input.AddPointerEvent(event);
        input.Resolve();
        view->Update();
    };
    for (int i = 0; i < 8; ++i) frame(-1.0f, {});  // back: out, up to 10
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10.0f);
    frame(2.0f, {});  // forward: in, one step however far the notch
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.0f);
    // Seven steps of one unit lead from 9 to 2; the rest push against the bound.
    for (int i = 0; i < 12; ++i) frame(1.0f, {});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.0f);

    core->ChangeEditorState(true);
    // Brings back the scale that At assumes, so that three units of mouse travel equal three world
    // units.
    camera->SetOrthographicSize(5.0f);
    auto middle = [](PointerPhase phase, Vec2 at) {
        return PointerEvent{.fingerId = PointerEvent::kMouseFinger, .phase = phase, .positionPixels = at,
                            .button = PointerEvent::kMiddleButton};
    };
    frame(0.0f, {middle(PointerPhase::Down, At(0, 0)), middle(PointerPhase::Move, At(-3, 0))});
    // The move comes after the release in the same frame and must be ignored; if it counted, the
    // camera would end at 6 instead of 3.
    frame(0.0f, {middle(PointerPhase::Up, At(-3, 0)), middle(PointerPhase::Move, At(-6, 0))});
    EXPECT_NEAR(CameraAt().x, 3.0f, 1e-4f) << "the map follows the mouse while the button is held";
    EXPECT_EQ(PaintedCells(), 0);
    // The input object is shared by the whole process, so an empty frame clears the wheel and
    // mouse events before another test uses it.
    input.BeginFrame();
    input.Resolve();
}

}  // namespace
