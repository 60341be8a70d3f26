// What the player sees of the character and touches on screen: the animation that follows the
// movement state (plain or carrying), the mirroring to face the direction, and the level's on-screen
// controls, where a thumb slides from the left area to the right one without lifting.

#include <gtest/gtest.h>

#include <string>

#include "PlayerWorld.h"
#include "engine/Input/OnScreenControls.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/UISystem.h"
#include "game/Player/Hands.h"
#include "game/Player/PlayerAnimation.h"
#include "game/Player/PlayerSkinSetup.h"
#include "game/Player/CharacterLook.h"

namespace playertest {
namespace {

using Tarn::PlayerState;

// Nothing is spawned in SetUp: the four pointers stay null until a test calls SpawnWithRig, which
// each test does first. They are plain pointers to components of the spawned character, and the
// fixture does not delete them.
class PlayerPresentation : public PlayerWorld {
protected:
    Tarn::Player* player = nullptr;
    gv::SkeletonAnimation* rig = nullptr;
    Tarn::PlayerAnimation* animation = nullptr;
    Hands* hands = nullptr;

    // Puts the character 0.05 above a floor whose top is at y = 0, then runs three frames before
    // asking whether the rig is valid. A failed ASSERT leaves only this helper, not the test that
    // called it, and needs the helper to return void.
    void SpawnWithRig() {
        Solid("Floor", {-30, -1}, {30, 0});
        gv::GameObject* object = gv::Instantiate("Player", nullptr, gv::Vec3(0, 0.05f, 0));
        player = object->GetComponent<Tarn::Player>();
        animation = object->GetComponent<Tarn::PlayerAnimation>();
        hands = object->GetComponent<Hands>();
        rig = object->GetComponentInChildren<gv::SkeletonAnimation>();
        ASSERT_NE(rig, nullptr);
        Frames(3);
        ASSERT_TRUE(rig->valid()) << "the character's rig loaded";
    }
    // An empty track, or an entry with no animation, gives an empty string, so a comparison with
    // an expected name fails with a readable message. The rig must already be spawned.
    std::string Playing() const {
        const gv::TrackEntry* entry = rig->state().Current(Tarn::PlayerAnimation::kTrack);
        return entry && entry->animation ? entry->animation->name : std::string();
    }
};

TEST_F(PlayerPresentation, EachStatePlaysItsAnimationWithItsLoopFlag) {
    SpawnWithRig();
    struct Case {
        PlayerState state;
        const char* animation;
        bool loops;
    };
    for (Case c : {Case{PlayerState::Running, "Run", true}, Case{PlayerState::Falling, "Fall", true},
                   Case{PlayerState::Jumping, "Jump", false}, Case{PlayerState::WallJumping, "WallJump", false},
                   Case{PlayerState::Sliding, "Slide", true}, Case{PlayerState::SecondJumping, "SecondJump", false}}) {
        SCOPED_TRACE(c.animation);
        // No frame runs between the change and the checks, so the animation has to be switched
        // inside ChangeState itself and not by a later update.
        player->ChangeState(c.state, true);
        EXPECT_EQ(Playing(), c.animation);
        // The loop flag is read from track 0 by number while Playing() goes by kTrack, so both
        // checks speak of the same entry only as long as kTrack is 0.
        EXPECT_EQ(rig->state().Current(0)->loop, c.loops);
    }
}

TEST_F(PlayerPresentation, TakingAnItemWhileRunningSwitchesToTheCarryingRunAtOnce) {
    SpawnWithRig();
    stickX = 1;
    Frames(10);
    ASSERT_EQ(Playing(), "Run");
    // The crate is created exactly at the point where the hands hold things, so a single frame
    // with the button down is enough to take it.
    const gv::Vec3 hold = hands->content().position();
    gv::Instantiate("Items/Crate", nullptr, hold);
    handsHeld = true;
    Frame();
    ASSERT_TRUE(hands->hasItem());
    EXPECT_EQ(Playing(), "Run_Item");
    // The state is still Running, so the change to Run_Item comes from the hands being full and
    // not from a change of state.
    EXPECT_EQ(player->state, PlayerState::Running);
    // The button has to go up for a frame before it can count as pressed again. After this second
    // press the hands are empty and the plain run is back, still with the stick held right.
    handsHeld = false;
    Frame();
    handsHeld = true;
    Frame();
    EXPECT_FALSE(hands->hasItem());
    EXPECT_EQ(Playing(), "Run");
}

TEST_F(PlayerPresentation, StandingStopsTheRunThenLoopsTheIdle) {
    SpawnWithRig();
    player->ChangeState(PlayerState::Running);
    player->ChangeState(PlayerState::Standing);
    EXPECT_EQ(Playing(), "StopRun");
    EXPECT_FALSE(rig->state().Current(0)->loop);
    // The idle already waits behind StopRun on the same track, so no further state change is
    // needed to reach it.
    EXPECT_EQ(rig->state().QueuedCount(0), 1u);
    Frames(10);  // 0.2 s
    EXPECT_EQ(Playing(), "StopRun");
    // Fifteen frames of 0.02 s make 0.3 s in all. StopRun was still playing at 0.2 s, so the idle
    // must take over between those two times; a change to the length of StopRun can break this
    // check.
    Frames(5);
    EXPECT_EQ(Playing(), "Edle");
    EXPECT_TRUE(rig->state().Current(0)->loop);
}

TEST_F(PlayerPresentation, FacingLeftMirrorsTheCharacterOnTheNextFrame) {
    SpawnWithRig();
    player->ChangeDirection(-1);
    EXPECT_EQ(player->transform().localScale().x, 1.0f) << "deferred to the frame update";
    // The stick is at rest here, so nothing in this frame turns the character back to the right.
    Frame();
    EXPECT_EQ(player->transform().localScale().x, -1.0f);
    // The second turn comes from the stick instead of a direct ChangeDirection call, so it also
    // covers the way from input to mirroring.
    stickX = 1;
    Frames(10);
    EXPECT_EQ(player->transform().localScale().x, 1.0f);
    EXPECT_EQ(Playing(), "Run");
}

TEST_F(PlayerPresentation, WearsTheLookAssembledFromItsParts) {
    SpawnWithRig();
    // The expected skins below are assembled from the same rig data the character wears, so both
    // sides draw on the same slots and parts.
    const gv::SkeletonData& data = rig->skeleton().Data();
    EXPECT_EQ(rig->skeleton().CurrentSkin().Name(), CharacterLook::kSkinName);
    EXPECT_EQ(rig->skeleton().CurrentSkin().Size(), CharacterLook::Assemble(data, "punk").Size())
        << "without a progress the default look";

    auto* setup = player->gameObject().GetComponent<PlayerSkinSetup>();
    setup->Assemble({"red", "punk", "dino", ""});
    // The expected skin is an object of its own in this test, which keeps the redHead pointer into
    // it valid until the last check.
    const gv::Skin expected = CharacterLook::Assemble(data, "red", "punk", "dino");
    const gv::Skin& worn = rig->skeleton().CurrentSkin();
    // Equal sizes would not tell one character's parts from another's, so the head is compared as
    // well.
    ASSERT_EQ(worn.Size(), expected.Size());
    const int head = data.FindSlot("head");
    ASSERT_GE(head, 0);
    const gv::Attachment* redHead = expected.GetAttachment(head, "head");
    ASSERT_NE(redHead, nullptr);
    ASSERT_NE(worn.GetAttachment(head, "head"), nullptr);
    // Both pointers are dereferenced, so the contents of the attachments are compared and not
    // their addresses.
    EXPECT_EQ(*worn.GetAttachment(head, "head"), *redHead);
}

// A control of the shipped kit by name: the thumbs' two clusters hold them.
gv::Transform* FindControl(gv::UICanvas& canvas, std::string_view name) {
    // The left cluster is searched first and the first hit wins. A name found in neither gives
    // null.
    for (const char* cluster : {"LeftHand/", "RightHand/"}) {
        if (gv::Transform* found = canvas.transform().Find(std::string(cluster) + std::string(name))) return found;
    }
    return nullptr;
}

// The shipped on-screen controls on the 1920x1080 design, fed by the interface's pointer dispatch.
class LevelControls : public PlayerWorld {
protected:
    gv::UICanvas* canvas = nullptr;
    gv::PointerDispatcher dispatcher;

