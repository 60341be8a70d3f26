/*
 * Turns a sprite name, a size, a pivot and the object's transform into one textured quad in the
 * frame's draw list. Draw resolves the name to an atlas index once and keeps it until SetSprite or
 * a reading Reflect resets it. It then builds the world corners, drops the quad when it lies out
 * of view, and lets WriteQuad fill the vertices. WriteQuad and ToSDLColor keep no state, so other
 * drawables call them too.
 */
#include "engine/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

SDL_Color ToSDLColor(Color c) {
    // Clamping comes before the cast, so a tint above 1 stays at 255 instead of wrapping; 0.5
    // gives 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void WriteQuad(SDL_Vertex* quad, const ViewTransform& view, const Vec2 corners[4], float u0, float v0, float u1,
               float v1, SDL_Color color, bool flipX, bool flipY) {
    // Swapping texture coordinates mirrors the picture inside the same quad, so a flip moves no
    // corner even when the pivot is off centre.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Screen order of the quad: top-left, top-right, bottom-right, bottom-left; corners[] runs
    // bottom-left, bottom-right, top-right, top-left.
    const Vec2 world[4] = {corners[3], corners[2], corners[1], corners[0]};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        const Vec2 s = view.WorldToScreen(world[i]);
        quad[i].position = {s.x, s.y};
        quad[i].color = color;
        quad[i].tex_coord = {us[i], vs[i]};
    }
}

void SpriteRenderer::Reflect(Reflector& r) {
    r.ArtField("sprite", m_sprite);
    r.Field("color", m_color);
    r.Field("flipX", m_flipX);
    r.Field("flipY", m_flipY);
    r.Field("size", m_size);
    r.Field("pivot", m_pivot);
    r.Field("additive", m_additive);
    ReflectPlace(r);
    // After reading, the component's own pivot counts as set and the atlas' pivot is no longer
    // used.
    if (r.IsReading()) {
        m_region = kUnresolved;
        m_hasPivot = true;
    }
}

void SpriteRenderer::CopyShapeFrom(const SpriteRenderer& other) {
    SetSprite(other.m_sprite);
    m_flipX = other.m_flipX;
    m_flipY = other.m_flipY;
    m_size = other.m_size;
    m_pivot = other.m_pivot;
    m_hasPivot = other.m_hasPivot;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!context.atlas) return;
    // A failed lookup stores -1, which differs from kUnresolved, so an unknown name is not
    // searched for again each frame.
    if (m_region == kUnresolved) m_region = context.atlas->Find(m_sprite);
    if (m_region < 0) return;
    const SpriteRegion& region = context.atlas->region(m_region);
    const Vec2 size = (m_size.x > 0.0f && m_size.y > 0.0f) ? m_size : region.sizeUnits;
    const Vec2 pivot = m_hasPivot ? m_pivot : region.pivot;

    const Transform& t = transform();
    const Vec3 position = t.position();
    const Vec3 scale = t.lossyScale();
    const float radians = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Corners relative to the pivot: a 2 by 1 sprite held at 0.5, 0.5 runs from (-1, -0.5) to (1,
    // 0.5).
    const Vec2 local[4] = {{-pivot.x * size.x, -pivot.y * size.y},
                           {(1 - pivot.x) * size.x, -pivot.y * size.y},
                           {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y},
                           {-pivot.x * size.x, (1 - pivot.y) * size.y}};
    Vec2 corners[4];
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (int i = 0; i < 4; ++i) {
        // Scale goes before the turn, so it stretches along the sprite's own axes.
        const Vec2 scaled{local[i].x * scale.x, local[i].y * scale.y};
        corners[i] = {position.x + scaled.x * c - scaled.y * s, position.y + scaled.x * s + scaled.y * c};
        min = {std::min(min.x, corners[i].x), std::min(min.y, corners[i].y)};
        max = {std::max(max.x, corners[i].x), std::max(max.y, corners[i].y)};
    }
    if (!context.Overlaps(min, max)) return;
    float u0, v0, u1, v1;
    context.atlas->UV(region.pixels, u0, v0, u1, v1);
    SDL_Vertex* quad = context.drawList->AddQuads(place(), context.atlasTexture,
                                                  m_additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, 1);
    WriteQuad(quad, context.view, corners, u0, v0, u1, v1, ToSDLColor(m_color), m_flipX, m_flipY);
}

}  // namespace gv
