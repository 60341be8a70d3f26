#include "game/Art/ExplosionArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Render/TextureAtlas.h"
#include "game/Art/Palette.h"

namespace gv {

namespace {

// Fire runs from the lamps' white-yellow through orange to the Core red; smoke is the steel greys.
namespace palette {
using namespace ::gv::gamePalette;
constexpr Color kFlame = Color::FromHex(0xF08A2E);
constexpr Color kSmokeShade = Color::FromHex(0x3E4450);
}  // namespace palette

// A lumpy round shape: one large lobe with smaller ones around its rim, as unit circle offsets.
struct Lobe {
    float x, y, radius;
};
constexpr std::array<Lobe, 6> kCloudLobes{{
    {0.0f, 0.05f, 0.62f},
    {-0.42f, -0.22f, 0.40f},
    {0.40f, -0.26f, 0.38f},
    {0.02f, -0.48f, 0.40f},
    {-0.46f, 0.30f, 0.34f},
    {0.44f, 0.32f, 0.34f},
}};

// Whether the pixel centre lies in the cloud shrunk by `scale` about its middle (lifted by `lift`).
bool InCloud(float x, float y, float half, float scale, float lift) {
    for (const Lobe& lobe : kCloudLobes) {
        const float cx = half + lobe.x * half * scale;
        const float cy = half + (lobe.y - lift) * half * scale;
        if (std::hypot(x - cx, y - cy) < lobe.radius * half * scale) return true;
    }
    return false;
}

// The fireball: nested flat bands, hottest a little above the middle as fire burns upward. The
// effect tints it toward red as it cools, so the bands darken together while it fades.
Canvas Fireball() {
    constexpr int kSize = 40;
    constexpr float kHalf = kSize * 0.5f;
    // Band scale, lift and colour, outermost first.
    struct Band {
        float scale, lift;
        Color color;
    };
    const std::array<Band, 4> bands{{{0.98f, 0.0f, palette::kRed},
                                     {0.76f, 0.08f, palette::kFlame},
                                     {0.52f, 0.14f, palette::kLamp},
                                     {0.28f, 0.2f, palette::kLampCore}}};
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            for (const Band& band : bands) {
                if (InCloud(px, py, kHalf, band.scale, band.lift)) c.Set(x, y, band.color);
            }
        }
    }
    return c;
}

// The flash: a white-hot cloud in a pale yellow rim; drawn additively for a blink over everything.
Canvas Flash() {
    constexpr int kSize = 48;
    constexpr float kHalf = kSize * 0.5f;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (InCloud(px, py, kHalf, 0.7f, 0.0f)) c.Set(x, y, Color::White());
            else if (InCloud(px, py, kHalf, 0.98f, 0.0f)) c.Set(x, y, palette::kLampCore);
        }
    }
    return c;
}

// A smoke puff: a flat grey cloud lit from the upper left, darker underneath.
Canvas Puff() {
    constexpr int kSize = 24;
    constexpr float kHalf = kSize * 0.5f;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (!InCloud(px, py, kHalf, 0.98f, 0.0f)) continue;
            Color tone = palette::kSteel;
            if (std::hypot(px - kHalf * 0.8f, py - kHalf * 0.72f) < kHalf * 0.5f) tone = palette::kSteelLight;
            else if (!InCloud(px, py + kHalf * 0.22f, kHalf, 0.98f, 0.0f)) tone = palette::kSmokeShade;
            c.Set(x, y, tone);
        }
    }
    return c;
}

// A bent bit of casing, outlined so it reads against the fire and the dark walls alike.
Canvas Debris() {
    constexpr int kSize = 10;
    Canvas c(kSize, kSize);
    c.FillTriangle({1, 3}, {8, 1}, {6, 8}, palette::kSteel);
    c.FillTriangle({1, 3}, {6, 8}, {2, 8}, palette::kSteel);
    c.Stylize(palette::kOutline);
    return c;
}

}  // namespace

void PaintExplosionArt(TextureAtlas& atlas) {
    atlas.Add("fx/flash", Flash());
    atlas.Add("fx/fireball", Fireball());
    atlas.Add("fx/puff", Puff());
    atlas.Add("fx/debris", Debris());
}

}  // namespace gv
