/*
 * Paints the sprites of three looks, works, foundry and cistern, into the atlas under names that
 * end in "@" and the look. PaintThemeArt calls one painter per picture, and each builds a Canvas
 * in memory and returns it for the atlas to add. A look gets a see-through near wall, an opaque
 * far layer, an open middle layer and two backdrop structures; foundry and cistern also get ground
 * tiles, made by running a GroundMaterial through GroundTile. The painters share no changing
 * state: variation comes from hashing pixel or item numbers with the seed, so the same seed gives
 * the same pictures.
 */
#include "game/Art/ThemeArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/Render/GroundAutotile.h"
#include "engine/Render/TextureAtlas.h"
#include "game/Art/ArtAtlas.h"
#include "game/Art/Palette.h"

namespace gv {

namespace {

namespace palette {
using namespace ::gv::gamePalette;
// Works: steel-blue walls lit warm.
constexpr Color kWorksPanel = Color::FromHex(0x3A4556);
constexpr Color kWorksPanelLight = Color::FromHex(0x55637A);
// In each look the haze tone fills the far layer, while the silhouette tone, scaled by Shade, is
// the base of the middle layer and the backdrop structures. Changing one therefore shifts whole
// layers against each other.
constexpr Color kWorksHaze = Color::FromHex(0x4A5468);
constexpr Color kWorksSilhouette = Color::FromHex(0x2A3240);
// Foundry: rust, soot and fire.
constexpr Color kRustPlate = Color::FromHex(0x56504C);
// On ground tiles the edge tone goes on sides and undersides, and the worn tone on the band that
// faces up.
constexpr Color kRustEdge = Color::FromHex(0x9A6E50);
constexpr Color kRustWorn = Color::FromHex(0xD89A62);
constexpr Color kRustSpot = Color::FromHex(0x8A4A2A);
constexpr Color kBrick = Color::FromHex(0x382220);
constexpr Color kMortar = Color::FromHex(0x1C1210);
constexpr Color kFurnace = Color::FromHex(0xF08A2E);
constexpr Color kFoundryHaze = Color::FromHex(0x5A3A34);
constexpr Color kFoundrySilhouette = Color::FromHex(0x2E1E1E);
// Cistern: teal concrete, glazed tiles, cold light.
constexpr Color kConcrete = Color::FromHex(0x5C7672);
constexpr Color kConcreteEdge = Color::FromHex(0x82A29E);
constexpr Color kConcreteWorn = Color::FromHex(0xB4D2C6);
constexpr Color kMossDark = Color::FromHex(0x35503A);
constexpr Color kGlazedTile = Color::FromHex(0x26393E);
constexpr Color kGrout = Color::FromHex(0x3A5458);
constexpr Color kCisternHaze = Color::FromHex(0x3E5E66);
constexpr Color kCisternSilhouette = Color::FromHex(0x203238);
constexpr Color kColdLamp = Color::FromHex(0xA8F0FF);
}  // namespace palette

// Side of a cell's picture in pixels. The 16-pixel bricks, blocks and glazed tiles below close at
// the cell's border only while this is a multiple of 16.
constexpr int kT = ArtAtlas::kTilePixels;
// Same shape as the plain ground: a dark outline, a lighter worn band, rounded outer corners.
constexpr float kWornBandPixels = 4.5f;
// Distances are taken at pixel centres, so along a straight edge this covers one row: the first
// centre lies at 0.5, and the second, at 1.5, already belongs to the worn band.
constexpr float kOutlinePixels = 1.5f;
// Larger than outline and worn band together (1.5 + 4.5 = 6), so the band can follow the arc round
// the corner and still keep its width.
constexpr float kCornerRadiusPixels = 7.0f;
// Far scenery is painted at half the tiles' grain: it is seen through haze and drifts.
constexpr float kBackdropPixelsPerUnit = 16.0f;
// A backdrop tower: 3 cells wide and 12 high at that grain.
constexpr int kTowerWidth = 48;
constexpr int kTowerHeight = 192;

// Mixes a position and a seed into 32 bits. The arithmetic is unsigned on purpose: it wraps on
// overflow, which would be undefined for int. Callers add their own offset to the seed so that two
// patterns at the same position don't move together.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Uses the low 16 bits, so the result runs from 0 to 1 with both ends possible. Callers divide x
// and y first to get blotches instead of single-pixel grain: x / 6 gives the same value for six
// neighbouring pixels.
float Noise01(int x, int y, uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.0f;
}
// Factors above 1 brighten, and each channel stops at 1; alpha is left as it was, so transparency
// can be set before or after shading.
Color Shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// What a ground material paints inside the cell and on its worn band (facing up: the walked top).
struct GroundMaterial {
    // Called with pixel positions in the cell, not mirrored ones. The lambdas stored here capture
    // their seed by value, so a material stays valid after the function that built it has
    // returned.
    std::function<Color(int x, int y)> interior;
    Color edge;
    Color worn;
};

// Paints one kind of ground edge on all four sides or corners of a tile at once. Each pixel gets a
// distance d from the nearest open edge, and d alone picks the layer: clear below 0, then outline,
// worn band and interior. On a horizontal edge row 0 (d 0.5) is outline, rows 1 to 5 (d 1.5 to
// 5.5) are band, and the interior starts at row 6.
Canvas GroundTile(GroundQuarter kind, const GroundMaterial& material, uint32_t seed) {
    Canvas tile(kT, kT);
    for (int y = 0; y < kT; ++y) {
        for (int x = 0; x < kT; ++x) {
            const bool left = x < kT / 2, top = y < kT / 2;
            // Distance to the nearer vertical border, mirrored at the tile's middle, so one
            // formula serves the left and right halves; the next line does the same for top and
            // bottom.
            const float side = left ? static_cast<float>(x) + 0.5f : static_cast<float>(kT - x) - 0.5f;
            const float vertical = top ? static_cast<float>(y) + 0.5f : static_cast<float>(kT - y) - 0.5f;
            // Fill keeps this huge distance and so comes out as interior everywhere.
            float d = 1e9f;
            bool facingUp = false;
            switch (kind) {
                case GroundQuarter::Fill:
                    break;
                case GroundQuarter::HorizontalEdge:
                    d = vertical;
                    facingUp = top;
                    break;
                case GroundQuarter::VerticalEdge:
                    d = side;
                    break;
                case GroundQuarter::OuterCorner: {
                    const float r = kCornerRadiusPixels;
                    // Inside the corner square the distance is measured from the arc, elsewhere
                    // from the nearer straight edge, and the two agree where they meet. Pixel
                    // (0,0) is 9.19 from the arc's centre, so d is 7 - 9.19 = -2.19 and it is cut
                    // away; pixel (2,2) gives 7 - 6.36 = 0.64 and becomes outline.
                    d = (side < r && vertical < r) ? r - std::hypot(r - side, r - vertical)
                                                   : std::min(side, vertical);
                    // The extra 2 pixels carry the worn top a little past the diagonal, so the
                    // walked surface wraps round the corner before the side tone takes over.
                    facingUp = top && vertical <= side + 2.0f;
                    break;
                }
                case GroundQuarter::InnerCorner:
                    // Here only the corner point itself is open, so outline and band form quarter
                    // rings around it.
                    d = std::hypot(side, vertical);
                    facingUp = top && vertical < side;
                    break;
            }
            Color c;
            if (d < 0.0f) {
                c = Color::Clear();
            } else if (d < kOutlinePixels) {
                c = palette::kOutline;
            } else if (d < kOutlinePixels + kWornBandPixels) {
                // The noise varies the band between 0.88 and 1.08 of its tone, which keeps long
                // edges from looking like a flat stripe.
                c = Shade(facingUp ? material.worn : material.edge, 0.88f + 0.2f * Noise01(x, y, seed + 3));
                // The innermost 1.5 pixels of the band, d above 4.5, are mixed half and half with
                // the interior to soften the step; on a straight edge that is just row 5.
                if (d > kOutlinePixels + kWornBandPixels - 1.5f)
                    c = Color::Lerp(c, material.interior(x, y), 0.5f);
            } else {
                c = material.interior(x, y);
            }
            tile.Set(x, y, c);
        }
    }
    return tile;
}

// Riveted iron plates, 16 pixels square, rust blooming at the seams.
GroundMaterial RustedIron(uint32_t seed) {
    // The tests run from strongest to weakest and return early: seams win over rivets, and rivets
    // over rust. The dark seam lies on the last row and column and the light one on the first, so
    // repeated cells meet in a shaded joint.
    return {[seed](int x, int y) {
                Color c = Shade(palette::kRustPlate, 0.86f + 0.12f * Noise01(x / 2, y / 2, seed + 31));
                if (x == kT - 1 || y == kT - 1) return Shade(c, 0.72f);
                if (x == 0 || y == 0) return Shade(c, 1.1f);
                if ((x == 4 || x == kT - 5) && (y == 4 || y == kT - 5))
                    return Shade(palette::kRustEdge, 1.2f);
                // Rust runs down from the rivets in streaks.
                if (Noise01(x / 2, y / 6, seed + 33) > 0.8f) c = Color::Lerp(c, palette::kRustSpot, 0.45f);
                return c;
            },
            palette::kRustEdge, palette::kRustWorn};
}

// Poured concrete in long blocks, flecked, with moss in the damp joints.
GroundMaterial MossyConcrete(uint32_t seed) {
    return {[seed](int x, int y) {
                Color c = Shade(palette::kConcrete, 0.84f + 0.14f * Noise01(x, y, seed + 41));
                const int row = y / 8;
                // Odd rows are shifted by half a block. In row 0 the upright joint falls at x =
                // 15, in row 1 at x = 7, since 7 + 8 = 15.
                const int joint = (x + (row % 2) * 8) % 16;
                const bool seam = y % 8 == 7 || joint == 15;
                // Seams are decided before the light edges, so a pixel that is both stays a seam.
                // A little under half of the seam pixels, picked in pairs by x / 2, turn to moss;
                // the others are just darkened.
                if (seam)
                    c = Noise01(x / 2, y, seed + 43) > 0.55f ? palette::kMossDark : Shade(c, 0.66f);
                else if (y % 8 == 0 || joint == 0)
                    c = Shade(c, 1.12f);
                return c;
            },
            palette::kConcreteEdge, palette::kConcreteWorn};
}

// Near wall panels: a frame and a see-through middle where the distant layers show.
Canvas PanelFrame(Color base, Color light, float middleAlpha, uint32_t seed) {
    // The speckled base goes down first, nearly opaque on the two-pixel frame and at middleAlpha
    // inside. The bevel lines follow, dark ones last, so they own the corners they share with the
    // light ones.
    Canvas c(kT, kT);
    for (int y = 0; y < kT; ++y) {
        for (int x = 0; x < kT; ++x) {
            const bool frame = x < 2 || y < 2 || x >= kT - 2 || y >= kT - 2;
            c.Set(x, y,
                  Shade(base, 0.92f + 0.12f * Noise01(x / 2, y / 2, seed + 11))
                      .WithAlpha(frame ? 0.95f : middleAlpha));
        }
    }
    c.FillRect(0, 0, kT, 1, light);
    c.FillRect(0, 0, 1, kT, light);
    c.FillRect(0, kT - 1, kT, 1, Shade(base, 0.6f));
    c.FillRect(kT - 1, 0, 1, kT, Shade(base, 0.6f));
    return c;
}

Canvas WorksPanel(uint32_t seed) {
    Canvas c = PanelFrame(palette::kWorksPanel, palette::kWorksPanelLight, 0.5f, seed);
    for (int x : {10, 21}) c.FillRect(x, 2, 2, kT - 4, palette::kWorksPanel.WithAlpha(0.7f));
    for (int i : {3, kT - 5})
        for (int j : {3, kT - 5}) c.FillRect(i, j, 2, 2, palette::kWorksPanelLight);
    return c;
}

// Bricks are laid 16 by 8 with odd rows shifted by half a brick. The tone is looked up with the
// same shifted position as the joints, so each brick gets one even tone between 0.8 and 1.1 of the
// base colour.
Canvas FoundryBricks(uint32_t seed) {
    Canvas c(kT, kT);
    for (int y = 0; y < kT; ++y) {
        const int row = y / 8;
        for (int x = 0; x < kT; ++x) {
            const int joint = (x + (row % 2) * 8) % 16;
            const bool mortar = y % 8 == 7 || joint == 15;
            const Color brick =
                Shade(palette::kBrick, 0.8f + 0.3f * Noise01((x + (row % 2) * 8) / 16, row, seed + 51));
            c.Set(x, y, mortar ? palette::kMortar.WithAlpha(0.8f) : brick.WithAlpha(0.52f));
        }
    }
    return c;
}

// The tile number (x / 16, y / 16) picks one tone for a whole glazed tile. Grout is more opaque
// than glaze, so the grid stays readable while the layers behind show through the tiles.
Canvas CisternTiles(uint32_t seed) {
    Canvas c(kT, kT);
    for (int y = 0; y < kT; ++y) {
        for (int x = 0; x < kT; ++x) {
            const bool grout = x % 16 == 15 || y % 16 == 15;
            const Color glaze =
                Shade(palette::kGlazedTile, 0.86f + 0.24f * Noise01(x / 16, y / 16, seed + 61));
            Color tone = grout ? palette::kGrout : glaze;
            if (!grout && x % 16 < 3 && y % 16 < 2)
                tone = Shade(glaze, 1.35f);  // the glaze catches the light
            c.Set(x, y, tone.WithAlpha(grout ? 0.85f : 0.55f));
        }
    }
    return c;
}

// Far walls: hazy shapes, lighter than the layers in front (the air between thickens toward them).
Canvas FarWorks(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            c.Set(x, y, Shade(palette::kWorksHaze, 0.9f + 0.12f * Noise01(x / 6, y / 6, seed + 71)));
    for (int i = 0; i < 4; ++i) {
        // The offset is 0 to 7, so a 24-pixel block ends at most 31 pixels into its 32-pixel slot.
        // Blocks never touch, and the last ends by pixel 127 instead of being cut off at the edge.
        const int bx = i * 32 + static_cast<int>(Hash(i, 0, seed) % 8);
        const int top = 20 + static_cast<int>(Hash(i, 1, seed) % 50);
        c.FillRect(bx, top, 24, kSize - top, Shade(palette::kWorksHaze, 0.72f));
        for (int wy = top + 6; wy < kSize - 6; wy += 10) {
            for (int wx = bx + 4; wx < bx + 20; wx += 7) {
                // Leaves roughly a third of the windows dark. The hash takes the window's own
                // position, so moving a block also changes which of its windows are lit.
                if (Hash(wx, wy, seed + 2) % 3 == 0) continue;
                c.FillRect(wx, wy, 3, 4, palette::kLamp.WithAlpha(0.75f));
            }
        }
    }
    c.FillRect(0, 100, kSize, 5, Shade(palette::kPipe, 0.75f));
    c.FillRect(0, 100, kSize, 1, palette::kPipeLight.WithAlpha(0.6f));
    return c;
}

// Paints only girders, braces and hanging cables and no background, so the far layer can be seen
// between them.
Canvas MidWorks(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    const Color girder = Shade(palette::kWorksSilhouette, 1.2f);
    c.FillRect(0, 90, kSize, 8, girder);
    c.FillRect(0, 90, kSize, 1, Shade(girder, 1.5f));
    // Posts repeat every 64 pixels, half the picture, so their spacing holds when the picture is
    // laid side by side. The braces start at 6, 27, 48 and 69 and drop 20 each, the last ending
    // just above the beam at 90.
    for (int x = 0; x < kSize; x += 64) {
        c.FillRect(x + 8, 0, 10, kSize, girder);
        for (int y = 6; y < 90; y += 21)
            c.Line({static_cast<float>(x + 18), static_cast<float>(y)},
                   {static_cast<float>(x + 60), static_cast<float>(y + 20)}, 2, girder);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = 28.0f + 34.0f * static_cast<float>(i) + 5.0f * Noise01(i, 0, seed);
        c.Line({x, 0}, {x + 2, 34.0f + 22.0f * Noise01(i, 1, seed)}, 1.5f, Shade(palette::kCopper, 0.6f));
    }
    return c;
}

Canvas FarFoundry(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        // Heat rises: the haze warms toward the floor.
        const float warmth = static_cast<float>(y) / static_cast<float>(kSize);
        for (int x = 0; x < kSize; ++x) {
            const Color haze =
                Color::Lerp(palette::kFoundryHaze, Shade(palette::kFoundryHaze, 1.35f), warmth);
            c.Set(x, y, Shade(haze, 0.9f + 0.12f * Noise01(x / 6, y / 6, seed + 81)));
        }
    }
    // The shift of 0 to 9 keeps the widest part, the 16-pixel cap, between pixels 12 and 125, so
    // no stack is cut at the picture's edge. Glow, mouth and bright core are drawn in that order,
    // each on top of the one before.
    for (int i = 0; i < 3; ++i) {
        const int cx = 20 + i * 44 + static_cast<int>(Hash(i, 5, seed) % 10);
        const int top = 10 + static_cast<int>(Hash(i, 6, seed) % 30);
        c.FillRect(cx - 6, top, 12, kSize - top, Shade(palette::kFoundrySilhouette, 1.4f));
        c.FillRect(cx - 8, top, 16, 4, Shade(palette::kFoundrySilhouette, 1.7f));
        c.Glow(static_cast<float>(cx), 104.0f, 20.0f, palette::kFurnace.WithAlpha(0.8f));
        c.FillRoundedRect(cx - 7, 98, 14, 10, 4, palette::kLamp);
        c.FillRoundedRect(cx - 4, 101, 8, 5, 2, palette::kLampCore);
    }
    return c;
}

Canvas MidFoundry(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    const Color iron = Shade(palette::kFoundrySilhouette, 1.25f);
    c.FillRect(0, 16, kSize, 8, iron);
    for (int i = 0; i < 2; ++i) {
        const float x = 30.0f + 64.0f * static_cast<float>(i) + 6.0f * Noise01(i, 2, seed);
        const float length = 40.0f + 30.0f * Noise01(i, 3, seed);
        // Links are 7 pixels tall but only 6 apart, so they overlap into an unbroken chain; the
        // hook is placed from the same length.
        for (float y = 24.0f; y < 24.0f + length; y += 6.0f)
            c.FillEllipse(x, y, 2.5f, 3.5f, Shade(iron, 1.3f));
        c.FillTriangle({x - 5, 24 + length}, {x + 5, 24 + length}, {x, 32 + length}, Shade(iron, 1.5f));
    }
    return c;
}

Canvas FarCistern(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            c.Set(x, y, Shade(palette::kCisternHaze, 0.9f + 0.12f * Noise01(x / 6, y / 6, seed + 91)));
    // Arches of an aqueduct: piers with round openings between them.
    const Color stone = Shade(palette::kCisternHaze, 0.7f);
    c.FillRect(0, 30, kSize, 16, stone);
    for (int i = 0; i < 2; ++i) {
        const float cx = 32.0f + 64.0f * static_cast<float>(i);
        // Each arch has a 12-pixel half pier on either side. Neighbouring halves join into one of
        // 24, also across the picture's border, where pixels 116 to 127 meet 0 to 11 of the next
        // copy.
        c.FillRect(static_cast<int>(cx) - 32, 46, 12, kSize - 46, stone);
        c.FillRect(static_cast<int>(cx) + 20, 46, 12, kSize - 46, stone);
        // Fills the stone around the round top of the opening, a circle of radius 20 centred at
        // row 66. Row 46 lies wholly outside it and becomes solid stone; by row 65 the farthest
        // pixel is 19.5 to the side, still inside, so nothing is filled.
        for (int y = 46; y < 66; ++y)
            for (int x = static_cast<int>(cx) - 20; x < static_cast<int>(cx) + 20; ++x)
                if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) - 66.0f) > 20.0f)
                    c.Set(x, y, stone);
        c.Glow(cx, 40.0f, 10.0f, palette::kColdLamp.WithAlpha(0.8f));
        c.FillCircle(cx, 40.0f, 2.0f, Color::White());
    }
    return c;
}

