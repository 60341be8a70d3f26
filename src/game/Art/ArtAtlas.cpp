/*
 * Paints the game's sprites in code and collects them in one texture atlas. Small painters in the
 * unnamed namespace return a Canvas; Build stores these under sprite names, lets the other art
 * painters add theirs to the same atlas, and gives some pictures a second name. Shared runs Build
 * once and keeps the result, and Install hands the engine a source that reads it. The variation in
 * the painters here comes from hashing pixel positions with a seed, so one seed repeats the same
 * picture.
 */
#include "game/Art/ArtAtlas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Render/ArtSource.h"
#include "engine/Render/GroundAutotile.h"
#include "game/Art/CharacterArt.h"
#include "game/Art/ControlsArt.h"
#include "game/Art/EffectsArt.h"
#include "game/Art/EnemyArt.h"
#include "game/Art/ExplosionArt.h"
#include "game/Art/InterfaceArt.h"
#include "game/Art/ItemArt.h"
#include "game/Art/Palette.h"
#include "game/Art/ShopArt.h"
#include "game/Art/ThemeArt.h"
#include "game/Art/WeaponArt.h"
#include "game/Art/WorldArt.h"

namespace gv {

namespace {

// One palette for everything: slate and soot, warm lamps, the two set colours and bright pick-ups.
namespace palette {
using namespace ::gv::gamePalette;
// These tones join the shared game palette through the using directive above, so palette:: reaches
// both sets.
constexpr Color kSlate = Color::FromHex(0x3B4250);
constexpr Color kSlateEdge = Color::FromHex(0x6E7888);
constexpr Color kSlateWorn = Color::FromHex(0x9AA4B3);
constexpr Color kWall = Color::FromHex(0x1C2027);
constexpr Color kWallLight = Color::FromHex(0x282D36);
constexpr Color kRust = Color::FromHex(0x7A5236);
}  // namespace palette

// Several painters below mix kT with fixed positions such as 16 or 26, so a change of tile size
// means reworking their shapes as well.
constexpr int kT = ArtAtlas::kTilePixels;
// Width of the lighter worn band along open ground sides, and the outer corners' rounding, in pixels.
constexpr float kWornBandPixels = 4.5f;
// Pixel centres lie half a pixel in, so a straight edge has depths 0.5, 1.5, 2.5 and so on. The
// first row is outline, the next five, up to 5.5, are the worn band, and plain slate starts at
// 6.5.
constexpr float kOutlinePixels = 1.5f;
constexpr float kCornerRadiusPixels = 7.0f;

// Unsigned arithmetic wraps on overflow, which the mixing relies on. The shifts carry high bits
// down into the low ones, and the callers need that because they keep the low 16 bits or take a
// remainder.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Both ends of 0 to 1 can occur. Scaling by 2 and truncating therefore gives 0 or 1, and 2 when
// the noise is exactly 1.
float Noise01(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }
// Channels are capped at 1 but not at 0, so the factor must not be negative. Alpha passes through
// unchanged.
Color Shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// Slate with large irregular stones and grit; the same at every cell so neighbours join seamlessly.
Color SlateInterior(int x, int y, uint32_t seed) {
    // The grain spans 0.78 to 0.94 of the slate colour. The later noise calls add 5 or 7 to the
    // seed so that the waves and chips do not follow the same pattern as the grain.
    Color c = Shade(palette::kSlate, 0.78f + 0.16f * Noise01(x, y, seed));
    // Stones: rows 11 pixels high, each row's joints shifted, seams darker and slightly wavy.
    const int wave = static_cast<int>(Noise01(x / 5, 0, seed + 5) * 2.0f);
    const int row = (y + wave) / 11;
    // Joints are 32 pixels apart and move by 13 from row to row: in row 0 one falls at x = 0, in
    // row 1 at x = 19 and in row 2 at x = 6.
    const int joint = (x + row * 13) % 32;
    // The last line of a row and the joint column are dark, and the line or column right after
    // them is lightened, so the stones look lit from the upper left.
    if ((y + wave) % 11 == 10 || joint == 0) c = Shade(c, 0.68f);
    else if ((y + wave) % 11 == 0 || joint == 1) c = Shade(c, 1.12f);
    // Halving the coordinates makes a chip 2 by 2 pixels; about one block in twenty passes the
    // threshold.
    if (Noise01(x / 2, y / 2, seed + 7) > 0.95f) c = Shade(c, 1.2f);
    return c;
}

// Works out how deep a pixel lies below the open edge, then picks outline, worn band or slate from
// that depth. Distances run to the nearest side and to the nearest of top and bottom, so the shape
// is mirrored and the four quarters of one picture serve the four corners.
Canvas GroundTile(GroundQuarter kind, uint32_t seed) {
    Canvas tile(kT, kT);
    for (int y = 0; y < kT; ++y) {
        for (int x = 0; x < kT; ++x) {
            const bool left = x < kT / 2, top = y < kT / 2;
            const float side = left ? static_cast<float>(x) + 0.5f : static_cast<float>(kT - x) - 0.5f;
            const float vertical = top ? static_cast<float>(y) + 0.5f : static_cast<float>(kT - y) - 0.5f;
            // A huge depth means no open edge. Fill keeps it and so falls through to plain slate.
            float d = 1e9f;
            bool facingUp = false;
            switch (kind) {
                case GroundQuarter::Fill: break;
                case GroundQuarter::HorizontalEdge: d = vertical; facingUp = top; break;
                case GroundQuarter::VerticalEdge: d = side; break;
                case GroundQuarter::OuterCorner: {
                    const float r = kCornerRadiusPixels;
                    // Near the corner, depth is measured from an arc centred 7 pixels in from both
                    // sides. At (0.5, 0.5) the centre is 9.19 away, giving -2.19, which is cut
                    // away; at (2.5, 2.5) it is 6.36 away, giving 0.64, which is outline.
                    d = (side < r && vertical < r) ? r - std::hypot(r - side, r - vertical) : std::min(side, vertical);
                    // The extra 2 pixels carry the bright upper band a little way round the bend
                    // before the side tone takes over.
                    facingUp = top && vertical <= side + 2.0f;
                    break;
                }
                // Here the ground is open just at the corner point, so depth is the distance to
                // that point and the bands become quarter circles.
                case GroundQuarter::InnerCorner: d = std::hypot(side, vertical); facingUp = !top ? false : vertical < side; break;
            }
            Color c;
            // Negative depth arises just outside an outer corner's arc; the other shapes give
            // positive depths.
            if (d < 0.0f) {
                c = Color::Clear();
            } else if (d < kOutlinePixels) {
                c = palette::kOutline;
            } else if (d < kOutlinePixels + kWornBandPixels) {
                const float wear = Noise01(x, y, seed + 3);
                c = facingUp ? palette::kSlateWorn : palette::kSlateEdge;
                c = Shade(c, 0.88f + 0.2f * wear);
                // The band fades into the slate.
                if (d > kOutlinePixels + kWornBandPixels - 1.5f) c = Color::Lerp(c, SlateInterior(x, y, seed), 0.5f);
            } else {
                c = SlateInterior(x, y, seed);
            }
            tile.Set(x, y, c);
        }
    }
    return tile;
}

// Near wall panels: an opaque frame, and a see-through middle where the far walls show dimly.
Canvas WallPanel(uint32_t seed) {
    constexpr float kPanelAlpha = 0.82f;
    Canvas c(kT, kT);
    for (int y = 0; y < kT; ++y) {
        for (int x = 0; x < kT; ++x) {
            const bool frame = x < 3 || y < 3 || x >= kT - 3 || y >= kT - 3;
            c.Set(x, y, Shade(palette::kWall, 0.92f + 0.14f * Noise01(x, y, seed + 11)).WithAlpha(frame ? 1.0f : kPanelAlpha));
        }
    }
    // Light edges go down first and dark ones after them, so the dark tone wins the two corner
    // pixels they share, at the top right and bottom left.
    c.FillRect(0, 0, kT, 1, palette::kWallLight);
    c.FillRect(0, 0, 1, kT, palette::kWallLight);
    c.FillRect(0, kT - 1, kT, 1, Shade(palette::kWall, 0.6f));
    c.FillRect(kT - 1, 0, 1, kT, Shade(palette::kWall, 0.6f));
    // The rivets are 2 pixels wide: one pair covers 3 and 4, the other kT - 5 and kT - 4. Both
    // therefore sit just inside the 3-pixel frame.
    for (int i : {3, kT - 5}) {
        for (int j : {3, kT - 5}) c.FillRect(i, j, 2, 2, palette::kWallLight);
    }
    return c;
}

Canvas Wires() {
    Canvas c(kT, kT);
    auto cable = [&](float baseY, float sag, Color color, float thickness) {
        Vec2 last{0, baseY};
        for (int x = 1; x <= kT; ++x) {
            const float t = static_cast<float>(x) / static_cast<float>(kT);
            // Half a sine wave is zero at both ends, so a cable enters and leaves at baseY and
            // meets the cable in the next tile. With baseY 9 and sag 7 it hangs to 16 in the
            // middle. The loop includes x = kT so that the last segment reaches the edge.
            const Vec2 p{static_cast<float>(x), baseY + sag * std::sin(t * std::numbers::pi_v<float>)};
            c.Line(last, p, thickness, color);
            last = p;
        }
    };
    cable(9.0f, 7.0f, palette::kRust, 2.5f);
    cable(14.0f, 4.0f, Shade(palette::kSteel, 0.7f), 2.0f);
    cable(6.0f, 10.0f, palette::kCopper, 1.5f);
    return c;
}

// Paint lands in the top 12 rows alone. The highlight comes after the stripes and marks the line
// beneath them, and the bottom outline replaces the last steel row.
Canvas Platform() {
    Canvas c(kT, kT);
    c.FillRect(0, 0, kT, 12, palette::kSteel);
    c.HazardStripes(0, 0, kT, 4, 4);
    for (int x = 2; x < kT; x += 6) c.FillRect(x, 6, 3, 4, Shade(palette::kSteel, 0.6f));
    c.FillRect(0, 11, kT, 1, palette::kOutline);
    c.FillRect(0, 4, kT, 1, palette::kSteelLight);
    return c;
}

Canvas Pillar() {
    Canvas c(kT, kT);
    // The vertical bands run the full tile height without change, so stacked pillar tiles read as
    // one column, with the collar at row 14 repeating once per tile.
    c.FillRect(6, 0, 20, kT, palette::kSteel);
    c.FillRect(8, 0, 3, kT, palette::kSteelLight);
    c.FillRect(22, 0, 3, kT, Shade(palette::kSteel, 0.65f));
    c.FillRect(5, 0, 1, kT, palette::kOutline);
    c.FillRect(26, 0, 1, kT, palette::kOutline);
    c.FillRect(6, 14, 20, 3, Shade(palette::kSteel, 0.8f));
    return c;
}

// Draws both the full-height step and the 16-pixel ledge. The shadow and outline are placed from
// height, and the outline covers the lower of the two shadow rows. A height under 4 would make the
// highlight and the shadow overlap.
Canvas MetalBlock(int height) {
    Canvas c(kT, kT);
    c.FillRect(0, 0, kT, height, palette::kSteel);
    c.FillRect(0, 0, kT, 2, palette::kSteelLight);
    c.FillRect(0, height - 2, kT, 2, Shade(palette::kSteel, 0.6f));
    c.FillRect(0, height - 1, kT, 1, palette::kOutline);
    for (int x : {4, kT - 6}) c.FillRect(x, 4, 2, 2, palette::kSteelLight);
    return c;
}

Canvas Spikes() {
    Canvas c(kT, kT);
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(i) * 8.0f;
        // A spike is layered: the whole triangle in light steel, its right half darkened, then a
        // white tip. The four of them, 8 pixels wide, span 32 pixels.
        c.FillTriangle({x, 26}, {x + 8, 26}, {x + 4, 8}, palette::kSteelLight);
        c.FillTriangle({x + 4, 26}, {x + 8, 26}, {x + 4, 8}, Shade(palette::kSteel, 0.8f));
        c.FillTriangle({x + 3, 12}, {x + 5, 12}, {x + 4, 8}, Color::White());
    }
    c.HazardStripes(0, 26, kT, 6, 4);
    c.FillRect(0, 25, kT, 1, palette::kOutline);
    return c;
}

Canvas Lamp() {
    Canvas c(kT, kT);
    // The glow goes down first so that the housing and bulb stay crisp on top of it.
    c.Glow(16, 16, 16, palette::kLamp.WithAlpha(0.55f));
    c.FillRect(14, 0, 4, 8, palette::kSteel);
    c.FillRoundedRect(9, 7, 14, 5, 2, Shade(palette::kSteel, 0.8f));
    c.FillEllipse(16, 15, 5, 4.5f, palette::kLamp);
    c.FillEllipse(16, 14, 2.5f, 2, palette::kLampCore);
    return c;
}

Canvas Pipe() {
    Canvas c(kT, kT);
    c.FillRect(0, 10, kT, 12, palette::kPipe);
    c.FillRect(0, 12, kT, 3, palette::kPipeLight);
    c.FillRect(0, 19, kT, 2, Shade(palette::kPipe, 0.6f));
    c.FillRect(0, 9, kT, 1, palette::kOutline);
    c.FillRect(0, 22, kT, 1, palette::kOutline);
    // The flange comes after the pipe and its outlines, because it is 2 pixels wider than the pipe
    // at both edges and has to cover them.
    c.FillRect(26, 8, 4, 16, Shade(palette::kPipe, 0.8f));
    c.FillRect(26, 8, 1, 16, palette::kPipeLight);
    return c;
}

Canvas Crate() {
    Canvas c(kT, kT);
    c.FillRect(1, 1, kT - 2, kT - 2, palette::kWood);
    for (int y = 8; y < kT; y += 8) c.FillRect(2, y, kT - 4, 1, palette::kWoodDark);
    c.Line({4, 4}, {27, 27}, 3, palette::kWoodDark);
    c.Line({27, 4}, {4, 27}, 3, palette::kWoodDark);
    c.FillRect(1, 1, kT - 2, 3, Shade(palette::kWood, 1.2f));
    c.FillRect(1, kT - 4, kT - 2, 3, Shade(palette::kWood, 1.2f));
    // Stylize runs once the shape is finished, so it works on the whole crate, boards and braces
    // included.
    c.Stylize(palette::kOutline);
    return c;
}

Canvas HangingCable() {
    Canvas c(kT, kT);
    c.Line({12, 0}, {14, 32}, 2, palette::kRust);
    c.Line({20, 0}, {19, 32}, 1.5f, Shade(palette::kSteel, 0.7f));
    return c;
}

Canvas Grate() {
    Canvas c(kT, kT);
    for (int x = 1; x < kT; x += 6) c.FillRect(x, 0, 2, kT, Shade(palette::kWallLight, 1.3f).WithAlpha(0.8f));
    c.FillRect(0, 2, kT, 2, Shade(palette::kWallLight, 1.5f));
    c.FillRect(0, kT - 4, kT, 2, Shade(palette::kWallLight, 1.5f));
    return c;
}

Canvas Roots(uint32_t seed) {
    Canvas c(kT, kT);
    for (int i = 0; i < 4; ++i) {
        // The second noise argument keeps the draws apart: 0 sets the start, 1 the length, and the
        // walk uses y from 2 upwards. Roots start about 7 pixels apart and are 14 to 30 pixels
        // long.
        float x = 4.0f + static_cast<float>(i) * 7.0f + 3.0f * Noise01(i, 0, seed);
        Vec2 last{x, 0};
        const int length = 14 + static_cast<int>(16 * Noise01(i, 1, seed));
        for (int y = 2; y <= length; y += 2) {
            // Drifts up to one pixel to either side per step of two rows, which makes the root
            // wander without sharp kinks.
            x += (Noise01(i, y, seed) - 0.5f) * 2.0f;
            c.Line(last, {x, static_cast<float>(y)}, 1.5f, Shade(palette::kMoss, 1.3f));
            last = {x, static_cast<float>(y)};
        }
    }
    return c;
}

Canvas Coin() {
    Canvas c(24, 24);
    // The dark disc shows as a 2-pixel rim around the gold one, whose radius is 8 against 10.
    c.FillCircle(12, 12, 10, palette::kGoldDark);
    c.FillCircle(12, 12, 8, palette::kGold);
    c.FillRect(10, 7, 4, 10, palette::kGoldDark);
    c.FillRect(10, 7, 2, 10, Shade(palette::kGold, 1.15f));
    c.FillCircle(8, 8, 2, Color(1, 1, 0.85f));
    c.Stylize(palette::kOutline, 0.2f, 0.2f);
    return c;
}

Canvas Module() {
    Canvas c(24, 24);
    c.FillRoundedRect(2, 2, 20, 20, 4, palette::kGreenDark);
    c.FillRoundedRect(4, 4, 16, 16, 3, palette::kGreen);
    c.FillRect(7, 11, 10, 2, palette::kGreenDark);
    c.FillRect(11, 7, 2, 10, palette::kGreenDark);
    c.FillCircle(12, 12, 3, Color(0.85f, 1.0f, 0.85f));
    for (int i = 5; i < 20; i += 5) {
        c.FillRect(0, i, 2, 2, palette::kSteelLight);
        c.FillRect(22, i, 2, 2, palette::kSteelLight);
    }
    c.Stylize(palette::kOutline);
    return c;
}

Canvas Relic() {
    Canvas c(24, 28);
    c.FillTriangle({12, 1}, {22, 12}, {2, 12}, palette::kViolet);
    c.FillTriangle({2, 12}, {22, 12}, {12, 27}, palette::kVioletDark);
    // Lightens the left half from tip to point over both triangles beneath, so the gem gains a lit
    // side.
    c.FillTriangle({12, 1}, {12, 27}, {2, 12}, Shade(palette::kViolet, 1.25f));
    c.FillTriangle({9, 7}, {12, 3}, {12, 10}, Color(0.95f, 0.85f, 1.0f));
    c.Stylize(palette::kOutline, 0.2f, 0.2f);
    return c;
}

Canvas Key() {
    Canvas c(24, 24);
    c.FillCircle(7, 12, 6, palette::kGold);
    c.FillCircle(7, 12, 2.5f, Color::Clear());
    // Opens the hole by storing clear pixels where the centre is within 2.5 of (7, 12). The shaft
    // is drawn later and starts at x = 12, beyond the hole's edge at 9.5.
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 24; ++i)
            if (std::hypot(i + 0.5f - 7, j + 0.5f - 12) < 2.5f) c.Set(i, j, Color::Clear());
    c.FillRect(12, 11, 11, 3, palette::kGold);
    c.FillRect(18, 14, 2, 4, palette::kGold);
    c.FillRect(21, 14, 2, 3, palette::kGold);
    c.Stylize(palette::kOutline);
    return c;
}

