/*
 * Holds a colour as four floats and combines colours channel by channel, alpha included. The
 * arithmetic does not clamp, so results outside 0..1 reach the caller as they are.
 */
#pragma once
// Linear RGBA colour with float channels in 0..1.

#include <cstdint>

namespace gv {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA when `hasAlpha`.
    static constexpr Color FromHex(uint32_t hex, bool hasAlpha = false) {
        // Moves RRGGBB up one byte and fills in alpha 255, so both forms unpack with the same
        // shifts: 0xFF8000 becomes 0xFF8000FF.
        if (!hasAlpha) hex = (hex << 8) | 0xFFu;
        return {static_cast<float>((hex >> 24) & 0xFF) / 255.0f, static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
                static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f};
    }
    // Opaque colour from hue, saturation and value, each in 0..1.
    static Color FromHSV(float h, float s, float v);
    // t is not clamped: values outside 0..1 extrapolate, in alpha too.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace gv
