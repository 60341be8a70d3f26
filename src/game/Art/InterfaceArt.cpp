#include "game/Art/InterfaceArt.h"

#include "game/Art/Palette.h"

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
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::abs(px - cx) - (w * 0.5f - radius), qy = std::abs(py - cy) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A smooth-edged rounded rectangle; `shade` darkens toward the bottom (0: flat).
void RoundedRect(Canvas& c, float x, float y, float w, float h, float radius, Color fill, float shade = 0.0f) {
    for (int j = 0; j < c.height(); ++j) {
        for (int i = 0; i < c.width(); ++i) {
            const float d = RoundedDistance(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f, x, y, w, h, radius);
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

// The keys' focus: a bright ring with a soft glow outside it, sliced around the focused control.
Canvas Focus() {
    Canvas c(48, 48);
    for (int j = 0; j < c.height(); ++j) {
        for (int i = 0; i < c.width(); ++i) {
            const float d = RoundedDistance(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f, 4, 4, 40, 40, 12);
            // The ring sits on the rounded edge; the glow fades out over a few pixels beyond it.
            const float ring = std::clamp(3.0f - std::abs(d + 1.0f), 0.0f, 1.0f);
            const float glow = d > 0.0f ? std::clamp(1.0f - d / 4.0f, 0.0f, 1.0f) * 0.45f : 0.0f;
            const float a = std::max(ring, glow);
            if (a > 0.0f) c.Blend(i, j, {1, 1, 1, a});
        }
    }
    return c;
}

// Icons are white on clear, drawn to sit inside a round or square button and take its label colour.
constexpr int kIcon = 64;

Canvas PauseIcon() {
    Canvas c(kIcon, kIcon);
    c.FillRoundedRect(16, 12, 11, 40, 3, Color::White());
    c.FillRoundedRect(37, 12, 11, 40, 3, Color::White());
    return c;
}

Canvas PlayIcon() {
    Canvas c(kIcon, kIcon);
    c.FillTriangle({18, 10}, {18, 54}, {54, 32}, Color::White());
    return c;
}

// Two arrows against a bar: on past the level.
Canvas SkipIcon() {
    Canvas c(kIcon, kIcon);
    c.FillTriangle({6, 12}, {6, 52}, {30, 32}, Color::White());
    c.FillTriangle({28, 12}, {28, 52}, {52, 32}, Color::White());
    c.FillRoundedRect(50, 12, 8, 40, 2, Color::White());
    return c;
}

Canvas HomeIcon() {
    Canvas c(kIcon, kIcon);
    c.FillTriangle({32, 8}, {6, 32}, {58, 32}, Color::White());
    c.FillRect(14, 30, 36, 24, Color::White());
    for (int j = 38; j < 54; ++j) {
        for (int i = 27; i < 37; ++i) c.Set(i, j, Color(1, 1, 1, 0));
    }
    return c;
}

// A cog: a ring with eight teeth and a hole.
Canvas SettingsIcon() {
    Canvas c(kIcon, kIcon);
    const float center = kIcon * 0.5f;
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * 3.14159265f / 4.0f;
        const Vec2 from{center + std::cos(angle) * 14.0f, center + std::sin(angle) * 14.0f};
        const Vec2 to{center + std::cos(angle) * 27.0f, center + std::sin(angle) * 27.0f};
        c.Line(from, to, 9.0f, Color::White());
    }
    c.FillCircle(center, center, 20.0f, Color::White());
    for (int j = 0; j < kIcon; ++j) {
        for (int i = 0; i < kIcon; ++i) {
            const float dx = static_cast<float>(i) + 0.5f - center, dy = static_cast<float>(j) + 0.5f - center;
            if (dx * dx + dy * dy < 8.0f * 8.0f) c.Set(i, j, Color(1, 1, 1, 0));
        }
    }
    return c;
}

Canvas InfoIcon() {
    Canvas c(kIcon, kIcon);
    c.FillCircle(32, 14, 6.0f, Color::White());
    c.FillRoundedRect(26, 25, 12, 30, 3, Color::White());
    c.FillRect(20, 25, 10, 6, Color::White());
    c.FillRect(20, 49, 24, 6, Color::White());
    return c;
}

// A door with an arrow leaving through it.
Canvas ExitIcon() {
    Canvas c(kIcon, kIcon);
    for (int side : {0, 1}) c.FillRect(side == 0 ? 8 : 30, 6, 5, 52, Color::White());
    c.FillRect(8, 6, 27, 5, Color::White());
    c.FillRect(8, 53, 27, 5, Color::White());
    c.Line({24, 32}, {50, 32}, 7.0f, Color::White());
    c.FillTriangle({60, 32}, {46, 20}, {46, 44}, Color::White());
    return c;
}

// Nine small squares: the level list.
Canvas LevelsIcon() {
    Canvas c(kIcon, kIcon);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) c.FillRoundedRect(8 + column * 18, 8 + row * 18, 14, 14, 3, Color::White());
    }
    return c;
}