Canvas Door() {
    Canvas c(32, 64);
    c.FillRect(2, 2, 28, 62, palette::kSteel);
    c.FillRect(5, 6, 22, 56, Shade(palette::kSteel, 0.8f));
    c.FillRect(15, 6, 2, 56, palette::kOutline);
    c.FillRect(4, 30, 24, 3, palette::kCyan);
    c.Stylize(palette::kOutline);
    return c;
}

Canvas Chest() {
    Canvas c(32, 24);
    c.FillRoundedRect(1, 2, 30, 10, 3, palette::kWood);
    c.FillRect(1, 11, 30, 12, Shade(palette::kWood, 0.85f));
    c.FillRect(1, 11, 30, 2, palette::kGoldDark);
    c.FillRect(13, 8, 6, 8, palette::kGold);
    c.FillRect(5, 2, 3, 21, palette::kGoldDark);
    c.FillRect(24, 2, 3, 21, palette::kGoldDark);
    c.Stylize(palette::kOutline);
    return c;
}

Canvas Checkpoint() {
    Canvas c(16, 48);
    c.FillRect(6, 10, 4, 36, palette::kSteel);
    c.FillRect(2, 44, 12, 4, Shade(palette::kSteel, 0.8f));
    c.Glow(8, 7, 8, palette::kCyan.WithAlpha(0.7f));
    c.FillCircle(8, 7, 4, palette::kCyan);
    c.FillCircle(7, 6, 1.5f, Color::White());
    return c;
}