Canvas MidCistern(uint32_t seed) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    const Color pipe = Shade(palette::kCisternSilhouette, 1.5f);
    c.FillRect(0, 70, kSize, 9, pipe);
    c.FillRect(0, 71, kSize, 2, Shade(pipe, 1.4f));
    for (int x = 0; x < kSize; x += 48) c.FillRect(x + 6, 66, 6, 17, Shade(pipe, 1.2f));
    // The downpipe starts between 20 and 79 and is 7 wide, so it stays in the picture; it stops at
    // row 70, where the main pipe begins.
    const int drop = 20 + static_cast<int>(Hash(1, 1, seed) % 60);
    c.FillRect(drop, 0, 7, 70, pipe);
    c.FillRect(drop + 1, 0, 2, 70, Shade(pipe, 1.4f));
    return c;
}

// Distant structures of the backdrop layer, painted at the coarse grain; a few lit spots each.
Canvas TowerWorks(uint32_t seed) {
    Canvas c(kTowerWidth, kTowerHeight);
    const Color body = palette::kWorksSilhouette;
    c.FillRect(8, 20, 32, kTowerHeight - 20, body);
    c.FillRect(4, 14, 40, 8, Shade(body, 1.25f));
    c.FillRect(18, 0, 12, 16, Shade(body, 0.9f));
    for (int y = 30; y < kTowerHeight - 6; y += 14) {
        for (int x = 13; x < 36; x += 8) {
            // About one window in four is lit, out of three columns and twelve rows.
            if (Hash(x, y, seed + 7) % 4 == 0) c.FillRect(x, y, 4, 6, palette::kLamp.WithAlpha(0.85f));
        }
    }
    return c;
}