    void SetUp() override {
        // The base SetUp clears the shared input first, so no button or axis left by an earlier
        // test reaches the new controls.
        PlayerWorld::SetUp();
        canvas = gv::Instantiate("UI/LevelControls")->GetComponent<gv::UICanvas>();
        world.Frame(0.02f);
    }
    // The layout has to come before the rectangle is read, since the centre depends on the screen
    // size. The name must be that of a control in one of the two clusters.
    gv::Vec2 CenterOf(const char* name) {
        canvas->Layout({1920, 1080});
        gv::Transform* child = FindControl(*canvas, name);
        return child->gameObject().GetComponent<gv::RectTransform>()->canvasRect().center();
    }
    // Plays one whole frame for one finger. The event has to be added between BeginFrame and
    // Resolve, and the layout comes before the dispatch so that the touch is tested against
    // rectangles for this screen size. The axis and buttons can be read as soon as it returns.
    void Touch(int finger, gv::PointerPhase phase, gv::Vec2 at) {
        input.BeginFrame();
        input.AddPointerEvent({.fingerId = finger, .phase = phase, .positionPixels = at});
        input.Resolve();
        canvas->Layout({1920, 1080});
        dispatcher.Dispatch(*canvas, input.pointerEvents());
        world.Frame(0.02f);
    }
    float Horizontal() const { return input.GetAxis(gv::VirtualInput::kHorizontal); }
};

TEST_F(LevelControls, ThumbSlidesFromLeftToRightWithoutLifting) {
    const gv::Vec2 left = CenterOf("Left");
    const gv::Vec2 right = CenterOf("Right");
    Touch(1, gv::PointerPhase::Down, left);
    EXPECT_EQ(Horizontal(), -1.0f);
    // One pixel past the middle: with centres at x = 200 and 400 the thumb would be at 301. The
    // axis must already have flipped from -1 to 1 there, without a lift or a new press.
    Touch(1, gv::PointerPhase::Move, (left + right) * 0.5f + gv::Vec2{1, 0});
    EXPECT_EQ(Horizontal(), 1.0f);
    Touch(1, gv::PointerPhase::Move, right);
    EXPECT_EQ(Horizontal(), 1.0f);
    Touch(2, gv::PointerPhase::Down, CenterOf("Jump"));
    EXPECT_TRUE(input.GetButtonDown(gv::VirtualInput::kJump)) << "a second thumb jumps meanwhile";
    EXPECT_EQ(Horizontal(), 1.0f);
    // Only the steering finger lifts. Finger 2 is still down on the jump control, and the axis
    // must drop to zero all the same.
    Touch(1, gv::PointerPhase::Up, right);
    EXPECT_EQ(Horizontal(), 0.0f);
}

TEST_F(LevelControls, EveryButtonFeedsItsName) {
    for (const char* name : {"Jump", "Hands", "Use"}) {
        SCOPED_TRACE(name);
        // The same string finds the control on the canvas and names the button in the input, so
        // the two names have to stay equal.
        Touch(3, gv::PointerPhase::Down, CenterOf(name));
        EXPECT_TRUE(input.GetButtonDown(name));
        Touch(3, gv::PointerPhase::Up, CenterOf(name));
        // The second lift is for a finger that is already up; it runs one more input frame before
        // the button is checked.
        Touch(3, gv::PointerPhase::Up, CenterOf(name));
        EXPECT_FALSE(input.GetButton(name));
    }
}

// The whole road on the real loop: the interface system hands the frame's touches to the controls,
// and the character runs and jumps in that same frame's update.
TEST_F(PlayerWorld, ThumbsOnTheShippedControlsRunAndJumpTheCharacter) {
    gv::UISystem ui(world);
    Solid("Floor", {-30, -1}, {30, 0});
    auto* canvas = gv::Instantiate("UI/LevelControls")->GetComponent<gv::UICanvas>();
    auto* player = gv::Instantiate("Player", nullptr, gv::Vec3(0, 0.05f, 0))->GetComponent<Tarn::Player>();
    // No Layout call is made in this test, so these frames have to lay out the canvas before
    // centerOf reads a rectangle, as well as settle the character on the floor.
    Frames(10);
    auto centerOf = [&](const char* name) {
        return FindControl(*canvas, name)->gameObject().GetComponent<gv::RectTransform>()->canvasRect().center();
    };
    auto touch = [&](int finger, gv::PointerPhase phase, gv::Vec2 at) {
        input.BeginFrame();
        input.AddPointerEvent({.fingerId = finger, .phase = phase, .positionPixels = at});
        input.Resolve();
        world.Frame(kStep);
    };
    touch(1, gv::PointerPhase::Down, centerOf("Right"));
    // No pointer event comes in these fifteen frames, yet finger 1 still counts as down. Frame()
    // also writes a script axis of 0 each time, which must not cancel the touch.
    Frames(15);
    EXPECT_EQ(player->state, Tarn::PlayerState::Running);
    EXPECT_GT(Feet(*player).x, 0.5f);
    touch(2, gv::PointerPhase::Down, centerOf("Jump"));
    EXPECT_FLOAT_EQ(Velocity(*player).y, player->maxJumpVelocity) << "the jump lands in the frame of the touch";
    touch(2, gv::PointerPhase::Up, centerOf("Jump"));
    EXPECT_FLOAT_EQ(Velocity(*player).y, player->minJumpVelocity) << "a quick tap is a short hop";
}

}  // namespace
}  // namespace playertest