// One painter serves both ends of a level: Build passes red for the exit and cyan for the
// entrance. The dark opening covers the steel, the glow falls on the opening, and the light strips
// go over the glow.
Canvas Gate(Color light) {
    Canvas c(48, 64);
    c.FillRect(2, 0, 44, 64, palette::kSteel);
    c.FillRect(8, 8, 32, 56, Shade(palette::kWall, 0.8f));
    c.Glow(24, 40, 20, light.WithAlpha(0.5f));
    c.FillRect(8, 8, 32, 3, light);
    c.FillRect(8, 8, 3, 56, light);
    c.FillRect(37, 8, 3, 56, light);
    c.HazardStripes(2, 0, 44, 5, 5);
    c.Stylize(palette::kOutline, 0.2f, 0.2f);
    return c;
}

// Paints straight onto the caller's canvas. The machine painters call it after Stylize, so the
// lamp and its soft glow do not go through that pass.
void RedLamp(Canvas& c, float x, float y, float r) {
    c.Glow(x, y, r * 2.5f, palette::kRed.WithAlpha(0.6f));
    c.FillCircle(x, y, r, palette::kRed);
    // The highlight sits up and to the left, and its radius has a floor of one pixel: r = 2 would
    // give 0.7 and is raised to 1, while r = 3 gives 1.05.
    c.FillCircle(x - r * 0.3f, y - r * 0.3f, std::max(1.0f, r * 0.35f), Color(1, 0.8f, 0.75f));
}

