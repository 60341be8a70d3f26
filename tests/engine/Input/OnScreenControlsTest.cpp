// The on-screen control kit: touch areas under a canvas feed the game's virtual axes and buttons
// from pointer events, with several fingers, sliding fingers and the mouse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Input/OnScreenControls.h"
#include "engine/Input/TouchArea.h"
#include "engine/Input/VirtualInput.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"

using namespace gv;

namespace {

// Areas side by side along the bottom of the 1920x1080 design, 300 pixels wide each.
class OnScreenControlsTest : public testing::Test {
protected:
    void SetUp() override {
        // The game's controls are shared: nothing held and no edge left over from another test.
        input.ReleaseAll();
        for (int i = 0; i < 2; ++i) {
            input.BeginFrame();
            input.Resolve();
        }
        GameObject* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<UICanvas>();
    }
    // The input is the shared instance and outlives the fixture, so fingers a test leaves down
    // must be released here.
    void TearDown() override { input.ReleaseAll(); }

    // Builds one area covering x from left to left + 300. The given name is only the object's; the
    // name fed to the input follows from control, so two Axis areas always share Horizontal.
    TouchArea* Area(const std::string& name, float left, TouchControl control, float value, TouchMode mode) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetParent(&canvas->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->anchoredPosition = {left, 0};
        rect->sizeDelta = {300, 300};
        o->AddComponent<Image>();
        auto* area = o->AddComponent<TouchArea>();
        area->control = control;
        area->name = control == TouchControl::Axis ? VirtualInput::kHorizontal : VirtualInput::kJump;
        area->value = value;
        area->mode = mode;
        // Fields are set before the area comes alive, as a scene file sets them.
        area->SetEnabled(false);
        // Coming alive again makes the area start over with its control, name, value and mode in
        // place.
        area->SetEnabled(true);
        return area;
    }

    // One frame: the events arrive, the input is resolved, the interface hears of them, the game runs.
    void Frame(std::vector<PointerEvent> events = {}) {
        // The order matters. Dispatch runs after Resolve because it needs the frame's pointer
        // events, so an area presses its control when the input is already resolved. That press
        // must still be readable in the same frame, which the tests check right after this call.
        input.BeginFrame();
        for (const PointerEvent& e : events) input.AddPointerEvent(e);
        input.Resolve();
        canvas->Layout({1920, 1080});
        dispatcher.Dispatch(*canvas, input.pointerEvents());
        world.Frame(0.02f);
    }
    // The areas are 300 high at the bottom of a 1080 high canvas, so y = 930 is their middle and x
    // alone decides which one is hit. Passing 0 as button makes a pointer with nothing pressed.
    static PointerEvent Finger(int id, PointerPhase phase, float x, int button = PointerEvent::kPrimaryButton) {
        return {.fingerId = id, .phase = phase, .positionPixels = {x, 930}, .button = button};
    }
    float Horizontal() const { return input.GetAxis(VirtualInput::kHorizontal); }

