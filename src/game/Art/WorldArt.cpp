#include "game/Art/WorldArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Render/TextureAtlas.h"
#include "game/Art/Palette.h"

namespace gv {

namespace {

namespace palette {
using namespace ::gv::gamePalette;
constexpr Color kSteelDark = Color::FromHex(0x3B4250);
constexpr Color kBrass = Color::FromHex(0xC9A04A);
constexpr Color kBrassDark = Color::FromHex(0x7E5F24);
constexpr Color kGlass = Color::FromHex(0x9FE3F0);
constexpr Color kEmber = Color::FromHex(0xFF7A2E);
constexpr Color kRust = Color::FromHex(0x8E4A2A);
}  // namespace palette

constexpr float kPi = 3.14159265f;

Color Shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// One half of a door: a heavy steel slab with hazard stripes along its meeting edge. The top half's
// stripes run along its bottom, the bottom half's along its top.
Canvas DoorHalf(bool top) {
    Canvas c(28, 48);
    c.FillRect(0, 0, 28, 48, palette::kSteel);
    c.FillRect(3, 3, 22, 42, palette::kSteelDark);
    for (int y = 8; y < 44; y += 9) c.FillRect(3, y, 22, 1, Shade(palette::kSteel, 1.2f));
    c.FillRect(3, 3, 2, 42, Shade(palette::kSteel, 1.3f));
    c.HazardStripes(0, top ? 41 : 0, 28, 7, 4);
    c.Stylize(palette::kOutline, 0.2f, 0.25f);
    return c;
}

// The frame a door slides in: two posts and a lintel, drawn behind the halves.
Canvas DoorFrame() {
    Canvas c(40, 96);
    c.FillRect(0, 0, 6, 96, palette::kSteel);
    c.FillRect(34, 0, 6, 96, palette::kSteel);
    c.FillRect(0, 0, 40, 6, palette::kSteel);
    c.FillRect(6, 6, 28, 90, Shade(palette::kSteelDark, 0.6f));
    c.FillRect(2, 8, 2, 86, palette::kSteelLight);
    c.Stylize(palette::kOutline, 0.2f, 0.2f);
    return c;
}

// A lift platform: a steel deck with a cyan running light underneath and hazard-striped ends.
Canvas Lift() {
    Canvas c(96, 16);
    c.FillRoundedRect(0, 0, 96, 12, 3, palette::kSteel);
    c.FillRect(2, 1, 92, 3, palette::kSteelLight);
    c.HazardStripes(0, 0, 10, 12, 4);
    c.HazardStripes(86, 0, 10, 12, 4);
    c.FillRect(20, 12, 56, 3, palette::kCyan);
    c.Glow(48, 13, 24, palette::kCyan.WithAlpha(0.3f));
    c.Stylize(palette::kOutline, 0.2f, 0.25f);
    return c;
}

// The rail a lift runs along: a dim dotted cable, stretched along the lift's travel.
Canvas LiftRail() {
    Canvas c(4, 32);
    for (int y = 0; y < 32; y += 4) c.FillRect(1, y, 2, 2, Shade(palette::kSteelLight, 0.6f));
    return c;
}

// Four blades of a wall fan, drawn to turn about the picture's centre.
Canvas Fan() {
    Canvas c(64, 64);
    for (int blade = 0; blade < 4; ++blade) {
        const float a = blade * kPi / 2.0f;
        const Vec2 centre{32, 32};
        const Vec2 tip{32 + 28 * std::cos(a), 32 + 28 * std::sin(a)};
        const Vec2 side{32 + 22 * std::cos(a + 0.45f), 32 + 22 * std::sin(a + 0.45f)};
        c.FillTriangle(centre, tip, side, palette::kSteelLight);
        c.FillTriangle(centre, side, {32 + 12 * std::cos(a + 0.8f), 32 + 12 * std::sin(a + 0.8f)}, palette::kSteel);
    }
    c.FillCircle(32, 32, 6, palette::kSteelDark);
    c.FillCircle(32, 32, 3, palette::kLamp);
    c.Stylize(palette::kOutline, 0.25f, 0.25f);
    return c;
}

// The round housing behind the blades: a dark well with a grille ring.
Canvas FanHousing() {
    Canvas c(72, 72);
    c.FillCircle(36, 36, 35, palette::kSteel);
    c.FillCircle(36, 36, 31, Shade(palette::kSteelDark, 0.5f));
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6.0f;
        c.FillCircle(36 + 33 * std::cos(a), 36 + 33 * std::sin(a), 1.5f, palette::kSteelLight);
    }
    c.Stylize(palette::kOutline, 0.15f, 0.2f);
    return c;
}

// The hoop, in two pictures so the ball passes between them: the back of the rim with its net, and
// the front of the rim.
Canvas HoopBack() {
    Canvas c(64, 48);
    c.FillRect(0, 0, 6, 40, palette::kSteel);
    for (int i = 0; i < 6; ++i) {
        const float x = 10 + i * 9.0f;
        c.Line({x, 8}, {x + (i < 3 ? 4.0f : -4.0f), 44}, 1.2f, Color(0.85f, 0.87f, 0.9f, 0.8f));
    }
    for (int y = 16; y < 44; y += 8) c.Line({12, static_cast<float>(y)}, {56, static_cast<float>(y)}, 1.0f, Color(0.85f, 0.87f, 0.9f, 0.6f));
    c.FillEllipse(34, 7, 28, 5, palette::kRed);
    c.FillEllipse(34, 7, 24, 3, Color::Clear());
    return c;
}

Canvas HoopFront() {
    Canvas c(64, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = (x + 0.5f - 34.0f) / 28.0f;
            const float dy = (y + 0.5f - 7.0f) / 5.0f;
            const float d = dx * dx + dy * dy;
            if (d <= 1.0f && d >= 0.55f && y >= 7) c.Set(x, y, palette::kRed);
        }
    }
    c.Stylize(palette::kOutline, 0.3f, 0.2f);
    return c;
}