// The endless series: a loop drawn as two joined rings.
Canvas EndlessIcon() {
    Canvas c(kIcon, kIcon);
    for (float cx : {20.0f, 44.0f}) {
        for (int step = 0; step < 64; ++step) {
            const float a0 = static_cast<float>(step) * 6.2831853f / 64.0f, a1 = static_cast<float>(step + 1) * 6.2831853f / 64.0f;
            c.Line({cx + std::cos(a0) * 12.0f, 32 + std::sin(a0) * 12.0f}, {cx + std::cos(a1) * 12.0f, 32 + std::sin(a1) * 12.0f},
                   6.0f, Color::White());
        }
    }
    return c;
}

// The character window: a head over a pair of shoulders.
Canvas CharacterIcon() {
    Canvas c(kIcon, kIcon);
    c.FillCircle(32, 20, 12.0f, Color::White());
    c.FillRoundedRect(12, 36, 40, 22, 10, Color::White());
    return c;
}

// The relics gallery: a cut gem, a crown of facets over a point.
Canvas RelicsIcon() {
    Canvas c(kIcon, kIcon);
    c.FillTriangle({6, 24}, {58, 24}, {32, 58}, Color::White());
    c.FillTriangle({18, 8}, {6, 24}, {58, 24}, Color::White());
    c.FillTriangle({18, 8}, {46, 8}, {58, 24}, Color::White());
    for (int i = 0; i < kIcon; ++i) c.Set(i, 25, Color(1, 1, 1, 0));
    return c;
}

// The map editor: a pencil drawn across the button, its point down to the left.
Canvas EditorIcon() {
    Canvas c(kIcon, kIcon);
    c.Line({22, 42}, {50, 14}, 13.0f, Color::White());
    c.FillTriangle({6, 58}, {12, 34}, {30, 52}, Color::White());
    return c;
}

// A padlock: shackle over a body with a keyhole.
Canvas Lock() {
    Canvas c(kIcon, kIcon);
    for (int step = 0; step <= 32; ++step) {
        const float a0 = 3.14159265f + static_cast<float>(step) * 3.14159265f / 32.0f;
        const float a1 = 3.14159265f + static_cast<float>(step + 1) * 3.14159265f / 32.0f;
        c.Line({32 + std::cos(a0) * 13.0f, 28 + std::sin(a0) * 13.0f}, {32 + std::cos(a1) * 13.0f, 28 + std::sin(a1) * 13.0f}, 6.0f,
               kSteelLight);
    }
    c.Line({19, 28}, {19, 32}, 6.0f, kSteelLight);
    c.Line({45, 28}, {45, 32}, 6.0f, kSteelLight);
    c.FillRoundedRect(12, 30, 40, 28, 5, kLamp);
    c.FillCircle(32, 41, 4.5f, kOutline);
    c.FillRect(30, 42, 4, 9, kOutline);
    c.Stylize(kOutline, 0.3f, 0.25f);
    return c;
}

// A ring with a gap that a spinner turns while something loads.
Canvas Spinner() {
    Canvas c(kIcon, kIcon);
    for (int step = 0; step < 48; ++step) {
        const float a0 = static_cast<float>(step) * 6.2831853f / 64.0f, a1 = static_cast<float>(step + 1) * 6.2831853f / 64.0f;
        const float fade = 0.25f + 0.75f * static_cast<float>(step) / 48.0f;
        c.Line({32 + std::cos(a0) * 24.0f, 32 + std::sin(a0) * 24.0f}, {32 + std::cos(a1) * 24.0f, 32 + std::sin(a1) * 24.0f}, 7.0f,
               Color(1, 1, 1, fade));
    }
    return c;
}

// Yellow and black warning stripes, to be tiled along an edge.
Canvas Stripes() {
    Canvas c(64, 16);
    c.HazardStripes(0, 0, 64, 16, 8);
    return c;
}

}  // namespace

void InterfaceArt::Paint(TextureAtlas& atlas) {
    atlas.Add("ui/focus", Focus());
    atlas.Add("ui/icon/pause", PauseIcon());
    atlas.Add("ui/icon/play", PlayIcon());
    atlas.Add("ui/icon/home", HomeIcon());
    atlas.Add("ui/icon/skip", SkipIcon());
    atlas.Add("ui/icon/settings", SettingsIcon());
    atlas.Add("ui/icon/info", InfoIcon());
    atlas.Add("ui/icon/exit", ExitIcon());
    atlas.Add("ui/icon/levels", LevelsIcon());
    atlas.Add("ui/icon/endless", EndlessIcon());
    atlas.Add("ui/icon/character", CharacterIcon());
    atlas.Add("ui/icon/relics", RelicsIcon());
    atlas.Add("ui/icon/editor", EditorIcon());
    atlas.Add("ui/lock", Lock());
    atlas.Add("ui/spinner", Spinner());
    atlas.Add("ui/stripes", Stripes());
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
