/*
 * Pins the scalar, angle, rotation and smoothing helpers to worked values. Most checks sit at the
 * edges: empty ranges, wrap-around, steps longer than the way left, and zero vectors. Smoothing is
 * compared step by step with ReferenceStep, a second implementation kept in this file, and then
 * checked for landing on the target and for its speed limit. The smoothing rate is passed by
 * reference, so the caller must keep it from one step to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Math/Mathf.h"

using namespace gv;

namespace {

TEST(Mathf, ScalarHelpersFollowTheGameEngineDefinitions) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp01(-3.0f), 0.0f);
    // Lerp limits the fraction 1.5 to 1 and stops at 4; the unclamped form goes on to 2 + 2 * 1.5
    // = 5.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f) << "an empty range must not divide by zero";
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f) << "never past the target";
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // Negative input wraps upwards, -1 + 3 = 2, where fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // The value climbs to 2 and comes back, so 3.5 is 1.5 past the turn: 2 - 1.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // A purely relative tolerance would fail against 0, so there must be an absolute floor too.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, AnglesTakeTheShorterArc) {
    struct Case {
        float from, to, delta;
    };
    // Whole turns drop out: 540 is 180 and -720 to 90 is 90. An exact half turn comes out as +180,
    // not -180.
    for (Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, 540, 180}, Case{-720, 90, 90},
                   Case{45, 45, 0}}) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    }
    // The result is not wrapped: 350 + 20 / 2 = 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Only 20 degrees remain, so the target is returned as given, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f) << "lands exactly on the target";
}

TEST(Mathf, RotateTowardsTurnsByAtMostTheStep) {
    // By the fraction min(1, step / remaining) along the shorter arc.
    EXPECT_FLOAT_EQ(Mathf::RotateTowardsDegrees(0.0f, 90.0f, 30.0f), 30.0f);
    // The shorter arc is -30 degrees, so a step of 5 goes down from 10 to 5.
    EXPECT_FLOAT_EQ(Mathf::RotateTowardsDegrees(10.0f, 340.0f, 5.0f), 5.0f);
    EXPECT_EQ(Mathf::RotateTowardsDegrees(0.0f, 20.0f, 45.0f), 20.0f);
    EXPECT_EQ(Mathf::RotateTowardsDegrees(0.0f, 0.1f, 0.01f), 0.1f) << "closer than 0.16 degrees counts as there";

    // Angle and length have separate limits: 45 of the 90 degrees, and length 2 + 1 = 3 on the way
    // to 4.
    Vec2 turned = Mathf::RotateTowards({2, 0}, {0, 4}, 45.0f, 1.0f);
    EXPECT_NEAR(Vec2::AngleDegrees({1, 0}, turned), 45.0f, 1e-3f);
    EXPECT_NEAR(turned.Length(), 3.0f, 1e-5f);
    Vec2 arrived = Mathf::RotateTowards({2, 0}, {0, 2}, 120.0f, 1.0f);
    EXPECT_NEAR(arrived.x, 0.0f, 1e-6f);
    EXPECT_NEAR(arrived.y, 2.0f, 1e-6f);
    Vec2 fromZero = Mathf::RotateTowards({0, 0}, {0, 3}, 10.0f, 1.0f);
    EXPECT_EQ(fromZero, (Vec2{0, 1})) << "a zero vector has no direction to turn, it only grows";
}

// One step of the published smoothing, written out the long way.
float ReferenceStep(float current, float target, float& rate, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is 0.
    float s = std::max(0.0001f, smoothTime);
    float omega = 2.0f / s;
    float x = omega * dt;
    // The polynomial stands in for exp(x), so e is close to exp(-x) without calling it.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float c = current - target;
    float t = (rate + omega * c) * dt;
    rate = (rate - omega * t) * e;
    float result = target + (c + t) * e;
    // The two halves cover approach from below and from above. On a pass the result is pinned to
    // the target and the rate cleared, or the next step would carry on beyond it.
    if ((target - current > 0.0f && result > target) || (target - current <= 0.0f && result <= target)) {
        result = target;
        rate = 0.0f;
    }
    return result;
}

TEST(Mathf, SmoothDampMatchesThePublishedStepAndConverges) {
    // One target above the start and one below, to run both directions of the overshoot test.
    for (float target : {10.0f, -3.0f}) {
        float value = 0.0f, rate = 0.0f;
        float referenceValue = 0.0f, referenceRate = 0.0f;
        for (int step = 0; step < 150; ++step) {
            float before = value;
            value = Mathf::SmoothDamp(value, target, rate, 0.3f, Mathf::Infinity, 0.02f);
            referenceValue = ReferenceStep(referenceValue, target, referenceRate, 0.3f, 0.02f);
            // The comparison is exact, so regrouping the arithmetic in either implementation can
            // fail it through rounding alone.
            ASSERT_EQ(value, referenceValue) << "step " << step;
            ASSERT_EQ(rate, referenceRate);
            ASSERT_LE(std::fabs(target - value), std::fabs(target - before)) << "never moves away";
        }
        EXPECT_NEAR(value, target, 0.01f);
    }
}

TEST(Mathf, SmoothDampLandsOnTheTargetInsteadOfPassingIt) {
    float rate = 50.0f;  // carried from earlier steps, far too fast
    // By ReferenceStep's formula this step would reach about 10.58, past the target, so it must
    // stop at 10 with rate 0.
    float value = Mathf::SmoothDamp(9.9f, 10.0f, rate, 0.1f, Mathf::Infinity, 0.02f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(rate, 0.0f);

    float wallRate = 0.0f;  // smoothing time 0 (touching a wall): the speed is reached at once
    // With the floor, omega is 20000 and x is 400, so e nearly vanishes and one step covers almost
    // the whole way.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 5.0f, wallRate, 0.0f, Mathf::Infinity, 0.02f), 5.0f, 1e-3f);
}

TEST(Mathf, SmoothDampRespectsTheMaximumSpeed) {
    constexpr float kMaxSpeed = 2.0f, kDt = 0.02f;
    float value = 0.0f, rate = 0.0f;
    Vec2 point{0, 0}, pointRate{0, 0};
    for (int step = 0; step < 1000; ++step) {
        float next = Mathf::SmoothDamp(value, 100.0f, rate, 0.5f, kMaxSpeed, kDt);
        // At most 2 * 0.02 = 0.04 per step; the factor 1.001 allows for rounding.
        ASSERT_LE(next - value, kMaxSpeed * kDt * 1.001f);
        value = next;
        Vec2 nextPoint = Mathf::SmoothDamp(point, {30, 40}, pointRate, 0.5f, kMaxSpeed, kDt);
        // The limit holds for the length of the move, not for x and y separately.
        ASSERT_LE((nextPoint - point).Length(), kMaxSpeed * kDt * 1.001f);
        point = nextPoint;
    }
    // Full speed would cover 40 in 1000 steps, well short of 100, so at least 36 is expected.
    EXPECT_GT(value, 0.9f * kMaxSpeed * 1000 * kDt) << "and it does travel at about that speed";

    Vec2 free{0, 0}, freeRate{0, 0};
    for (int step = 0; step < 300; ++step) free = Mathf::SmoothDamp(free, {3, -4}, freeRate, 0.2f, Mathf::Infinity, kDt);
    EXPECT_NEAR(free.x, 3.0f, 1e-3f);
    EXPECT_NEAR(free.y, -4.0f, 1e-3f);
}

}  // namespace