// The scoreboard: a dark panel with a lamp-lit frame, for the score digits drawn on it.
Canvas Board() {
    Canvas c(64, 40);
    c.FillRoundedRect(0, 0, 64, 40, 4, palette::kSteel);
    c.FillRoundedRect(4, 4, 56, 32, 3, Color::FromHex(0x10141A));
    for (int x = 8; x < 60; x += 12) c.FillCircle(static_cast<float>(x), 2, 1.5f, palette::kLamp);
    c.Stylize(palette::kOutline, 0.2f, 0.2f);
    return c;
}

// A ball dispenser hanging from the ceiling: a chute with a cyan mouth.
Canvas Dispenser() {
    Canvas c(40, 40);
    c.FillRect(4, 0, 32, 28, palette::kSteel);
    c.FillRect(8, 4, 24, 20, palette::kSteelDark);
    c.FillRect(10, 28, 20, 10, palette::kSteel);
    c.FillRect(12, 34, 16, 4, palette::kCyan);
    c.Glow(20, 36, 10, palette::kCyan.WithAlpha(0.4f));
    c.HazardStripes(4, 0, 32, 4, 4);
    c.Stylize(palette::kOutline, 0.2f, 0.25f);
    return c;
}

// The ball the dispenser hands out: orange with seams, easy to follow in the air.
Canvas Ball() {
    Canvas c(20, 20);
    c.FillCircle(10, 10, 9, palette::kEmber);
    c.Line({1, 10}, {19, 10}, 1.0f, Shade(palette::kEmber, 0.55f));
    c.Line({10, 1}, {10, 19}, 1.0f, Shade(palette::kEmber, 0.55f));
    c.FillCircle(6.5f, 6.5f, 2, Color(1, 0.9f, 0.75f));
    c.Stylize(palette::kOutline, 0.2f, 0.3f);
    return c;
}