Canvas Runner() {
    Canvas c(32, 32);
    c.FillRoundedRect(5, 8, 22, 16, 6, palette::kEnemy);
    c.FillRect(8, 24, 4, 7, palette::kEnemyDark);
    c.FillRect(20, 24, 4, 7, palette::kEnemyDark);
    c.FillRect(6, 29, 8, 3, palette::kSteel);
    c.FillRect(18, 29, 8, 3, palette::kSteel);
    c.Stylize(palette::kOutline);
    RedLamp(c, 21, 14, 3);
    return c;
}

Canvas Frog() {
    Canvas c(32, 28);
    c.FillEllipse(16, 16, 13, 9, palette::kEnemy);
    c.FillEllipse(6, 24, 6, 3, palette::kEnemyDark);
    c.FillEllipse(26, 24, 6, 3, palette::kEnemyDark);
    c.FillEllipse(16, 20, 8, 4, Shade(palette::kEnemy, 1.3f));
    c.Stylize(palette::kOutline);
    RedLamp(c, 10, 10, 2.5f);
    RedLamp(c, 22, 10, 2.5f);
    return c;
}

Canvas Drone() {
    Canvas c(32, 24);
    c.FillRect(2, 2, 28, 2, palette::kSteelLight);
    c.FillRect(15, 3, 2, 6, palette::kSteel);
    c.FillEllipse(16, 14, 11, 7, palette::kSteel);
    c.FillEllipse(16, 16, 8, 4, Shade(palette::kSteel, 0.7f));
    c.Stylize(palette::kOutline);
    RedLamp(c, 16, 14, 3);
    return c;
}

