/*
 * Runs the camera components inside a real world, frame by frame at a fixed 1/60 s, and compares
 * the camera's position with values worked out by hand. Following, shaking, flying to a point and
 * clamping to an area are tested apart, though all end in the same transform. Setting dump to 60
 * removes the smoothing, so most tests can check exact positions after a single frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Math/Perlin.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/TweenEngine.h"
#include "game/Camera/CameraBounds.h"
#include "game/Camera/CameraFollow.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Members are built in the order they are declared: world must stay first, because the tween
// engine and both objects are made from it.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Game time is global, so it is reset before each test; the shake's noise is read from it.
        gv::Time::Reset();
        cameraObject->AddComponent<gv::Camera>();
        follow = cameraObject->AddComponent<CameraFollow>();
        target->transform().SetPosition({4.0f, 2.0f, 0.0f});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrameSeconds);
    }
    gv::Vec3 CameraPosition() const { return cameraObject->transform().position(); }

    gv::World world;
    gv::TweenEngine tweens{world};
    gv::GameObject* cameraObject = world.CreateObject("Camera");
    gv::GameObject* target = world.CreateObject("Target");
    CameraFollow* follow = nullptr;
};

TEST_F(CameraTest, FastSmoothingSitsExactlyOnTargetPlusOffset) {
    follow->dump = 60.0f;  // × 1/60 s = the whole way in one frame
    follow->offset = {0.3f, 1.1f, -10.0f};
    follow->SetTarget(&target->transform());
    for (int i = 0; i < 5; ++i) {
        target->transform().SetPosition(
            {4.0f + 0.37f * static_cast<float>(i), 2.0f - 0.11f * static_cast<float>(i), 0.0f});
        Frames(1);
        const gv::Vec3 expected = target->transform().position() + follow->offset;
        // Equality is exact, not near: at full speed the camera must land on the goal itself,
        // since a rounding remainder would show as jitter against the target.
        EXPECT_EQ(CameraPosition().x, expected.x);
        EXPECT_EQ(CameraPosition().y, expected.y);
        EXPECT_EQ(CameraPosition().z, expected.z);
    }
}

TEST_F(CameraTest, SlowSmoothingApproachesAndKeepsGoingAfterTheTargetIsLost) {
    follow->dump = 3.0f;
    follow->SetTarget(&target->transform());
    Frames(1);
    const float firstStep = CameraPosition().x;
    // The camera starts at x 0 and 3 * 1/60 = 0.05, so the first step covers 0.05 * 4 = 0.2.
    EXPECT_NEAR(firstStep, 4.0f * 3.0f / 60.0f, 1e-5f);  // a twentieth of the way

    world.Destroy(target);
    Frames(1);
    EXPECT_EQ(follow->Target(), nullptr);
    // Each frame leaves 95% of the distance, so after 300 frames almost nothing of it remains.
    Frames(300);
    EXPECT_NEAR(CameraPosition().x, 4.0f, 1e-3f);  // last known position
    EXPECT_NEAR(CameraPosition().y, 2.0f, 1e-3f);
}

TEST_F(CameraTest, ShakeFadesOverItsLengthAndEndlessShakeDoesNot) {
    follow->dump = 60.0f;
    follow->SetTarget(&target->transform());
    Frames(1);
    follow->Shake(0.5f);
    // Camera minus goal is the shake; divided by the noise swing it gives the strength left.
    auto strength = [&] {
        const float t = static_cast<float>(gv::Time::GameTime()) / follow->frequency;
        const float swing = (gv::Perlin::Noise(t * 0.5f, t) - 0.5f) * follow->amplitude;
        return (CameraPosition().x - 4.0f) / swing;
    };
    Frames(1);
    // One frame leaves 0.483 of 0.5 s, so the strength is about 0.967. After 15 frames 0.25 s
    // remain and it is one half.
    EXPECT_NEAR(strength(), (0.5f - kFrameSeconds) / 0.5f, 1e-3f);
    Frames(14);
    EXPECT_NEAR(strength(), (0.5f - 15 * kFrameSeconds) / 0.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(CameraPosition().x, 4.0f, 1e-6f);  // gone after 0.5 s
    EXPECT_NEAR(CameraPosition().y, 2.0f, 1e-6f);

    follow->SetEndlessShaking(true);
    Frames(100);
    EXPECT_NEAR(strength(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(follow->remainingShakeSeconds(), 1.0f);

    // A paused game stands still.
    gv::Time::SetTimeScale(0.0f);
    const gv::Vec3 before = CameraPosition();
    Frames(10);
    EXPECT_EQ(CameraPosition().x, before.x);
    // The time scale is global as well, so it is put back to normal.
    gv::Time::SetTimeScale(1.0f);
}

TEST_F(CameraTest, ShowPointFliesThereAndBackThenFollowsAgain) {
    follow->dump = 60.0f;
    follow->SetTarget(&target->transform());
    Frames(1);
    follow->ShowPoint({20.0f, 10.0f, 0.0f}, 0.5f, 1.0f);
    EXPECT_TRUE(follow->IsLocked());
    Frames(60);  // flown there and staying
    EXPECT_NEAR(CameraPosition().x, 20.0f, 1e-4f);
    // In all 120 frames, or 2 s, have passed, enough for the flight out, the stay and the way
    // back.
    Frames(60);
    EXPECT_FALSE(follow->IsLocked());
    EXPECT_NEAR(CameraPosition().x, 4.0f, 1e-4f);

    follow->ShowPoint({20.0f, 10.0f, 0.0f}, 0.5f, 1.0f);
    Frames(10);
    // Called after 10 frames, in the middle of the flight out. The lock must go at once, and with
    // full-speed following one frame brings the camera home.
    follow->Compete();
    Frames(1);
    EXPECT_FALSE(follow->IsLocked());
    EXPECT_NEAR(CameraPosition().x, 4.0f, 1e-4f);
}

TEST_F(CameraTest, BoundsClampTheCentreAndPinItWhenTheAreaFitsTheView) {
    auto* bounds = cameraObject->AddComponent<CameraBounds>();
    // These are half the view's height and width, so the centre must keep that distance from each
    // edge of the area.
    const float h = gv::Camera::kDefaultOrthographicSize;
    const float w = h * CameraBounds::kReferenceAspect;
    follow->dump = 60.0f;
    follow->SetTarget(&target->transform());
    struct Case {
        gv::Vec2 areaSize;
        gv::Vec2 targetAt;
        gv::Vec2 expected;
    };
    // In the last two rows the area is 4 narrower than the view, so the limits cross: the minimum
    // is -(w - 2) + w = 2 and the maximum (w - 2) - w = -2. A target at 1 lies below the minimum
    // and gives 2; a target at 3 does not, so it is cut to -2. The minimum is therefore tested
    // first.
    const Case cases[] = {
        {{100.0f, 50.0f}, {-60.0f, -40.0f}, {-50.0f + w, -25.0f + h}},  // clamped to the lower left
        {{100.0f, 50.0f}, {10.0f, 3.0f}, {10.0f, 3.0f}},                // free inside
        {{100.0f, 50.0f}, {90.0f, 40.0f}, {50.0f - w, 25.0f - h}},      // clamped to the upper right
        {{2 * w, 2 * h}, {-30.0f, 17.0f}, {0.0f, 0.0f}},                // area as large as the view
        {{2 * w - 4.0f, 50.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}},            // view wider: below min takes min
        {{2 * w - 4.0f, 50.0f}, {3.0f, 0.0f}, {-2.0f, 0.0f}},           // ... anything else max
    };
    bounds->bounds.center = {0.0f, 0.0f};
    for (const Case& c : cases) {
        bounds->bounds.size = c.areaSize;
        target->transform().SetPosition(gv::Vec3(c.targetAt));
        Frames(1);
        EXPECT_NEAR(CameraPosition().x, c.expected.x, 1e-4f) << c.targetAt.x;
        EXPECT_NEAR(CameraPosition().y, c.expected.y, 1e-4f) << c.targetAt.y;
    }
}

}  // namespace
