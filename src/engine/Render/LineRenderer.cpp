/*
 * Draws a line through points as a strip of quads, one for each pair of neighbouring points. Draw
 * looks up the sprite names in the atlas, skips a line outside the view, then has AddStrip lay the
 * line itself and, with glow, a second, wider additive strip. A cached sprite index of -2 means
 * "not looked up yet"; other negative values mean there is nothing to draw.
 */
#include "engine/Render/LineRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

LineRenderer::LineRenderer() { SetSortingLayer("Effects"); }

void LineRenderer::Reflect(Reflector& r) {
    // Reading may bring another sprite name, so the cached index is dropped and Draw looks it up
    // again.
    if (r.IsReading()) m_whiteSprite = -2;
    r.Field("positions", m_points);
    r.Field("useWorldSpace", m_useWorldSpace);
    r.Field("startWidth", m_startWidth);
    r.Field("endWidth", m_endWidth);
    r.Field("startColor", m_startColor);
    r.Field("endColor", m_endColor);
    r.Field("glow", m_glow);
    r.ArtField("sprite", m_sprite);
    ReflectPlace(r);
}

// Writing past the end grows the line: index 3 on a one-point line makes four points, with 1 and 2
// left at their default value.
void LineRenderer::SetPosition(size_t index, Vec2 point) {
    if (index >= m_points.size()) m_points.resize(index + 1);
    m_points[index] = point;
}

Vec2 LineRenderer::WorldPoint(size_t index) const {
    if (m_useWorldSpace) return m_points[index];
    const Vec3 p = transform().TransformPoint({m_points[index].x, m_points[index].y, 0});
    return {p.x, p.y};
}

// Needs at least two points, which Draw checks: with none, the unsigned segment count would wrap
// around.
void LineRenderer::AddStrip(RenderContext& context, int spriteIndex, SDL_BlendMode blend, DrawList::Place place,
                            float widthFactor, float alphaFactor) {
    const size_t segments = m_points.size() - 1;
    float u0, v0, u1, v1;
    context.atlas->UV(context.atlas->region(spriteIndex).pixels, u0, v0, u1, v1);
    // Across the strip the texture runs top to bottom; along it, its middle column is used.
    const float u = (u0 + u1) * 0.5f;
    SDL_Vertex* quads = context.drawList->AddQuads(place, context.atlasTexture, blend, static_cast<int>(segments));
    const float last = static_cast<float>(segments);
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = WorldPoint(i), b = WorldPoint(i + 1);
        const Vec2 along = (b - a).Normalized();
        const Vec2 normal{-along.y, along.x};
        // Progress counts points, not length: with three points the middle one is at 0.5 however
        // uneven the segments are.
        const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
        // Half the width, as the corners lie to both sides of the point: widths 0.2 to 0.1 give
        // 0.075 halfway, or 0.3 with a width factor of 4.
        const float wa = (m_startWidth + (m_endWidth - m_startWidth) * ta) * widthFactor * 0.5f;
        const float wb = (m_startWidth + (m_endWidth - m_startWidth) * tb) * widthFactor * 0.5f;
        Color ca = Color::Lerp(m_startColor, m_endColor, ta), cb = Color::Lerp(m_startColor, m_endColor, tb);
        ca.a *= alphaFactor;
        cb.a *= alphaFactor;
        const Vec2 world[4] = {a + normal * wa, b + normal * wb, b - normal * wb, a - normal * wa};
        const SDL_Color colors[4] = {ToSDLColor(ca), ToSDLColor(cb), ToSDLColor(cb), ToSDLColor(ca)};
        const float vs[4] = {v0, v0, v1, v1};
        SDL_Vertex* quad = quads + i * 4;
        for (int k = 0; k < 4; ++k) {
            const Vec2 s = context.view.WorldToScreen(world[k]);
            quad[k].position = {s.x, s.y};
            quad[k].color = colors[k];
            quad[k].tex_coord = {u, vs[k]};
        }
    }
}

void LineRenderer::Draw(RenderContext& context) {
    if (!context.atlas || m_points.size() < 2) return;
    if (m_beamSprite == -2) m_beamSprite = context.atlas->Find("fx/beam");
    if (m_whiteSprite == -2) m_whiteSprite = context.atlas->Find(m_sprite);
    // Starts inside out, so the first point sets both corners.
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Vec2 p = WorldPoint(i);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    if (!context.Overlaps(min, max)) return;
    if (m_whiteSprite >= 0) AddStrip(context, m_whiteSprite, SDL_BLENDMODE_BLEND, place(), 1.0f, 1.0f);
    if (m_glow > 0.0f && m_beamSprite >= 0) {
        DrawList::Place glowPlace = place();
        // Changes a copy of the place, sorting the glow just after its line.
        glowPlace.order += 1;
        AddStrip(context, m_beamSprite, SDL_BLENDMODE_ADD, glowPlace, kGlowWidthFactor, m_glow);
    }
}

}  // namespace gv
