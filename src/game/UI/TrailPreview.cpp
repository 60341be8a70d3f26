/*
 * Draws a moving trail from two lists of layers, filled through AddRibbon and AddPuffs and emptied
 * by Clear. DrawUI takes the time once and hands it to each layer, so all of them move in step;
 * ribbons come first and puffs over them. Nothing is stored between frames but the layers and the
 * atlas region found for each puff sprite: positions are worked out anew from the time.
 */
#include "game/UI/TrailPreview.h"

#include <cmath>

#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Render/TextureAtlas.h"
#include "engine/UI/UIDrawContext.h"

namespace {
// Ripples across a ribbon and how fast they travel (radians per second); how fast puffs drift back
// (trail lengths per second).
constexpr float kRippleWaves = 1.5f;
constexpr float kRippleSpeed = 6.0f;
constexpr float kPuffDrift = 0.35f;
constexpr float kTwoPi = 6.2831853f;

// Blends a into b by t (0 gives a, 1 gives b), then scales only the alpha, so the element's own
// fade leaves the hue alone.
gv::Color Mix(gv::Color a, gv::Color b, float t, float alpha) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, (a.a + (b.a - a.a) * t) * alpha};
}
}  // namespace

void TrailPreview::Reflect(gv::Reflector& r) {
    Graphic::Reflect(r);
    r.Field("unitsPerHeight", m_unitsPerHeight);
    r.Field("rippleHeight", m_rippleHeight);
}

void TrailPreview::Clear() {
    m_ribbons.clear();
    m_puffs.clear();
}

void TrailPreview::DrawUI(gv::UIDrawContext& context, const gv::RectTransform& rect) {
    const gv::UIRect& screen = rect.screenRect();
    // The check on m_unitsPerHeight matters because Pixels divides by it.
    if (!shown() || screen.width <= 0.0f || screen.height <= 0.0f || m_unitsPerHeight <= 0.0f) return;
    const auto phase = static_cast<float>(gv::Time::UnscaledTime());
    context.BeginItem(context.resources().atlasTexture);
    for (const Ribbon& ribbon : m_ribbons) DrawRibbon(context, screen, ribbon, phase);
    for (Puffs& puffs : m_puffs) DrawPuffs(context, screen, puffs, phase);
    context.EndItem();
}

void TrailPreview::DrawRibbon(gv::UIDrawContext& context, const gv::UIRect& screen, const Ribbon& ribbon,
                              float phase) const {
    const float segment = screen.width / static_cast<float>(kSegments);
    const float middle = screen.y + screen.height * 0.5f - Pixels(screen, ribbon.height);
    for (int k = 0; k < kSegments; ++k) {
        // t = 0 at the character (right end), 1 where the trail has faded (left end).
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(kSegments);
        // Pixels scales by the element's height: with 2 units per height and 100 pixels, a width
        // of 0.5 units becomes 25 pixels.
        const float width = Pixels(screen, ribbon.startWidth + (ribbon.endWidth - ribbon.startWidth) * t);
        // The last factor t holds the ribbon still at the character and lets it swing more toward
        // the faded end: at a ripple height of 0.08 and 100 pixels, at most 4 pixels at t = 0.5.
        const float ripple = std::sin(t * kRippleWaves * kTwoPi + phase * kRippleSpeed) * m_rippleHeight * screen.height * t;
        const float x = screen.x + screen.width - segment * static_cast<float>(k + 1);
        // The extra half pixel overlaps the neighbouring segment, so no seam shows between them.
        context.AddSolidQuad({x, middle + ripple - width * 0.5f, segment + 0.5f, width},
                             Mix(ribbon.start, ribbon.end, t, color.a * context.alpha()));
    }
}

void TrailPreview::DrawPuffs(gv::UIDrawContext& context, const gv::UIRect& screen, Puffs& puffs, float phase) const {
    const gv::TextureAtlas* atlas = context.resources().atlas;
    if (!atlas) return;
    // The region is cached in the layer, which is why puffs are passed non-const. A sprite that is
    // not found stays negative, draws nothing and is looked up again at the next drawing.
    if (puffs.region < 0) puffs.region = atlas->Find(puffs.sprite);
    if (puffs.region < 0) return;
    const gv::SpriteRegion& sprite = atlas->region(puffs.region);
    const float middle = screen.y + screen.height * 0.5f - Pixels(screen, puffs.height);
    // Puffs are spaced a ninth of the trail apart. Puff 3 stands at 3/9 + 0.35 = 0.68 after one
    // second and at 1.03, wrapped to 0.03, after two; a full trip takes about 2.9 seconds.
    for (int k = 0; k < kPuffs; ++k) {
        // Each puff leaves the character and drifts back, growing and fading, then starts again.
        const float t = std::fmod(static_cast<float>(k) / static_cast<float>(kPuffs) + phase * kPuffDrift, 1.0f);
        const float size = Pixels(screen, puffs.startSize + (puffs.endSize - puffs.startSize) * t);
        // The sine of the puff's number scatters the puffs above and below the middle; each keeps
        // its side for the whole trip and strays by at most 12% of the height.
        const float lift = std::sin(static_cast<float>(k) * 2.4f) * screen.height * 0.12f * t;
        const float x = screen.x + screen.width * (1.0f - t);
        context.AddSpriteQuad(sprite, {x - size * 0.5f, middle - lift - size * 0.5f, size, size},
                              Mix(puffs.start, puffs.end, t, color.a * context.alpha()));
    }
}
