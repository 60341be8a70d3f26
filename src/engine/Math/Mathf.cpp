/*
 * Implements the scalar and vector helpers for stepping, wrapping, turning and smoothing. The
 * functions on angles in degrees reach Repeat through DeltaAngle, which picks the shorter arc.
 * Both SmoothDamp forms first limit how far away the target may be and then share SmoothDampStep,
 * once per axis. Nothing is stored between calls: the caller keeps the smoothing rate and passes
 * it back by reference.
 */
#include "engine/Math/Mathf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/Math/Perlin.h"

namespace gv {

namespace {

// Smallest smoothing time: below it the smoothing would divide by (almost) zero.
constexpr float kMinSmoothTimeSeconds = 0.0001f;

Vec2 RotateByDegrees(Vec2 v, float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The smoothing step on one axis once the target has been limited by the maximum speed.
// `originalTarget` decides whether the result overshot.
float SmoothDampStep(float current, float target, float originalTarget, float& rate, float omega,
                     float deltaTimeSeconds) {
    float x = omega * deltaTimeSeconds;
    // Approximates exp(-x) with a cubic in the denominator: at x = 1 it gives 1 / 2.715, about
    // 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float c = current - target;
    float t = (rate + omega * c) * deltaTimeSeconds;
    rate = (rate - omega * t) * e;
    float result = target + (c + t) * e;
    // True when the result has reached or passed the real target, e.g. current 0, target 10,
    // result 10.2. Zeroing the rate keeps the next call from carrying on past it.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        rate = 0.0f;
    }
    return result;
}

}  // namespace

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Within reach the target itself is returned, so repeated steps end exactly on it instead of
    // hovering around it by a rounding error.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vec2 Mathf::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    Vec2 toTarget = target - current;
    float distance = toTarget.Length();
    // The zero test still matters when maxDistanceDelta is negative: without it, equal points
    // would divide by zero below.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The absolute floor, about 9.5e-7, takes over once both magnitudes are below about 0.95; a
    // purely relative tolerance would shrink to nothing near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upward: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp catches rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds a ramp of twice the length into a triangle: with length 3, t = 4 gives 3 - |4 - 3| =
    // 2.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float currentDegrees, float targetDegrees) {
    float delta = Repeat(targetDegrees - currentDegrees, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float aDegrees, float bDegrees, float t) {
    return aDegrees + DeltaAngle(aDegrees, bDegrees) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float currentDegrees, float targetDegrees, float maxDeltaDegrees) {
    float delta = DeltaAngle(currentDegrees, targetDegrees);
    // Answers the target as it was passed in; current + delta could differ from it by whole turns.
    if (-maxDeltaDegrees < delta && delta < maxDeltaDegrees) return targetDegrees;
    return MoveTowards(currentDegrees, currentDegrees + delta, maxDeltaDegrees);
}

float Mathf::RotateTowardsDegrees(float currentDegrees, float targetDegrees, float maxDegrees) {
    float delta = DeltaAngle(currentDegrees, targetDegrees);
    float remaining = std::fabs(delta);
    if (remaining < kSameOrientationDegrees) return targetDegrees;
    // From 350 to 10 with maxDegrees 5 the fraction is 5 / 20, giving 355. With enough reach the
    // sum is 370, not 10: the result is not wrapped.
    return currentDegrees + delta * std::min(1.0f, maxDegrees / remaining);
}

Vec2 Mathf::RotateTowards(Vec2 current, Vec2 target, float maxDegrees, float maxMagnitudeDelta) {
    float currentLength = current.Length();
    float targetLength = target.Length();
    if (currentLength < 1e-5f || targetLength < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    float angle = Vec2::SignedAngleDegrees(current, target);
    float step = std::fabs(angle) <= maxDegrees ? angle : Sign(angle) * maxDegrees;
    Vec2 direction = RotateByDegrees(current / currentLength, step);
    // When the whole angle fits in this step, the target's own direction replaces the rotated one
    // and drops the sine and cosine rounding.
    if (step == angle) direction = target / targetLength;
    return direction * MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

float Mathf::SmoothDamp(float current, float target, float& rate, float smoothTimeSeconds, float maxSpeed,
                        float deltaTimeSeconds) {
    float smoothTime = std::max(kMinSmoothTimeSeconds, smoothTimeSeconds);
    float omega = 2.0f / smoothTime;
    float originalTarget = target;
    // The target moves only when the speed limit bites, so without a limit the step is exactly the
    // published formula.
    float maxChange = maxSpeed * smoothTime;
    float change = current - target;
    // With current 0, target 100 and maxChange 10, change is -100, is clamped to -10, and the
    // target becomes 10.
    if (change > maxChange || change < -maxChange) target = current - Clamp(change, -maxChange, maxChange);
    return SmoothDampStep(current, target, originalTarget, rate, omega, deltaTimeSeconds);
}

Vec2 Mathf::SmoothDamp(Vec2 current, Vec2 target, Vec2& rate, float smoothTimeSeconds, float maxSpeed,
                       float deltaTimeSeconds) {
    float smoothTime = std::max(kMinSmoothTimeSeconds, smoothTimeSeconds);
    float omega = 2.0f / smoothTime;
    Vec2 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    Vec2 change = current - target;
    // Limits the length of the gap rather than each axis, so the direction is kept.
    if (change.SqrLength() > maxChange * maxChange) target = current - change.Normalized() * maxChange;
    return {SmoothDampStep(current.x, target.x, originalTarget.x, rate.x, omega, deltaTimeSeconds),
            SmoothDampStep(current.y, target.y, originalTarget.y, rate.y, omega, deltaTimeSeconds)};
}

float Mathf::PerlinNoise(float x, float y) { return Perlin::Noise(x, y); }

}  // namespace gv