Canvas Turret() {
    Canvas c(32, 32);
    c.FillRect(4, 22, 24, 10, palette::kSteel);
    c.HazardStripes(4, 28, 24, 4, 4);
    c.FillCircle(16, 18, 9, Shade(palette::kEnemy, 0.9f));
    c.FillRect(16, 15, 15, 5, palette::kSteelLight);
    c.Stylize(palette::kOutline);
    RedLamp(c, 13, 15, 2.5f);
    return c;
}

Canvas Launcher() {
    Canvas c(40, 32);
    c.FillRect(4, 20, 32, 12, palette::kSteel);
    c.HazardStripes(4, 28, 32, 4, 4);
    c.FillRoundedRect(8, 6, 26, 14, 3, palette::kEnemy);
    for (int i = 0; i < 3; ++i) c.FillCircle(14.0f + 8.0f * static_cast<float>(i), 13, 3, palette::kOutline);
    c.Stylize(palette::kOutline);
    RedLamp(c, 6, 10, 2.5f);
    return c;
}

Canvas Mine() {
    Canvas c(20, 20);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        c.Line({10, 10}, {10 + 9 * std::cos(a), 10 + 9 * std::sin(a)}, 2, palette::kSteel);
    }
    // The body hides the inner part of the eight arms. They reach 9 pixels and it covers 6, so
    // about 3 pixels of spike stay visible.
    c.FillCircle(10, 10, 6, Shade(palette::kSteel, 0.7f));
    c.Stylize(palette::kOutline);
    RedLamp(c, 10, 10, 2);
    return c;
}

