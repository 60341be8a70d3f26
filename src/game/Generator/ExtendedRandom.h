#pragma once
// Weighted, positional and bell-shaped draws over the shared random stream. The number and order of
// draws of each operation is fixed (see each comment): levels depend on it.

#include <span>

#include "engine/Math/RectI.h"
#include "engine/Math/Vec2i.h"

class ExtendedRandom {
public:
    // One RandomValue: index picked with chance weight / total, or -1 when none is picked (all weights
    // zero, no weights, or a draw past the rounded total).
    static int ModulatedRandom(std::span<const float> values);
    // Two RandomInt, x then y: a cell from (xMin, yMin) up to the raw size, exclusive.
    static gv::Vec2i RandomPositionsInRect(const gv::RectI& rect);
    // Two RandomValue (u1 then u2): a normally distributed value.
    static float GaussianValue(float mean, float sigma);
    // As GaussianValue, mirrored to lie at or below `end`.
    static float RandomBefore(float end, float sigma);
    // As GaussianValue, mirrored to lie above `start`.
    static float RandomAfter(float start, float sigma);
    // Two RandomValue: a bell-shaped value around 1, mirrored so that it is never below 1.
    static float gaussianValue();
    // One RandomInt: from min to max, both inclusive.
    static int32_t Range(int32_t min, int32_t max);
};