// The sign that shows the player's coins: a coin beside a dark display.
Canvas CoinSign() {
    Canvas c(96, 32);
    c.FillRoundedRect(0, 0, 96, 32, 4, palette::kSteel);
    c.FillRoundedRect(3, 3, 90, 26, 3, Color::FromHex(0x10141A));
    c.FillCircle(16, 16, 9, palette::kGoldDark);
    c.FillCircle(16, 16, 7, palette::kGold);
    c.FillRect(15, 11, 2, 10, palette::kGoldDark);
    c.Stylize(palette::kOutline, 0.2f, 0.2f);
    return c;
}

// A four-pointed sparkle for pick-up bursts (tinted per pick-up).
Canvas Star() {
    Canvas c(16, 16);
    c.FillTriangle({8, 0}, {10, 8}, {6, 8}, Color::White());
    c.FillTriangle({8, 16}, {10, 8}, {6, 8}, Color::White());
    c.FillTriangle({0, 8}, {8, 6}, {8, 10}, Color::White());
    c.FillTriangle({16, 8}, {8, 6}, {8, 10}, Color::White());
    c.Glow(8, 8, 5, Color(1, 1, 1, 0.7f));
    return c;
}

// A thin bright ring that swells out of a collected pick-up.
Canvas RingBurst() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f);
            const float a = std::clamp(1.0f - std::fabs(d - 13.0f) / 2.5f, 0.0f, 1.0f);
            if (a > 0) c.Set(x, y, Color(1, 1, 1, a));
        }
    }
    return c;
}

// Every relic sits in a violet aura, so it reads as a relic before it reads as an object.
Canvas RelicBase() {
    Canvas c(32, 32);
    c.Glow(16, 16, 15, palette::kViolet.WithAlpha(0.55f));
    return c;
}

void Cog(Canvas& c, float cx, float cy, float r, Color body, Color dark) {
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4.0f;
        c.FillCircle(cx + r * std::cos(a), cy + r * std::sin(a), r * 0.28f, body);
    }
    c.FillCircle(cx, cy, r * 0.9f, body);
    c.FillCircle(cx, cy, r * 0.35f, dark);
}

