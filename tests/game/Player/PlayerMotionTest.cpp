// The character's motion on the real loop and physics, with the shipped player template: jump
// heights and times worked out from the template's numbers, the ground jump's grace time, the air
// jump, the jump release cap, wall slide, wall stick and wall jumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerWorld.h"

namespace playertest {
namespace {

using Tarn::PlayerState;

// Rise of a jump launched at `launchSpeed` under `gravity`, stepped as the physics steps it (speed
// first, then position), until it stops rising; and the number of steps that took.
struct Rise {
    float height = 0.0f;
    int steps = 0;
};
Rise SteppedRise(float launchSpeed, float gravity, float step) {
    Rise rise;
    float speed = launchSpeed;
    while (speed - gravity * step > 0.0f) {
        speed -= gravity * step;
        rise.height += speed * step;
        ++rise.steps;
    }
    return rise;
}

// Highest feet height reached, and the frame of it.
struct Apex {
    float height = -1e9f;
    int frame = 0;
};

class PlayerMotion : public PlayerWorld {
protected:
    Tarn::Player* player = nullptr;

    void Floor() { Solid("Floor", {-30, -1}, {30, 0}); }
    // The apex can fall between two steps; positions are known to within one step of gravity.
    float HeightTolerance() const { return Gravity(*player) * kStep * kStep; }
    // Runs frames until the character falls again.
    Apex ToApex(int limit = 200) {
        Apex apex;
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            float y = Feet(*player).y;
            if (y > apex.height) apex = {y, frame};
            if (Velocity(*player).y < -1.0f) break;
        }
        return apex;
    }
};

TEST_F(PlayerMotion, StandingStillOnFlatGroundStaysStanding) {
    Floor();
    player = SpawnPlayer({0, 0.05f}, 30);
    EXPECT_TRUE(Contacts(*player).below);
    EXPECT_FALSE(Contacts(*player).above) << "zero displacement probes downward";
    EXPECT_EQ(player->state, PlayerState::Standing);
    EXPECT_NEAR(Feet(*player).y, 0.0f, 0.03f);
}

TEST_F(PlayerMotion, StandingJumpReachesTheHeightAndTimeOfTheTemplateNumbers) {
    Floor();
    player = SpawnPlayer({0, 0.05f}, 30);
    const float start = Feet(*player).y;
    const Rise expected = SteppedRise(player->maxJumpVelocity, Gravity(*player), kStep);
    PressJump();
    EXPECT_EQ(player->state, PlayerState::Jumping);
    const Apex apex = ToApex();
    EXPECT_NEAR(apex.height - start, expected.height, HeightTolerance());
    // The press frame sets the speed; the rise starts with the next frame's step.
    EXPECT_NEAR(apex.frame, expected.steps, 1);
    EXPECT_GT(apex.height - start, 4.0f) << "a ground jump clears a wall 4 cells high";
    EXPECT_TRUE(RunUntil([&] { return player->state == PlayerState::Standing; }));
}

TEST_F(PlayerMotion, DoubleJumpAddsAFullJumpToTheHeightReached) {
    Floor();
    player = SpawnPlayer({0, 0.05f}, 30);
    const float start = Feet(*player).y;
    const float gravity = Gravity(*player);
    PressJump();
    constexpr int kFramesBeforeSecond = 10;  // a quick double tap, 0.2 s apart
    Frames(kFramesBeforeSecond - 2);
    ReleaseJump();
    int jumps = 0;
    player->onStateChanged.Subscribe([&](PlayerState from, PlayerState to) {
        if (from == PlayerState::Jumping && to == PlayerState::Jumping) ++jumps;
    });
    PressJump();
    EXPECT_EQ(jumps, 1) << "the air jump replays the jump state";
    EXPECT_TRUE(player->secondJump);
    const float reached = Feet(*player).y - start;
    const Apex apex = ToApex();
    const float expected = reached + SteppedRise(player->maxJumpVelocity, gravity, kStep).height;
    EXPECT_NEAR(apex.height - start, expected, 2 * HeightTolerance());
    EXPECT_GT(apex.height - start, 7.0f);
    EXPECT_LT(apex.height - start, 2 * SteppedRise(player->maxJumpVelocity, gravity, kStep).height);

    // No third jump in the air.
    ReleaseJump();
    const float before = Velocity(*player).y;
    PressJump();
    EXPECT_LT(Velocity(*player).y, before);
}

TEST_F(PlayerMotion, ReleasingJumpCapsTheRiseOnlyWhileFasterThanTheCap) {
    Floor();
    player = SpawnPlayer({0, 0.05f}, 30);
    PressJump();
    ReleaseJump();
    EXPECT_FLOAT_EQ(Velocity(*player).y, player->minJumpVelocity);
    RunUntil([&] { return player->state == PlayerState::Standing; });

    PressJump();
    Frames(8);  // slower than the cap by now
    const float rising = Velocity(*player).y;
    ASSERT_LT(rising, player->minJumpVelocity);
    ASSERT_GT(rising, 0.0f);
    ReleaseJump();
    EXPECT_NEAR(Velocity(*player).y, rising - Gravity(*player) * kStep, 1e-3f) << "only gravity acted";
}

TEST_F(PlayerMotion, RunningJumpPlaysAsSecondJumping) {
    Floor();
    player = SpawnPlayer({0, 0.05f}, 30);
    stickX = 1;
    Frames(20);
    EXPECT_EQ(player->state, PlayerState::Running);
    EXPECT_EQ(player->direction, 1);
    PressJump();
    EXPECT_EQ(player->state, PlayerState::SecondJumping);
}

// Walking off a ledge leaves the ground jump available for firstJumpDelay; later only the air jump.
TEST_F(PlayerMotion, GroundJumpGraceTimeAfterWalkingOffALedge) {
    struct Case {
        int framesAfterLeaving;  // of 0.01 s
        bool groundJump;
    };
    for (Case c : {Case{5, true}, Case{15, false}}) {
        SCOPED_TRACE(c.framesAfterLeaving);
        world.DestroyImmediate(world.FindObjectByName("Player"));
        if (!world.FindObjectByName("Ledge")) Solid("Ledge", {-30, -1}, {0, 0});
        frameSeconds = 0.01f;
        stickX = 0;
        jumpHeld = false;
        player = SpawnPlayer({-4, 0.05f}, 40);
        stickX = 1;
        ASSERT_TRUE(RunUntil([&] {
            const CollisionInfo& k = Contacts(*player);
            return !k.below && !k.left && !k.right;
        }));
        Frames(c.framesAfterLeaving - 1);
        PressJump();
        ASSERT_FLOAT_EQ(Velocity(*player).y, player->maxJumpVelocity) << "a jump was taken";
        EXPECT_EQ(player->secondJump, !c.groundJump);
        ReleaseJump();
        const float before = Velocity(*player).y;
        PressJump();
        if (c.groundJump) {
            EXPECT_FLOAT_EQ(Velocity(*player).y, player->maxJumpVelocity) << "the air jump follows";
        } else {
            EXPECT_LE(Velocity(*player).y, before) << "a further press in the air does nothing";
            EXPECT_LT(Velocity(*player).y, player->maxJumpVelocity);
        }
    }
}

class PlayerOnWall : public PlayerMotion {
protected:
    // A wall whose face is at x = side (±1), tall, over a floor; the player falls beside it.
    void WallAt(int side) {
        Floor();
        const float face = static_cast<float>(side);
        Solid("Wall", {side < 0 ? face - 1.0f : face, 0}, {side < 0 ? face : face + 1.0f, 40});
    }
    void SlideOn(int side) {
        WallAt(side);
        player = SpawnPlayer({0, 20}, 1);
        stickX = static_cast<float>(side);
        ASSERT_TRUE(RunUntil([&] { return player->state == PlayerState::Sliding; }, 200));
    }
};

TEST_F(PlayerOnWall, SlideSpeedIsCappedAtWallSlideVelocity) {
    SlideOn(1);
    Frames(5);
    const float gravity = Gravity(*player);
    for (int i = 0; i < 20; ++i) {
        const float y0 = Feet(*player).y;
        Frame();
        const float descent = (y0 - Feet(*player).y) / kStep;
        // The cap is set before the step; the step's own gravity still acts on it.
        EXPECT_LE(descent, player->wallSlideVelocity + gravity * kStep + 1e-3f);
        EXPECT_GE(descent, player->wallSlideVelocity - 1e-3f) << "sliding, not stuck";
        EXPECT_TRUE(player->wallSliding);
        EXPECT_EQ(player->state, PlayerState::Sliding);
    }
}

// Each wall side, each stick: toward the wall climbs, no stick drops off, away from it leaps.
TEST_F(PlayerOnWall, WallJumpLaunchesAwayFromEitherWall) {
    struct Case {
        int side;
        int stick;  // relative to the wall: +1 toward it, 0 none, -1 away
    };
    for (int side : {-1, 1}) {
        for (int stick : {1, 0, -1}) {
            SCOPED_TRACE("wall " + std::to_string(side) + " stick " + std::to_string(stick));
            for (const char* name : {"Player", "Floor", "Wall"}) {
                if (gv::GameObject* o = world.FindObjectByName(name)) world.DestroyImmediate(o);
            }
            jumpHeld = false;
            SlideOn(side);
            stickX = static_cast<float>(stick * side);
            Frame();
            int directions = 0;
            player->onDirectionChanged.Subscribe([&](int) { ++directions; });
            PressJump();
            const gv::Vec2 launch = stick > 0 ? player->wallJumpClimb : stick == 0 ? player->wallJumpOff : player->wallLeap;
            EXPECT_FLOAT_EQ(Velocity(*player).x, -static_cast<float>(side) * launch.x);
            EXPECT_FLOAT_EQ(Velocity(*player).y, launch.y);
            EXPECT_EQ(player->state, PlayerState::WallJumping);
            EXPECT_EQ(player->direction, -side);
            EXPECT_EQ(directions, 1);
            EXPECT_EQ(Contacts(*player).faceDir, -side);
        }
    }
}

TEST_F(PlayerOnWall, PushingAwayStaysOnTheWallForTheStickTime) {
    SlideOn(-1);
    const int stickSteps = static_cast<int>(std::ceil(player->wallStickTime / kStep));
    // Frames pushing away from the wall until the character has left it.
    auto framesOnWall = [&] {
        stickX = 1;
        const float wallX = Feet(*player).x;
        int frames = 0;
        for (; frames < 100; ++frames) {
            Frame();
            if (Feet(*player).x - wallX >= 0.01f) break;
            EXPECT_FLOAT_EQ(Velocity(*player).x, 0.0f) << "held on the wall";
        }
        return frames;
    };
    const int onWall = framesOnWall();
    EXPECT_GE(onWall, stickSteps);
    EXPECT_LE(onWall, stickSteps + 2);

    // A tap toward the wall restarts the countdown.
    world.DestroyImmediate(world.FindObjectByName("Player"));
    stickX = -1;
    player = SpawnPlayer({0, 30}, 1);
    ASSERT_TRUE(RunUntil([&] { return player->state == PlayerState::Sliding; }, 200));
    stickX = 1;
    Frames(stickSteps - 3);
    stickX = -1;
    Frame();
    EXPECT_GE(framesOnWall(), stickSteps);
}

// Alternate wall jumps climb a shaft two cells wide.
TEST_F(PlayerMotion, WallJumpsClimbAShaftTwoCellsWide) {
    Floor();
    Solid("LeftWall", {-2, 0}, {-1, 60});
    Solid("RightWall", {1, 0}, {2, 60});
    player = SpawnPlayer({0, 0.05f}, 20);
    stickX = -1;
    PressJump();
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const CollisionInfo& k = Contacts(*player);
        if (!k.below && (k.left || k.right) && !jumpHeld) {
            stickX = k.left ? 1.0f : -1.0f;
            PressJump();
        } else {
            jumpHeld = false;
            Frame();
        }
        highest = std::max(highest, Feet(*player).y);
    }
    EXPECT_GT(highest, 20.0f);
}