Canvas Barrel() {
    Canvas c(24, 32);
    c.FillRoundedRect(2, 1, 20, 30, 4, palette::kRed);
    c.HazardStripes(2, 12, 20, 8, 4);
    c.FillRect(2, 5, 20, 2, Shade(palette::kRed, 0.6f));
    c.FillRect(2, 25, 20, 2, Shade(palette::kRed, 0.6f));
    c.FillRect(5, 1, 3, 30, Shade(palette::kRed, 1.3f));
    c.Stylize(palette::kOutline);
    return c;
}

Canvas LaserEmitter() {
    Canvas c(16, 16);
    c.FillRoundedRect(1, 4, 14, 12, 3, palette::kSteel);
    c.FillRect(5, 0, 6, 5, Shade(palette::kSteel, 0.7f));
    c.Stylize(palette::kOutline);
    RedLamp(c, 8, 3, 2);
    return c;
}

Canvas Hero() {
    Canvas c(32, 40);
    // A big head over a small sturdy body reads as the character even at thumb size.
    c.FillRoundedRect(10, 24, 12, 11, 3, palette::kSteel);
    c.FillRect(10, 34, 5, 6, Shade(palette::kSteel, 0.7f));
    c.FillRect(17, 34, 5, 6, Shade(palette::kSteel, 0.7f));
    c.FillCircle(16, 14, 12, palette::kSkin);
    c.FillRect(6, 3, 20, 7, palette::kCyan);
    c.FillCircle(20, 15, 2.5f, palette::kOutline);
    c.FillCircle(12, 15, 2.5f, palette::kOutline);
    // Both eye highlights are shifted the same way, 0.7 right and 0.8 up, so the eyes seem to
    // catch one light.
    c.FillCircle(20.7f, 14.2f, 0.9f, Color::White());
    c.FillCircle(12.7f, 14.2f, 0.9f, Color::White());
    c.Stylize(palette::kOutline);
    return c;
}

Canvas Bullet() {
    Canvas c(12, 8);
    c.Glow(6, 4, 6, palette::kRed.WithAlpha(0.8f));
    c.FillEllipse(6, 4, 4, 2, Color(1, 0.85f, 0.8f));
    return c;
}

Canvas Missile() {
    Canvas c(24, 10);
    c.Glow(4, 5, 5, palette::kLamp.WithAlpha(0.9f));
    c.FillRoundedRect(5, 2, 15, 6, 2, palette::kSteelLight);
    // The nose is on the right and the exhaust glow on the left, so the picture points along
    // positive x when it is not rotated.
    c.FillTriangle({19, 2}, {24, 5}, {19, 8}, palette::kRed);
    c.FillRect(5, 0, 3, 10, palette::kEnemy);
    return c;
}

Canvas SoftDisc(int size, Color color, float hardness) {
    Canvas c(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance is divided by the radius, so the rim is 1 whatever the size. Pixels from
            // there outwards are skipped, which also keeps the base of the power below positive.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            if (d >= 1.0f) continue;
            // A larger exponent fades sooner: halfway out, 0.6 leaves an alpha of about 0.66,
            // while 2.0 leaves 0.25.
            const float a = std::pow(1.0f - d, hardness);
            c.Set(x, y, color.WithAlpha(a));
        }
    }
    return c;
}

