/*
 * Paints the interface's pictures in code and puts them in the texture atlas under "ui/" names.
 * Each helper returns a small canvas built up back to front from rounded rectangles or thick
 * lines, so the order of calls within a helper decides what ends up on top. The rectangles get
 * their smooth edges from a signed distance worked out per pixel.
 */
#include "engine/Render/InterfaceArt.h"

#include "engine/Render/Palette.h"

#include <algorithm>
#include <cmath>

#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {

using namespace gamePalette;

// The interface's share of the palette: slate panels with worn light edges, and a cyan accent.
constexpr Color kPanel = Color::FromHex(0x232833);
constexpr Color kPanelEdge = Color::FromHex(0x6E7888);
constexpr Color kFieldFill = Color::FromHex(0x12151B);
constexpr Color kAccent = Color::FromHex(0x3FC8E0);

// Distance from a point to a rounded rectangle's edge (negative inside).
float RoundedDistance(float px, float py, float x, float y, float w, float h, float radius) {
    // `radius` must not exceed half the shorter side, or the corner circles' centres would cross
    // over.
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    // The absolute value folds the four corners into one; q is then measured from that corner
    // circle's centre. For a 48 by 48 rectangle of radius 14, the pixel centre (0.5, 0.5) gives
    // 13.5 on both axes, a distance of about 5.1: outside.
    const float qx = std::abs(px - cx) - (w * 0.5f - radius), qy = std::abs(py - cy) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A smooth-edged rounded rectangle; `shade` darkens toward the bottom (0: flat).
void RoundedRect(Canvas& c, float x, float y, float w, float h, float radius, Color fill, float shade = 0.0f) {
    for (int j = 0; j < c.height(); ++j) {
        for (int i = 0; i < c.width(); ++i) {
            const float d = RoundedDistance(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f, x, y, w, h, radius);
            // Coverage fades over one pixel around the edge: distance -0.5 gives 1, 0 gives 0.5,
            // and 0.5 or more is skipped.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            const float t = (static_cast<float>(j) - y) / std::max(1.0f, h);
            const float f = 1.0f - shade * t;
            c.Blend(i, j, {fill.r * f, fill.g * f, fill.b * f, fill.a * cover});
        }
    }
}

Canvas Panel() {
    Canvas c(48, 48);
    RoundedRect(c, 0, 0, 48, 48, 14, kOutline);
    // Inset and radius change by the same 2 pixels, which keeps the rim equally thick around the
    // corners.
    RoundedRect(c, 2, 2, 44, 44, 12, kPanelEdge);
    RoundedRect(c, 4, 4, 40, 40, 10, kPanel, 0.25f);
    return c;
}

// Near white, so the element's colour (and the button's tint states) show through.
Canvas Button() {
    Canvas c(48, 48);
    RoundedRect(c, 0, 0, 48, 48, 14, kOutline);
    RoundedRect(c, 2, 2, 44, 44, 12, Color(0.93f, 0.94f, 0.96f), 0.3f);
    RoundedRect(c, 5, 4, 38, 6, 3, Color(1, 1, 1, 0.35f));  // a worn highlight along the top
    return c;
}

Canvas Field() {
    Canvas c(36, 36);
    RoundedRect(c, 0, 0, 36, 36, 10, kPanelEdge);
    RoundedRect(c, 2, 2, 32, 32, 8, kFieldFill);
    return c;
}

Canvas Bar() {
    Canvas c(24, 24);
    RoundedRect(c, 0, 0, 24, 24, 8, Color(0.9f, 0.92f, 0.95f));
    return c;
}

Canvas Box() {
    Canvas c(32, 32);
    RoundedRect(c, 0, 0, 32, 32, 8, kPanelEdge);
    RoundedRect(c, 3, 3, 26, 26, 6, kFieldFill);
    return c;
}

Canvas Check() {
    Canvas c(32, 32);
    c.Line({6, 17}, {13, 24}, 4.5f, kAccent);
    c.Line({13, 24}, {26, 8}, 4.5f, kAccent);
    return c;
}

Canvas Knob() {
    Canvas c(32, 32);
    // A radius of half the side turns the rounded rectangle into a circle.
    RoundedRect(c, 0, 0, 32, 32, 16, kOutline);
    RoundedRect(c, 2, 2, 28, 28, 14, Color(0.95f, 0.96f, 0.98f), 0.3f);
    return c;
}

Canvas Close() {
    Canvas c(32, 32);
    c.Line({8, 8}, {24, 24}, 4.0f, Color::White());
    c.Line({24, 8}, {8, 24}, 4.0f, Color::White());
    return c;
}

}  // namespace

void InterfaceArt::Paint(TextureAtlas& atlas) {
    atlas.Add("ui/panel", Panel());
    atlas.Add("ui/button", Button());
    atlas.Add("ui/field", Field());
    atlas.Add("ui/bar", Bar());
    atlas.Add("ui/box", Box());
    atlas.Add("ui/check", Check());
    atlas.Add("ui/knob", Knob());
    atlas.Add("ui/close", Close());
}

}  // namespace gv
