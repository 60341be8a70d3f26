#include "game/Art/EffectsArt.h"

#include <cmath>

#include "engine/Render/TextureAtlas.h"
#include "game/Art/Palette.h"

namespace gv {

namespace {

namespace palette {
using namespace ::gv::gamePalette;
// Drops and dust are painted near white: each effect tints them with its own colours.
constexpr Color kBlood = Color::FromHex(0xE8E0E0);
constexpr Color kBloodShine = Color::FromHex(0xFFFFFF);
constexpr Color kDust = Color::FromHex(0xFFFFFF);
constexpr Color kDustShade = Color::FromHex(0xC9C9C9);
}  // namespace palette

// A drop: round, with a small light spot; white so that the effect's colours tint it.
Canvas BloodDrop() {
    constexpr int kSize = 12;
    Canvas c(kSize, kSize);
    c.FillCircle(6, 6.5f, 4.6f, palette::kBlood);
    c.FillTriangle({3, 5}, {9, 5}, {6, 0.5f}, palette::kBlood);
    c.FillCircle(4.6f, 5.2f, 1.4f, palette::kBloodShine);
    return c;
}

// A dust cloud: two soft lobes, lighter on top, white so that the effect's colours tint it.
Canvas Dust() {
    constexpr int kSize = 16;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float a = std::hypot(px - 6.0f, py - 8.5f) / 5.5f;
            const float b = std::hypot(px - 10.5f, py - 9.0f) / 4.5f;
            const float d = std::min(a, b);
            if (d >= 1.0f) continue;
            const Color tone = py < 8.0f ? palette::kDust : palette::kDustShade;
            c.Set(x, y, tone.WithAlpha(std::min(1.0f, (1.0f - d) * 2.2f)));
        }
    }
    return c;
}

// The water's body: clear at the surface band, then deepening; the pool's colours tint it. Bands
// of a lighter tone ripple through it so the still water does not look like a painted slab.
Canvas WaterBody() {
    constexpr int kWidth = 8, kHeight = 32;
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(kHeight - 1);
        float shade = 1.0f - 0.35f * t;
        if (y < 2)
            shade = 1.0f;
        else if (y == 2)
            shade = 0.78f;
        else if (y % 7 == 0)
            shade = std::min(1.0f, shade + 0.12f);
        for (int x = 0; x < kWidth; ++x) c.Set(x, y, Color(shade, shade, shade, 1.0f));
    }
    return c;
}

// A strand across its width: dark edges, a lit middle, as a cable seen side on.
Canvas RopeStrand() {
    constexpr int kWidth = 4, kHeight = 8;
    Canvas c(kWidth, kHeight);
    const float shades[kHeight] = {0.45f, 0.7f, 0.95f, 1.0f, 0.85f, 0.7f, 0.55f, 0.4f};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) c.Set(x, y, Color(shades[y], shades[y], shades[y], 1.0f));
    return c;
}

// A pool as level pictures show it: five cells of water 1.6 cells deep, lighter at the surface.
Canvas PoolPicture() {
    constexpr int kWidth = 160, kHeight = 51;
    Canvas c(kWidth, kHeight);
    const Color surface = Color::FromHex(0x5FD0E0), deep = Color::FromHex(0x0C3A52);
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(kHeight - 1);
        const Color tone = y < 3 ? Color::FromHex(0xCFF6FF) : Color::Lerp(surface, deep, t);
        c.FillRect(0, y, kWidth, 1, tone.WithAlpha(0.85f));
    }
    return c;
}

// A rope as level pictures show it: a strand hanging from the top of the cell, slightly swung.
Canvas RopePicture() {
    constexpr int kSize = 32;
    Canvas c(kSize, kSize);
    c.Line({16, 0}, {21, 32}, 3, Color::FromHex(0xA07850));
    c.Line({16, 0}, {21, 32}, 1, Color::FromHex(0xC89A6A));
    return c;
}

}  // namespace

void PaintEffectsArt(TextureAtlas& atlas) {
    atlas.Add("fx/blood", BloodDrop());
    atlas.Add("fx/dust", Dust());
    atlas.Add("fx/water", WaterBody());
    atlas.Add("fx/rope", RopeStrand());
    atlas.Add("tile/pool", PoolPicture(), {0.5f, 0.0f});
    atlas.Add("tile/rope", RopePicture());
}

}  // namespace gv