Canvas Beam() {
    // Across the beam the light is brightest at its centre line.
    Canvas c(8, 16);
    for (int y = 0; y < 16; ++y) {
        // Distance is 0 at the centre line and 1 at the border. The outer rows have 0.9375, giving
        // an alpha near 0.016, and the two middle rows about 0.91. Columns are identical, so
        // stretching the beam lengthwise does not change its look.
        const float d = std::abs(static_cast<float>(y) + 0.5f - 8.0f) / 8.0f;
        for (int x = 0; x < 8; ++x) c.Set(x, y, Color::White().WithAlpha(std::pow(1.0f - d, 1.5f)));
    }
    return c;
}

Canvas Solid(int size) {
    Canvas c(size, size);
    c.FillRect(0, 0, size, size, Color::White());
    return c;
}

// Far background: large dim panels with pipes and lit windows, muted so the play layers stand out.
Canvas FarWall(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    const Color base = Shade(palette::kWall, 0.75f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) c.Set(x, y, Shade(base, 0.92f + 0.12f * Noise01(x / 4, y / 4, seed + 21)));
    // Seams every 32 pixels divide the 128-pixel width evenly, so their spacing carries on when
    // pictures stand side by side.
    for (int x = 0; x < kSize; x += 32) c.FillRect(x, 0, 2, kSize, Shade(base, 1.35f));
    for (int y = 20; y < kSize; y += 48) c.FillRect(0, y, kSize, 6, Shade(palette::kPipe, 0.45f));
    for (int i = 0; i < 6; ++i) {
        // The remainder is at most 119, so a window of 4 by 6 pixels ends inside the 128-pixel
        // picture and is not cut off at its border. The numbers 1, 2 and 3 give separate draws for
        // x, y and colour; roughly two windows in three are warm.
        const int wx = static_cast<int>(Hash(i, 1, seed) % (kSize - 8));
        const int wy = static_cast<int>(Hash(i, 2, seed) % (kSize - 8));
        const bool warm = Hash(i, 3, seed) % 3 != 0;
        c.FillRect(wx, wy, 4, 6, (warm ? palette::kLamp : palette::kCyan).WithAlpha(0.35f));
    }
    return c;
}

// Middle background: girders and hanging cables with gaps through which the far wall shows.
Canvas MidWall(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    const Color girder = Shade(palette::kWallLight, 1.1f);
    c.FillRect(0, 96, kSize, 10, girder);
    c.FillRect(0, 96, kSize, 2, Shade(girder, 1.3f));
    for (int x = 0; x < kSize; x += 64) {
        c.FillRect(x + 10, 0, 12, kSize, girder);
        c.FillRect(x + 10, 0, 2, kSize, Shade(girder, 1.3f));
        // Braces start at the post's right edge, at y = 8, 30, 52 and 74, and drop 20 pixels. The
        // last ends at 94, just above the crossbeam at 96.
        for (int y = 8; y < 96; y += 22) c.Line({static_cast<float>(x + 22), static_cast<float>(y)},
                                                {static_cast<float>(x + 62), static_cast<float>(y + 20)}, 2, girder);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = 30.0f + 30.0f * static_cast<float>(i) + 4.0f * Noise01(i, 0, seed);
        // Cables are 40 to 60 pixels long, so they end in the open gap above the crossbeam.
        c.Line({x, 0}, {x + 2, 40.0f + 20.0f * Noise01(i, 1, seed)}, 1.5f, Shade(palette::kRust, 0.5f));
    }
    return c;
}

}  // namespace