    World world;
    // A reference to the shared object the touch areas feed; a local VirtualInput would never hear
    // of them.
    VirtualInput& input = VirtualInput::Shared();
    UICanvas* canvas = nullptr;
    PointerDispatcher dispatcher;
};

TEST_F(OnScreenControlsTest, ButtonPressAndReleaseLandInTheirFramesAndTwoFingersHoldItUntilBothLift) {
    Area("Jump", 1500, TouchControl::Button, 1, TouchMode::PressRelease);
    Frame();
    Frame({Finger(1, PointerPhase::Down, 1600)});
    EXPECT_TRUE(input.GetButtonDown(VirtualInput::kJump)) << "no frame of delay";
    // Jump spans 1500 to 1800, so 1600 and 1700 are both on it. The area has to track fingers
    // separately: a plain pressed flag would be cleared by the first lift.
    Frame({Finger(2, PointerPhase::Down, 1700)});
    Frame({Finger(1, PointerPhase::Up, 1600)});
    EXPECT_TRUE(input.GetButton(VirtualInput::kJump)) << "the second finger still holds it";
    Frame({Finger(2, PointerPhase::Up, 1700)});
    EXPECT_FALSE(input.GetButton(VirtualInput::kJump));
    EXPECT_TRUE(input.GetButtonUp(VirtualInput::kJump)) << "the release lands in its frame too";
    Frame();
    EXPECT_FALSE(input.GetButtonUp(VirtualInput::kJump));
}

TEST_F(OnScreenControlsTest, QuickTapWithinOneFrameStillPresses) {
    Area("Jump", 1500, TouchControl::Button, 1, TouchMode::PressRelease);
    Frame();
    // Both events arrive in one dispatch. The down edge shows now and the up edge only in the next
    // frame, otherwise the game would never see the tap.
    Frame({Finger(1, PointerPhase::Down, 1600), Finger(1, PointerPhase::Up, 1600)});
    EXPECT_TRUE(input.GetButtonDown(VirtualInput::kJump));
    Frame();
    EXPECT_TRUE(input.GetButtonUp(VirtualInput::kJump));
}

TEST_F(OnScreenControlsTest, PressReleaseAreaHoldsAFingerThatSlidesOffUntilItLifts) {
    Area("Left", 0, TouchControl::Axis, -1, TouchMode::PressRelease);
    Area("Right", 300, TouchControl::Axis, 1, TouchMode::PressRelease);
    Frame({Finger(1, PointerPhase::Down, 100)});
    EXPECT_EQ(Horizontal(), -1.0f);
    // Left spans 0 to 300 and Right 300 to 600, so x = 400 is over Right while the finger still
    // belongs to Left.
    Frame({Finger(1, PointerPhase::Move, 400)});
    EXPECT_EQ(Horizontal(), -1.0f) << "sliding onto the other area changes nothing";
    Frame({Finger(1, PointerPhase::Up, 400)});
    EXPECT_EQ(Horizontal(), 0.0f);
}

TEST_F(OnScreenControlsTest, EnterLeaveAreasFollowASlidingFingerAndIgnoreAHoveringMouse) {
    Area("Left", 0, TouchControl::Axis, -1, TouchMode::EnterLeave);
    Area("Right", 300, TouchControl::Axis, 1, TouchMode::EnterLeave);
    const int mouse = PointerEvent::kMouseFinger;
    // A mouse with its button held must behave like a finger. Each pass ends with the pointer
    // lifted and the axis at 0, so the second starts clean.
    for (int finger : {1, mouse}) {
        SCOPED_TRACE(finger);
        Frame({Finger(finger, PointerPhase::Down, 100)});
        EXPECT_EQ(Horizontal(), -1.0f);
        Frame({Finger(finger, PointerPhase::Move, 400)});
        EXPECT_EQ(Horizontal(), 1.0f) << "switched without lifting";
        Frame({Finger(finger, PointerPhase::Up, 400)});
        EXPECT_EQ(Horizontal(), 0.0f);
    }
    // The same mouse moves over Left with no button, so entering an area alone is not enough to
    // press it.
    Frame({Finger(mouse, PointerPhase::Move, 100, 0)});
    EXPECT_EQ(Horizontal(), 0.0f) << "a hovering mouse presses nothing";
}

TEST_F(OnScreenControlsTest, AreasUnderOneNameAddUpAndADisabledAreaLetsGo) {
    TouchArea* left = Area("Left", 0, TouchControl::Axis, -1, TouchMode::PressRelease);
    Area("Right", 300, TouchControl::Axis, 1, TouchMode::PressRelease);
    TouchArea* jump = Area("Jump", 1500, TouchControl::Button, 1, TouchMode::PressRelease);
    // The contributions are summed: -1 + 1 = 0.
    Frame({Finger(1, PointerPhase::Down, 100), Finger(2, PointerPhase::Down, 400), Finger(3, PointerPhase::Down, 1600)});
    EXPECT_EQ(Horizontal(), 0.0f) << "both thumbs down cancel out";
    // No Frame follows before the check: disabling must withdraw the -1 at once, leaving Right's
    // 1, although finger 1 never lifted.
    left->SetEnabled(false);
    EXPECT_EQ(Horizontal(), 1.0f);
    // Deactivating the object has to release the button just as disabling the component does, with
    // finger 3 still down.
    jump->gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(input.GetButton(VirtualInput::kJump));
    // Left and Jump have left the registry, so Right is the one area remaining.
    EXPECT_EQ(OnScreenControls::Shared().registeredCount(), 1u);
}

}  // namespace
