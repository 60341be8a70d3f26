#include "game/Art/ShopArt.h"

#include "engine/Render/TextureAtlas.h"
#include "game/Art/Palette.h"

namespace gv {

namespace {

namespace palette {
using namespace ::gv::gamePalette;
constexpr Color kBadge = Color::FromHex(0x262B34);
constexpr Color kSoot = Color::FromHex(0x1A1D22);
}  // namespace palette

// Every icon is the same size so a shop row lines them up.
constexpr int kIconPixels = 40;

Canvas Badge(Color rim) {
    Canvas c(kIconPixels, kIconPixels);
    c.FillCircle(20, 20, 19, rim);
    c.FillCircle(20, 20, 16, palette::kBadge);
    return c;
}

void SmallBomb(Canvas& c, float x, float y) {
    c.FillCircle(x, y, 6.5f, palette::kSoot);
    c.HazardStripes(static_cast<int>(x) - 5, static_cast<int>(y) - 1, 10, 3, 2);
    c.FillRect(static_cast<int>(x) - 2, static_cast<int>(y) - 9, 4, 3, palette::kSteel);
    c.Glow(x + 3.0f, y - 10.0f, 3.0f, palette::kLamp);
}

// Two bombs leaning together: a pack, not one.
Canvas BombPack() {
    Canvas c = Badge(palette::kRed);
    SmallBomb(c, 14, 23);
    SmallBomb(c, 26, 21);
    c.Stylize(palette::kOutline);
    return c;
}

Canvas Shield() {
    Canvas c = Badge(palette::kCyan);
    c.FillRoundedRect(13, 7, 14, 26, 5, palette::kCyan);
    c.FillRoundedRect(15, 9, 10, 22, 4, palette::kSteel);
    c.FillRect(16, 14, 8, 2, palette::kBadge);
    c.FillRect(16, 10, 2, 19, palette::kSteelLight);
    c.Stylize(palette::kOutline);
    return c;
}

// Two armed mines stacked, their lamps lit.
Canvas MinePack() {
    Canvas c = Badge(palette::kGold);
    for (int y : {13, 24}) {
        c.FillRect(9, y + 3, 22, 4, palette::kSteel);
        c.HazardStripes(9, y + 4, 22, 3, 3);
        c.FillEllipse(20, static_cast<float>(y + 2), 8, 5, palette::kSteel.WithAlpha(1.0f));
        c.FillCircle(20, static_cast<float>(y), 2, palette::kRed);
    }
    c.Stylize(palette::kOutline);
    return c;
}

// A horseshoe magnet, open side up, with bright tips pulling a coin.
Canvas Magnet() {
    Canvas c = Badge(palette::kViolet);
    c.FillCircle(20, 22, 10, palette::kRed);
    c.FillCircle(20, 22, 5, palette::kBadge);
    c.FillRect(10, 10, 20, 12, palette::kBadge);
    for (int x : {10, 25}) {
        c.FillRect(x, 10, 5, 12, palette::kRed);
        c.FillRect(x, 10, 5, 4, palette::kSteelLight);
    }
    c.FillCircle(20, 12, 3, palette::kGold);
    c.Stylize(palette::kOutline);
    return c;
}

// The screens' icons are white on clear, so each button tints them; the size of the other icons.
constexpr int kScreenIconPixels = 64;

// A cloud: the cloud save.
Canvas CloudIcon() {
    Canvas c(kScreenIconPixels, kScreenIconPixels);
    c.FillCircle(22, 34, 12, Color::White());
    c.FillCircle(36, 27, 16, Color::White());
    c.FillCircle(49, 37, 10, Color::White());
    c.FillRoundedRect(10, 36, 48, 12, 6, Color::White());
    return c;
}

// A shop's striped awning over a counter.
Canvas ShopIcon() {
    Canvas c(kScreenIconPixels, kScreenIconPixels);
    for (int k = 0; k < 5; ++k) {
        if (k % 2 == 0) c.FillRect(6 + k * 10, 8, 10, 14, Color::White());
        c.FillCircle(11.0f + static_cast<float>(k) * 10.0f, 22.0f, 5.0f, Color::White());
    }
    c.FillRect(10, 30, 5, 26, Color::White());
    c.FillRect(49, 30, 5, 26, Color::White());
    c.FillRect(6, 52, 52, 6, Color::White());
    c.FillRoundedRect(22, 36, 20, 16, 3, Color::White());
    return c;
}

// A chevron pointing right: the steppers' arrows (the left one is the same turned round).
Canvas ArrowIcon() {
    Canvas c(kScreenIconPixels, kScreenIconPixels);
    c.Line({22, 12}, {44, 32}, 9.0f, Color::White());
    c.Line({44, 32}, {22, 52}, 9.0f, Color::White());
    return c;
}

}  // namespace

void PaintShopArt(TextureAtlas& atlas) {
    atlas.Add("ui/icon/cloud", CloudIcon());
    atlas.Add("ui/icon/shop", ShopIcon());
    atlas.Add("ui/icon/arrow", ArrowIcon());
    atlas.Add("shop/bomb_pack", BombPack());
    atlas.Add("shop/shield", Shield());
    atlas.Add("shop/mine_pack", MinePack());
    atlas.Add("shop/magnet", Magnet());
}

}  // namespace gv
