#pragma once
// Scalar and small-vector helpers for gameplay code: clamping, interpolation, angles in degrees,
// critically damped smoothing and bounded turning. All functions are pure.

#include <limits>

#include "engine/Math/Vec2.h"

namespace gv {

struct Mathf {
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float Pi = 3.14159265358979f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    // 1 for zero and positive values, -1 for negative ones (zero counts as positive).
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    // t is clamped to 0..1; the Unclamped form extrapolates.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Hermite ease between from and to, t clamped to 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Steps toward the target by at most maxDelta and never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
    // Equal within a relative tolerance of 1e-6, or a small absolute one near zero.
    static bool Approximately(float a, float b);

    // t wrapped into 0..length (t − floor(t / length) · length, clamped).
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);

    // Shortest signed difference between two angles in degrees, in (−180, 180].
    static float DeltaAngle(float currentDegrees, float targetDegrees);
    static float LerpAngle(float aDegrees, float bDegrees, float t);
    // MoveTowards along the shorter arc; lands exactly on the target once within maxDeltaDegrees.
    static float MoveTowardsAngle(float currentDegrees, float targetDegrees, float maxDeltaDegrees);
    // Turns by at most maxDegrees along the shorter arc: the fraction min(1, maxDegrees / remaining)
    // of the way. Orientations closer than kSameOrientationDegrees count as equal and the target is
    // answered, so a turret settles instead of creeping forever.
    static constexpr float kSameOrientationDegrees = 0.16f;
    static float RotateTowardsDegrees(float currentDegrees, float targetDegrees, float maxDegrees);
    // Turns the direction of `current` toward `target` by at most maxDegrees and moves its length
    // toward the target's by at most maxMagnitudeDelta. A zero vector has no direction: then the
    // vector simply moves toward the target by maxMagnitudeDelta.
    static Vec2 RotateTowards(Vec2 current, Vec2 target, float maxDegrees, float maxMagnitudeDelta);

    // Critically damped smoothing toward a target (the approximation from Game Programming Gems 4).
    // `rate` is the velocity carried between calls. smoothTimeSeconds is clamped to at least 0.0001;
    // maxSpeed limits how fast the value may move (Infinity for no limit). When the result would pass
    // the target it lands on the target and the rate becomes 0.
    static float SmoothDamp(float current, float target, float& rate, float smoothTimeSeconds, float maxSpeed,
                            float deltaTimeSeconds);
    // Each axis follows the float rule; maxSpeed limits the length of the vector's change.
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& rate, float smoothTimeSeconds, float maxSpeed,
                           float deltaTimeSeconds);

    // Classic 2D gradient noise in 0..1 (see Perlin.h).
    static float PerlinNoise(float x, float y);
};

}  // namespace gv
