#include "game/Art/WeaponArt.h"

#include "game/Art/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {

// The game's palette (as in ArtAtlas): soot and steel for the casings, red lamps and hazard stripes
// for what is armed, lamp yellow for fire.
namespace palette {
using namespace ::gv::gamePalette;
constexpr Color kSoot = Color::FromHex(0x23262D);
}  // namespace palette

void RedLamp(Canvas& c, float x, float y, float r) {
    c.Glow(x, y, r * 2.5f, palette::kRed.WithAlpha(0.6f));
    c.FillCircle(x, y, r, palette::kRed);
    c.FillCircle(x - r * 0.3f, y - r * 0.3f, std::max(1.0f, r * 0.35f), Color(1, 0.8f, 0.75f));
}

// A round soot bomb with a hazard band and a short fuse; lit, the fuse burns and the lamp glows.
Canvas Bomb(bool lit) {
    Canvas c(24, 26);
    c.FillCircle(12, 15, 10, palette::kSoot);
    c.HazardStripes(2, 13, 20, 4, 3);
    c.FillRect(9, 2, 6, 4, palette::kSteel);
    c.Line({12, 2}, {16, 0}, 1.5f, palette::kSteelLight);
    c.Stylize(palette::kOutline);
    if (lit) {
        c.Glow(17, 1, 5, palette::kLamp.WithAlpha(0.9f));
        RedLamp(c, 12, 21, 2.5f);
    } else {
        c.FillCircle(12, 21, 2, Color::FromHex(0x5A2628));
    }
    return c;
}

// A mine set down and armed: spiked steel dome with a bright red lamp and striped base.
Canvas MineArmed() {
    Canvas c(24, 16);
    c.FillRect(1, 11, 22, 5, palette::kSteel);
    c.HazardStripes(1, 12, 22, 4, 3);
    c.FillEllipse(12, 11, 9, 7, Color(0.28f, 0.31f, 0.36f));
    for (float x : {5.0f, 12.0f, 19.0f}) c.Line({x, 6}, {x, 2}, 1.5f, palette::kSteelLight);
    c.Stylize(palette::kOutline);
    RedLamp(c, 12, 8, 2.5f);
    return c;
}

// The bomb dispenser: a striped steel cabinet with a cradle where the next bomb hangs.
Canvas BombDispenser() {
    Canvas c(32, 40);
    c.FillRoundedRect(2, 8, 28, 32, 3, palette::kSteel);
    c.FillRect(6, 12, 20, 16, palette::kSoot);
    c.HazardStripes(2, 32, 28, 6, 4);
    c.FillRect(12, 4, 8, 5, palette::kSteelLight);
    c.Stylize(palette::kOutline);
    RedLamp(c, 25, 12, 2);
    return c;
}

// The ceiling housing of the trap laser: a heavy striped block with the lens below.
Canvas LaserHousing() {
    Canvas c(24, 16);
    c.FillRect(1, 0, 22, 10, palette::kSteel);
    c.HazardStripes(1, 0, 22, 4, 3);
    c.FillRoundedRect(7, 9, 10, 6, 2, palette::kSoot);
    c.Stylize(palette::kOutline);
    c.Glow(12, 14, 5, palette::kRed.WithAlpha(0.9f));
    c.FillCircle(12, 13, 2, palette::kLampCore);
    return c;
}

// The shock ring of a blast.
Canvas Ring() {
    constexpr int kSize = 48;
    Canvas c(kSize, kSize);
    const float r = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            const float band = 1.0f - std::abs(d - 0.85f) / 0.15f;
            if (band > 0.0f) c.Set(x, y, Color::White().WithAlpha(band));
        }
    }
    return c;
}

}  // namespace

void PaintWeaponArt(TextureAtlas& atlas) {
    atlas.Add("item/bomb", Bomb(false));
    atlas.Add("item/bomb_lit", Bomb(true));
    atlas.Add("trap/mine_armed", MineArmed(), {0.5f, 0.0f});
    atlas.Add("trap/bomb_dispenser", BombDispenser(), {0.5f, 0.0f});
    atlas.Add("trap/laser_housing", LaserHousing(), {0.5f, 1.0f});
    atlas.Add("fx/ring", Ring());
    // Brush names of the level content find their pictures here.
    atlas.Alias("tile/barrel", "enemy/barrel");
    atlas.Alias("tile/mine", "enemy/mine");
    atlas.Alias("tile/bombdispenser", "trap/bomb_dispenser");
}

}  // namespace gv