// The seed is left unnamed because nothing here varies; taking it anyway lets the structure
// painters be called alike.
Canvas GantryWorks(uint32_t) {
    Canvas c(96, 48);
    const Color truss = Shade(palette::kWorksSilhouette, 1.1f);
    c.FillRect(0, 8, 96, 5, truss);
    c.FillRect(0, 30, 96, 5, truss);
    // The last brace ends at 96, the right border, where the first brace of a copy beside it would
    // start, so gantries in a row keep their zigzag.
    for (int x = 0; x < 96; x += 16)
        c.Line({static_cast<float>(x), 12}, {static_cast<float>(x + 16), 31}, 2, truss);
    c.FillRect(44, 35, 3, 13, truss);
    c.Glow(45, 44, 6, palette::kRed.WithAlpha(0.7f));
    return c;
}

Canvas TowerFoundry(uint32_t) {
    Canvas c(kTowerWidth, kTowerHeight);
    const Color body = palette::kFoundrySilhouette;
    c.FillRect(14, 0, 20, kTowerHeight, body);
    c.FillRect(10, 0, 28, 6, Shade(body, 1.3f));
    for (int y = 40; y < kTowerHeight; y += 48) c.FillRect(12, y, 24, 4, Shade(body, 1.4f));
    // The openings cover rows 54 to 65 and 144 to 155, clear of the bands at 40, 88, 136 and 184.
    // Moving either set means checking the other.
    for (int y : {60, 150}) {
        c.Glow(24, static_cast<float>(y), 22, palette::kFurnace.WithAlpha(0.75f));
        c.FillRoundedRect(17, y - 6, 14, 12, 3, palette::kLamp);
    }
    return c;
}

