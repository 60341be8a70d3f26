#include "game/Art/ItemArt.h"

#include "game/Art/Palette.h"

#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {

// The game's palette (as in ArtAtlas): wood and steel for the carried things, cyan for what the
// player can use, hazard yellow for what goes off.
namespace palette {
using namespace ::gv::gamePalette;
constexpr Color kSteelDark = Color::FromHex(0x3B4250);
}  // namespace palette

Color Shade(Color c, float f) { return {c.r * f > 1 ? 1 : c.r * f, c.g * f > 1 ? 1 : c.g * f, c.b * f > 1 ? 1 : c.b * f, c.a}; }

// A loose crate: lighter than the wall crates, with iron corners, so it reads as movable.
Canvas CrateItem() {
    Canvas c(28, 28);
    c.FillRect(1, 1, 26, 26, Shade(palette::kWood, 1.1f));
    for (int y = 7; y < 27; y += 7) c.FillRect(2, y, 24, 1, palette::kWoodDark);
    c.Line({4, 4}, {23, 23}, 2.5f, palette::kWoodDark);
    for (int x : {1, 21}) {
        for (int y : {1, 21}) c.FillRect(x, y, 6, 6, palette::kSteelLight);
    }
    c.Stylize(palette::kOutline);
    return c;
}

// A tall riot shield: a steel plate with a cyan rim and a viewing slit.
Canvas ShieldItem() {
    Canvas c(12, 36);
    c.FillRoundedRect(0, 0, 12, 36, 4, palette::kCyan);
    c.FillRoundedRect(2, 2, 8, 32, 3, palette::kSteel);
    c.FillRect(3, 8, 6, 2, palette::kSteelDark);
    c.FillRect(3, 3, 2, 30, Shade(palette::kSteel, 1.35f));
    c.Stylize(palette::kOutline);
    return c;
}

// A gas canister: hazard stripes and a green valve, so it reads as something to throw.
Canvas CanisterItem() {
    Canvas c(16, 22);
    c.FillRoundedRect(2, 4, 12, 18, 4, palette::kSteel);
    c.HazardStripes(2, 10, 12, 6, 3);
    c.FillRect(6, 0, 4, 5, palette::kSteelLight);
    c.FillRect(5, 1, 6, 2, palette::kGreen);
    c.FillRect(4, 5, 2, 15, Shade(palette::kSteel, 1.3f));
    c.Stylize(palette::kOutline);
    return c;
}

// A dispenser in the wall: a steel housing, a lit screen above and the cradle the item hangs in.
Canvas Terminal() {
    Canvas c(32, 48);
    c.FillRoundedRect(1, 1, 30, 46, 4, palette::kSteel);
    c.FillRect(4, 4, 24, 10, palette::kSteelDark);
    c.FillRect(6, 6, 20, 6, palette::kCyan.WithAlpha(0.85f));
    c.Glow(16, 9, 12, palette::kCyan.WithAlpha(0.35f));
    c.FillRect(4, 18, 24, 26, Shade(palette::kSteelDark, 0.8f));
    c.FillRect(4, 42, 24, 2, palette::kSteelLight);
    c.Stylize(palette::kOutline);
    return c;
}

}  // namespace

void PaintItemArt(TextureAtlas& atlas) {
    atlas.Add("item/crate", CrateItem());
    atlas.Add("item/shield", ShieldItem());
    atlas.Add("item/canister", CanisterItem());
    // The housing stands on the floor of its cell.
    atlas.Add("item/terminal", Terminal(), {0.5f, 0.0f});
    // What the editor's palette shows for the item brushes.
    atlas.Alias("tile/crateitem", "item/crate");
    atlas.Alias("tile/shieldterminal", "item/terminal");
    atlas.Alias("tile/canisterterminal", "item/terminal");
}

}  // namespace gv
