/*
 * Converts hue, saturation and value to RGB by splitting the hue circle into six sectors.
 */
#include "engine/Math/Color.h"

#include <cmath>

namespace gv {

Color Color::FromHSV(float h, float s, float v) {
    h = h - std::floor(h);
    float scaled = h * 6.0f;
    // A tiny negative hue can round up to 1.0 above; the modulo sends sector 6 back to 0.
    int sector = static_cast<int>(scaled) % 6;
    float f = scaled - std::floor(scaled);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace gv