Canvas GantryFoundry(uint32_t) {
    Canvas c(96, 48);
    const Color iron = Shade(palette::kFoundrySilhouette, 1.2f);
    c.FillRect(0, 6, 96, 6, iron);
    for (int x = 8; x < 96; x += 22) {
        c.Line({static_cast<float>(x), 12}, {static_cast<float>(x), 28}, 1.5f, iron);
        c.FillRoundedRect(x - 6, 28, 12, 10, 2, Shade(iron, 1.2f));
        c.FillRect(x - 4, 29, 8, 3, palette::kFurnace.WithAlpha(0.85f));
    }
    return c;
}

Canvas TowerCistern(uint32_t) {
    Canvas c(kTowerWidth, kTowerHeight);
    const Color stone = palette::kCisternSilhouette;
    c.FillRect(10, 24, 28, kTowerHeight - 24, stone);
    c.FillRect(6, 18, 36, 8, Shade(stone, 1.3f));
    for (int y = 40; y < kTowerHeight; y += 24) c.FillRect(10, y, 28, 2, Shade(stone, 1.35f));
    // The lamp sits above the ledge, which starts at row 18, so its glow falls against open
    // background.
    c.Glow(24, 12, 10, palette::kColdLamp.WithAlpha(0.85f));
    c.FillCircle(24, 12, 3, Color::White());
    return c;
}