TEST_F(PlayerMotion, SidewaysProbesIgnoreTriggersAndLookOnlyAhead) {
    Floor();
    Solid("Zone", {1.0f, 0}, {1.3f, 3}, "Ground", true);
    Solid("Wall", {-2, 0}, {-0.8f, 5});
    player = SpawnPlayer({0, 0.05f}, 20);
    stickX = -1;
    Frames(10);
    ASSERT_TRUE(Contacts(*player).left) << "touching the wall while heading to it";
    stickX = 0;
    player->controller()->collisions.faceDir = 1;
    Frame();
    EXPECT_FALSE(Contacts(*player).left) << "a wall behind is not reported";

    stickX = 1;
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_FALSE(Contacts(*player).right) << "frame " << i;
    }
    EXPECT_GT(Feet(*player).x, 1.3f) << "walked through the trigger";
    EXPECT_TRUE(physics.queriesHitTriggers()) << "the game's setting is restored";
}

TEST_F(PlayerMotion, SlowSidewaysDriftKeepsTheHeading) {
    Floor();
    player = SpawnPlayer({0, 0.05f}, 20);
    stickX = -1;
    Frames(5);
    stickX = 0;
    Frames(30);
    ASSERT_EQ(Contacts(*player).faceDir, -1);
    player->body()->SetVelocity({0.02f, 0});
    player->controller()->UpdateCollisions();
    EXPECT_EQ(Contacts(*player).faceDir, -1);
    player->body()->SetVelocity({0.03f, 0});
    player->controller()->UpdateCollisions();
    EXPECT_EQ(Contacts(*player).faceDir, 1);
}

}  // namespace
}  // namespace playertest