TextureAtlas ArtAtlas::Build(uint32_t seed) {
    // The atlas size is fixed here, before anything is painted, and has to hold the pictures of
    // the other painters called below too.
    TextureAtlas atlas(1024, 2048, static_cast<float>(kTilePixels));
    for (GroundQuarter q : {GroundQuarter::Fill, GroundQuarter::HorizontalEdge, GroundQuarter::VerticalEdge,
                            GroundQuarter::OuterCorner, GroundQuarter::InnerCorner}) {
        atlas.Add(GroundAutotile::SpriteName(q), GroundTile(q, seed));
    }
    // The outer-corner picture has four rounded corners, so under the plain ground name it shows a
    // complete free-standing block.
    atlas.Alias("tile/ground", "tile/ground/outer_corner");
    atlas.Add("tile/background", WallPanel(seed));
    atlas.Add("tile/wires", Wires());
    atlas.Add("tile/platform", Platform());
    atlas.Add("tile/pillar", Pillar());
    atlas.Add("tile/step", MetalBlock(kT));
    atlas.Add("tile/ledge", MetalBlock(16));
    atlas.Add("tile/spikes", Spikes());
    atlas.Add("tile/lamp", Lamp());
    atlas.Add("tile/lamp/glow", SoftDisc(96, Color(1.0f, 0.72f, 0.38f, 0.55f), 1.8f));
    atlas.Add("tile/pipe", Pipe());
    atlas.Add("tile/crate", Crate());
    PaintItemArt(atlas);
    atlas.Add("tile/hangingcable", HangingCable());
    atlas.Add("tile/grate", Grate());
    atlas.Add("tile/roots", Roots(seed));

    atlas.Add("pickup/coin", Coin());
    atlas.Add("pickup/module", Module());
    atlas.Add("pickup/relic", Relic());
    atlas.Add("pickup/key", Key());
    // The door, chest, gates and standing enemies pass {0.5, 0}; the coin, drone and mine, among
    // others, keep the default of Add.
    atlas.Add("pickup/door", Door(), {0.5f, 0.0f});
    atlas.Add("pickup/chest", Chest(), {0.5f, 0.0f});
    atlas.Add("pickup/checkpoint", Checkpoint(), {0.5f, 0.0f});
    atlas.Add("pickup/exit", Gate(palette::kRed), {0.5f, 0.0f});
    atlas.Add("pickup/entrance", Gate(palette::kCyan), {0.5f, 0.0f});

    atlas.Add("enemy/runner", Runner(), {0.5f, 0.0f});
    atlas.Add("enemy/frog", Frog(), {0.5f, 0.0f});
    atlas.Add("enemy/drone", Drone());
    atlas.Add("enemy/turret", Turret(), {0.5f, 0.0f});
    atlas.Add("enemy/launcher", Launcher(), {0.5f, 0.0f});
    atlas.Add("enemy/mine", Mine());
    atlas.Add("enemy/barrel", Barrel(), {0.5f, 0.0f});
    atlas.Add("enemy/laser", LaserEmitter());
    atlas.Add("character/hero", Hero(), {0.5f, 0.0f});
    CharacterArt::Paint(atlas);
    AddEnemyArt(atlas);

    atlas.Add("projectile/bullet", Bullet());
    atlas.Add("projectile/missile", Missile());
    atlas.Add("fx/spark", SoftDisc(8, Color(1, 0.9f, 0.6f), 0.6f));
    atlas.Add("fx/smoke", SoftDisc(16, Color(0.55f, 0.57f, 0.6f), 1.2f));
    atlas.Add("fx/glow", SoftDisc(32, Color::White(), 2.0f));
    atlas.Add("fx/beam", Beam());
    atlas.Add("fx/white", Solid(4));
    atlas.Add("bg/wall_far", FarWall(seed), {0.0f, 0.0f});
    atlas.Add("bg/wall_mid", MidWall(seed), {0.0f, 0.0f});
    InterfaceArt::Paint(atlas);
    ControlsArt::Paint(atlas);

    // Brush names of the level content find their pictures here.
    atlas.Alias("tile/coin", "pickup/coin");
    // These second names add no pixels of their own. They come after the pictures they refer to,
    // and two may share one, as laser and laserpair do.
    atlas.Alias("tile/module", "pickup/module");
    atlas.Alias("tile/entrance", "pickup/entrance");
    atlas.Alias("tile/exit", "pickup/exit");
    atlas.Alias("tile/checkpoint", "pickup/checkpoint");
    atlas.Alias("tile/turret", "enemy/turret");
    atlas.Alias("tile/laser", "enemy/laser");
    atlas.Alias("tile/laserpair", "enemy/laser");
    atlas.Alias("tile/missilelauncher", "enemy/launcher");
    atlas.Alias("tile/runner", "enemy/runner");
    atlas.Alias("tile/jumper", "enemy/frog");
    atlas.Alias("tile/relic", "pickup/relic");
    atlas.Alias("tile/key", "pickup/key");
    atlas.Alias("tile/door", "pickup/door");
    atlas.Alias("tile/chest", "pickup/chest");
    PaintWeaponArt(atlas);
    PaintExplosionArt(atlas);
    PaintEffectsArt(atlas);
    // Of the outside painters called here, this one alone receives the seed, so a new seed can
    // alter its art as well as the ground, walls, roots and backgrounds above.
    PaintThemeArt(atlas, seed);
    PaintShopArt(atlas);
    PaintWorldArt(atlas);
    return atlas;
}

const TextureAtlas& ArtAtlas::Shared() {
    // A local static is built on the first call, which bears the whole cost of painting; C++ makes
    // other threads wait until it is done. Later calls return the same object, so references to it
    // last until the program shuts down.
    static const TextureAtlas atlas = Build(kSeed);
    return atlas;
}

namespace {
// The engine's renderers draw through this.
class SharedArtSource final : public ArtSource {
public:
    // Going through Shared delays the painting until a renderer first asks for the atlas;
    // installing the source does not start it.
    const TextureAtlas& Atlas() override { return ArtAtlas::Shared(); }
};
}  // namespace

void ArtAtlas::Install() {
    // The engine receives a bare pointer, so the source must outlive this call, and being static
    // it does. Calling Install again passes the same object.
    static SharedArtSource source;
    ArtSource::Install(&source);
}

}  // namespace gv