Canvas GantryCistern(uint32_t) {
    Canvas c(96, 48);
    const Color pipe = Shade(palette::kCisternSilhouette, 1.25f);
    c.FillRect(0, 18, 96, 10, pipe);
    c.FillRect(0, 19, 96, 3, Shade(pipe, 1.4f));
    for (int x = 10; x < 96; x += 30) c.FillRect(x, 14, 6, 18, Shade(pipe, 1.15f));
    c.Glow(70, 36, 6, palette::kColdLamp.WithAlpha(0.6f));
    return c;
}

// Adds the five edge kinds of one material under the autotiler's own sprite names plus the theme.
// They share one seed, so the interior is the same at a given pixel in every kind, and pieces of
// different kinds can meet without a jump in the pattern.
void AddGround(TextureAtlas& atlas, const std::string& theme, const GroundMaterial& material, uint32_t seed) {
    for (GroundQuarter q : {GroundQuarter::Fill, GroundQuarter::HorizontalEdge, GroundQuarter::VerticalEdge,
                            GroundQuarter::OuterCorner, GroundQuarter::InnerCorner}) {
        atlas.Add(std::string(GroundAutotile::SpriteName(q)) + "@" + theme, GroundTile(q, material, seed));
    }
}

// Adds both structures anchored at their bottom middle, with their size given in world units
// because they are painted coarser than the tiles. At 16 pixels a unit the tower is 48 / 16 = 3 by
// 12 and the gantry 6 by 3.
void AddBackdrop(TextureAtlas& atlas, const std::string& theme, const Canvas& tower, const Canvas& gantry) {
    auto units = [](const Canvas& c) {
        return Vec2{static_cast<float>(c.width()) / kBackdropPixelsPerUnit,
                    static_cast<float>(c.height()) / kBackdropPixelsPerUnit};
    };
    atlas.Add("tile/backdroptower@" + theme, tower, {0.5f, 0.0f}, units(tower));
    atlas.Add("tile/backdropgantry@" + theme, gantry, {0.5f, 0.0f}, units(gantry));
}

}  // namespace

