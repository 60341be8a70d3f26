/*
 * Samples the object's position into a ring and turns that ring into a strip of quads. Advance
 * ages, drops and adds samples; Draw only reads them, putting the object's live position in front
 * so that the strip stays attached between samples. Awake fixes the ring's size, so a later change
 * of m_maxPoints has no effect until it runs again.
 */
#include "engine/Render/TrailRenderer.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

TrailRenderer::TrailRenderer() { SetSortingLayer("Effects"); }

void TrailRenderer::Reflect(Reflector& r) {
    r.Field("time", m_timeSeconds);
    r.Field("minVertexDistance", m_minVertexDistance);
    r.Field("maxPoints", m_maxPoints);
    r.Field("startWidth", m_startWidth);
    r.Field("endWidth", m_endWidth);
    r.Field("startColor", m_startColor);
    r.Field("endColor", m_endColor);
    r.Field("additive", m_additive);
    ReflectPlace(r);
    if (r.IsReading()) m_maxPoints = std::clamp(m_maxPoints, 2, kMaxPointsLimit);
}

void TrailRenderer::Awake() {
    m_capacity = std::clamp(m_maxPoints, 2, kMaxPointsLimit);
    m_points.assign(static_cast<size_t>(m_capacity), Sample{});
    m_count = 0;
}

void TrailRenderer::Update() { Advance(Time::DeltaTime()); }

void TrailRenderer::Advance(float seconds) {
    // Zero means the ring has not been made yet; the modulo by m_capacity in Slot and below needs
    // it to be positive.
    if (m_capacity == 0) Awake();
    // Ages rise from newest to oldest, so the expired samples sit together at the tail and the
    // loop below can stop at the first young one.
    for (int i = 0; i < m_count; ++i) m_points[static_cast<size_t>(Slot(i))].ageSeconds += seconds;
    while (m_count > 0 && m_points[static_cast<size_t>(Slot(m_count - 1))].ageSeconds > m_timeSeconds) --m_count;
    const Vec3 here3 = transform().position();
    const Vec2 here{here3.x, here3.y};
    // An object at rest adds nothing while its old samples still run out. Once none are left the
    // distance is not tested and a sample is taken at once.
    if (m_count > 0 && (here - Point(0)).Length() < m_minVertexDistance) return;
    // With 48 slots and the head at 47 the next slot is 0; in a full ring that slot holds the
    // oldest sample, which is overwritten.
    m_head = (m_head + 1) % m_capacity;
    m_points[static_cast<size_t>(m_head)] = {here, 0.0f};
    m_count = std::min(m_count + 1, m_capacity);
}

void TrailRenderer::Draw(RenderContext& context) {
    if (!context.atlas || m_count < 1 || m_timeSeconds <= 0.0f) return;
    if (m_whiteSprite == -2) m_whiteSprite = context.atlas->Find("fx/white");
    if (m_whiteSprite < 0) return;
    const Vec3 here3 = transform().position();
    const Vec2 here{here3.x, here3.y};
    // The strip runs from the object through its kept places, newest first.
    auto vertex = [&](int i) { return i == 0 ? here : Point(i - 1); };
    auto age = [&](int i) { return i == 0 ? 0.0f : m_points[static_cast<size_t>(Slot(i - 1))].ageSeconds / m_timeSeconds; };
    const int vertices = m_count + 1;
    Vec2 min = here, max = here;
    for (int i = 1; i < vertices; ++i) {
        const Vec2 p = vertex(i);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    if (!context.Overlaps(min, max)) return;
    float u0, v0, u1, v1;
    context.atlas->UV(context.atlas->region(m_whiteSprite).pixels, u0, v0, u1, v1);
    // One column in the middle of the sprite serves the whole length; only v changes, across the
    // ribbon's width.
    const float u = (u0 + u1) * 0.5f;
    SDL_Vertex* quads = context.drawList->AddQuads(place(), context.atlasTexture,
                                                   m_additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, vertices - 1);
    for (int i = 0; i + 1 < vertices; ++i) {
        const Vec2 a = vertex(i), b = vertex(i + 1);
        const Vec2 delta = b - a;
        const float length = delta.Length();
        // The object may stand exactly on its newest sample; a fixed direction then avoids a
        // division by zero.
        const Vec2 along = length > 1e-6f ? delta * (1.0f / length) : Vec2{1.0f, 0.0f};
        const Vec2 normal{-along.y, along.x};
        // SetTime can shorten the time after the last Advance, so an age may exceed 1 here.
        const float ta = std::min(1.0f, age(i)), tb = std::min(1.0f, age(i + 1));
        // Half the width, for each side of the centre line: from 0.3 to 0 at half age gives 0.075.
        const float wa = (m_startWidth + (m_endWidth - m_startWidth) * ta) * 0.5f;
        const float wb = (m_startWidth + (m_endWidth - m_startWidth) * tb) * 0.5f;
        const SDL_Color ca = ToSDLColor(Color::Lerp(m_startColor, m_endColor, ta));
        const SDL_Color cb = ToSDLColor(Color::Lerp(m_startColor, m_endColor, tb));
        const Vec2 world[4] = {a + normal * wa, b + normal * wb, b - normal * wb, a - normal * wa};
        const SDL_Color colors[4] = {ca, cb, cb, ca};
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

}  // namespace gv