Canvas RelicPicture(int number) {
    Canvas c = RelicBase();
    switch (number) {
        case 1:  // Brass Cog
            Cog(c, 16, 16, 9, palette::kBrass, palette::kBrassDark);
            break;
        case 2:  // Miner's Lamp
            c.FillRect(11, 8, 10, 4, palette::kSteel);
            c.FillRoundedRect(10, 12, 12, 14, 3, palette::kBrass);
            c.FillRect(12, 14, 8, 9, palette::kLamp);
            c.FillRect(14, 4, 4, 4, palette::kSteelLight);
            break;
        case 3:  // Cracked Lens
            c.FillCircle(16, 16, 10, palette::kBrass);
            c.FillCircle(16, 16, 8, palette::kGlass);
            c.Line({10, 10}, {16, 17}, 1.0f, Color::White());
            c.Line({16, 17}, {21, 13}, 1.0f, Color::White());
            c.Line({16, 17}, {18, 23}, 1.0f, Color::White());
            break;
        case 4:  // Iron Heart
            c.FillCircle(12, 13, 6, palette::kSteel);
            c.FillCircle(20, 13, 6, palette::kSteel);
            c.FillTriangle({6.5f, 15}, {25.5f, 15}, {16, 27}, palette::kSteel);
            c.FillRect(11, 12, 10, 2, palette::kSteelLight);
            c.FillCircle(16, 17, 2, palette::kRed);
            break;
        case 5:  // Signal Tube
            c.FillRect(12, 5, 8, 4, palette::kSteel);
            c.FillRoundedRect(11, 8, 10, 16, 4, palette::kGlass.WithAlpha(0.8f));
            c.FillRect(15, 11, 2, 9, palette::kEmber);
            c.FillRect(12, 24, 8, 4, palette::kSteel);
            break;
        case 6:  // Copper Coil
            for (int i = 0; i < 5; ++i) c.FillEllipse(16, 9.0f + i * 3.6f, 8, 2.2f, palette::kCopper);
            c.FillRect(15, 4, 2, 24, palette::kSteelDark);
            break;
        case 7:  // Old Gear Key
            Cog(c, 10, 16, 5, palette::kBrass, palette::kBrassDark);
            c.FillRect(14, 15, 13, 3, palette::kBrass);
            c.FillRect(22, 18, 2, 4, palette::kBrass);
            c.FillRect(25, 18, 2, 3, palette::kBrass);
            break;
        case 8:  // Glass Eye
            c.FillEllipse(16, 16, 11, 7, Color(0.95f, 0.95f, 0.92f));
            c.FillCircle(16, 16, 5, palette::kCyan);
            c.FillCircle(16, 16, 2.5f, palette::kOutline);
            c.FillCircle(14, 14, 1.2f, Color::White());
            break;
        case 9:  // Steam Valve
            c.FillRect(4, 18, 24, 6, palette::kPipe);
            c.FillRect(14, 10, 4, 9, palette::kSteel);
            c.FillCircle(16, 9, 7, palette::kRed);
            c.FillCircle(16, 9, 4, Color::Clear());
            c.FillRect(15, 3, 2, 12, palette::kRed);
            c.FillRect(10, 8, 12, 2, palette::kRed);
            break;
        case 10:  // Rusted Crown
            c.FillRect(7, 18, 18, 7, palette::kRust);
            c.FillTriangle({7, 19}, {11, 7}, {14, 19}, palette::kRust);
            c.FillTriangle({13, 19}, {16, 5}, {19, 19}, palette::kRust);
            c.FillTriangle({18, 19}, {21, 7}, {25, 19}, palette::kRust);
            c.FillCircle(16, 21, 2, palette::kViolet);
            break;
        case 11:  // Lost Compass
            c.FillCircle(16, 16, 10, palette::kBrass);
            c.FillCircle(16, 16, 8, Color(0.92f, 0.9f, 0.82f));
            c.FillTriangle({16, 8}, {18, 16}, {14, 16}, palette::kRed);
            c.FillTriangle({16, 24}, {18, 16}, {14, 16}, palette::kSteel);
            break;
        default:  // 12: Ember Core
            c.Glow(16, 16, 11, palette::kEmber.WithAlpha(0.8f));
            c.FillCircle(16, 16, 7, palette::kEmber);
            c.FillCircle(16, 16, 4, palette::kLamp);
            c.FillCircle(15, 15, 2, palette::kLampCore);
            break;
    }
    c.Stylize(palette::kOutline, 0.2f, 0.2f);
    return c;
}

}  // namespace

void PaintWorldArt(TextureAtlas& atlas) {
    atlas.Add("world/door_top", DoorHalf(true));
    atlas.Add("world/door_bottom", DoorHalf(false));
    atlas.Add("world/door_frame", DoorFrame(), {0.5f, 0.0f});
    atlas.Add("world/lift", Lift());
    atlas.Add("world/lift_rail", LiftRail());
    atlas.Add("world/fan", Fan());
    atlas.Add("world/fan_housing", FanHousing());
    atlas.Add("world/hoop_back", HoopBack());
    atlas.Add("world/hoop_front", HoopFront());
    atlas.Add("world/board", Board());
    atlas.Add("world/dispenser", Dispenser());
    atlas.Add("world/ball", Ball());
    atlas.Add("world/coin_sign", CoinSign());
    atlas.Add("fx/star", Star());
    atlas.Add("fx/ring_burst", RingBurst());
    for (int number = 1; number <= 12; ++number) {
        const std::string name = std::string("relic/") + (number < 10 ? "0" : "") + std::to_string(number);
        atlas.Add(name, RelicPicture(number));
        if (number > 1) atlas.Alias("tile/relic" + name.substr(6), name);
    }
    // What the editor's palette shows for the brushes of these objects.
    atlas.Alias("tile/liftup", "world/lift");
    atlas.Alias("tile/liftacross", "world/lift");
    atlas.Alias("tile/fan", "world/fan");
    atlas.Alias("tile/balldispenser", "world/dispenser");
    atlas.Alias("tile/hoop", "world/hoop_back");
    atlas.Alias("tile/coinsign", "world/coin_sign");
    atlas.Alias("tile/freechest", "pickup/chest");
    atlas.Alias("tile/magnetcache", "shop/magnet");
}

}  // namespace gv