// The works look gets no ground tiles here, unlike the other two. A new look needs the same set of
// names with its own suffix.
void PaintThemeArt(TextureAtlas& atlas, uint32_t seed) {
    atlas.Add("tile/background@works", WorksPanel(seed));
    // Backgrounds are added with the atlas's defaults, while the far and middle layers are
    // anchored at a corner, {0, 0}.
    atlas.Add("bg/far@works", FarWorks(seed), {0.0f, 0.0f});
    atlas.Add("bg/mid@works", MidWorks(seed), {0.0f, 0.0f});
    AddBackdrop(atlas, "works", TowerWorks(seed), GantryWorks(seed));

    AddGround(atlas, "foundry", RustedIron(seed), seed);
    atlas.Add("tile/background@foundry", FoundryBricks(seed));
    atlas.Add("bg/far@foundry", FarFoundry(seed), {0.0f, 0.0f});
    atlas.Add("bg/mid@foundry", MidFoundry(seed), {0.0f, 0.0f});
    AddBackdrop(atlas, "foundry", TowerFoundry(seed), GantryFoundry(seed));

    AddGround(atlas, "cistern", MossyConcrete(seed), seed);
    atlas.Add("tile/background@cistern", CisternTiles(seed));
    atlas.Add("bg/far@cistern", FarCistern(seed), {0.0f, 0.0f});
    atlas.Add("bg/mid@cistern", MidCistern(seed), {0.0f, 0.0f});
    AddBackdrop(atlas, "cistern", TowerCistern(seed), GantryCistern(seed));

    // Brushes need a plain picture of their own; the works look stands for it.
    atlas.Alias("tile/backdroptower", "tile/backdroptower@works");
    atlas.Alias("tile/backdropgantry", "tile/backdropgantry@works");
}

}  // namespace gv
