#include "game/Art/ControlsArt.h"

#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {

constexpr float kCenter = ControlsArt::kPixels * 0.5f;
constexpr float kRingRadius = ControlsArt::kPixels * 0.46f;
constexpr float kRingThickness = 5.0f;
// The disc inside the ring is faint, so the level stays readable under a resting thumb.
constexpr Color kDisc{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kRing{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kIcon = Color::White();
constexpr Color kShadow{0.04f, 0.05f, 0.07f, 0.6f};

Canvas Ring() {
    Canvas c(ControlsArt::kPixels, ControlsArt::kPixels);
    c.FillCircle(kCenter, kCenter, kRingRadius, kRing);
    // The inside of the ring is replaced, not blended over, by the faint disc.
    for (int y = 0; y < ControlsArt::kPixels; ++y) {
        for (int x = 0; x < ControlsArt::kPixels; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kCenter;
            const float dy = static_cast<float>(y) + 0.5f - kCenter;
            const float r = kRingRadius - kRingThickness;
            if (dx * dx + dy * dy < r * r) c.Set(x, y, kDisc);
        }
    }
    return c;
}

// A triangle with a soft shadow below it, pointing along (dx, dy).
void Arrow(Canvas& c, Vec2 tip, Vec2 baseA, Vec2 baseB) {
    const Vec2 drop{1.5f, 2.5f};
    c.FillTriangle(tip + drop, baseA + drop, baseB + drop, kShadow);
    c.FillTriangle(tip, baseA, baseB, kIcon);
}

Canvas Left() {
    Canvas c = Ring();
    Arrow(c, {26, kCenter}, {62, 26}, {62, 70});
    return c;
}

Canvas Right() {
    Canvas c = Ring();
    Arrow(c, {70, kCenter}, {34, 26}, {34, 70});
    return c;
}

// Two stacked chevrons: up, and up again.
Canvas Jump() {
    Canvas c = Ring();
    for (float y : {24.0f, 44.0f}) {
        c.Line({28, y + 18}, {kCenter, y}, 7.0f, kIcon);
        c.Line({kCenter, y}, {68, y + 18}, 7.0f, kIcon);
    }
    return c;
}

// An open hand: palm and four fingers with the thumb aside.
Canvas Hands() {
    Canvas c = Ring();
    c.FillRoundedRect(32, 44, 32, 26, 8, kIcon);
    for (int i = 0; i < 4; ++i) c.FillRoundedRect(32 + i * 8, 24, 7, 26, 3, kIcon);
    c.Line({34, 56}, {24, 44}, 7.0f, kIcon);
    return c;
}

// A spark: the item in the hand goes off.
Canvas Use() {
    Canvas c = Ring();
    c.FillTriangle({54, 18}, {30, 52}, {50, 52}, kIcon);
    c.FillTriangle({42, 78}, {66, 44}, {46, 44}, kIcon);
    return c;
}

}  // namespace

void ControlsArt::Paint(TextureAtlas& atlas) {
    atlas.Add("ui/control/left", Left());
    atlas.Add("ui/control/right", Right());
    atlas.Add("ui/control/jump", Jump());
    atlas.Add("ui/control/hands", Hands());
    atlas.Add("ui/control/use", Use());
}

}  // namespace gv
