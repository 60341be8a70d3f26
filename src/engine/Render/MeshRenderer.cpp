/*
 * Draws a triangle mesh given in the object's local space. Vertices, colours and uvs are parallel
 * lists, and indices pick vertices in threes. Draw checks the lists, finds the sprite, skips a
 * mesh outside the view, then writes screen positions into space reserved in the draw list.
 */
#include "engine/Render/MeshRenderer.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

void MeshRenderer::Reflect(Reflector& r) {
    r.Field("vertices", m_vertices);
    r.Field("indices", m_indices);
    r.Field("colors", m_colors);
    r.Field("uvs", m_uvs);
    r.ArtField("sprite", m_sprite);
    r.Field("additive", m_additive);
    ReflectPlace(r);
    if (r.IsReading()) m_region = -2;
}

// Takes the lists as they are; a mismatch shows up in valid(), and Draw then draws nothing.
void MeshRenderer::SetMesh(std::vector<Vec2> vertices, std::vector<int> indices, std::vector<Color> colors,
                           std::vector<Vec2> uvs) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_colors = std::move(colors);
    m_uvs = std::move(uvs);
}

// Runs on each Draw, since vertices() lets callers resize the list at will. With 4 vertices,
// indices 0 1 2 0 2 3 pass, while an index of 4 or a list of three colours fails.
bool MeshRenderer::valid() const {
    if (m_indices.empty() || m_indices.size() % 3 != 0) return false;
    if (!m_colors.empty() && m_colors.size() != m_vertices.size()) return false;
    if (!m_uvs.empty() && m_uvs.size() != m_vertices.size()) return false;
    const int count = static_cast<int>(m_vertices.size());
    return std::all_of(m_indices.begin(), m_indices.end(), [count](int i) { return i >= 0 && i < count; });
}

void MeshRenderer::Draw(RenderContext& context) {
    if (!context.atlas || !valid()) return;
    if (m_region == -2) m_region = context.atlas->Find(m_sprite);
    if (m_region < 0) return;
    float u0, v0, u1, v1;
    context.atlas->UV(context.atlas->region(m_region).pixels, u0, v0, u1, v1);
    const Transform& t = transform();
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const Vec2& local : m_vertices) {
        const Vec3 w = t.TransformPoint({local.x, local.y, 0});
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    if (!context.Overlaps(min, max)) return;
    // Vertices and indices are reserved to their exact counts, so triangles can share corners.
    auto reservation = context.drawList->Add(place(), context.atlasTexture,
                                             m_additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
                                             static_cast<int>(m_vertices.size()), static_cast<int>(m_indices.size()));
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        // Transformed again rather than kept from the bounds pass, which spares a temporary list.
        const Vec3 w = t.TransformPoint({m_vertices[i].x, m_vertices[i].y, 0});
        const Vec2 s = context.view.WorldToScreen({w.x, w.y});
        const Vec2 uv = m_uvs.empty() ? Vec2{0.5f, 0.5f} : m_uvs[i];
        SDL_Vertex& v = reservation.vertices[i];
        v.position = {s.x, s.y};
        v.color = ToSDLColor(m_colors.empty() ? Color::White() : m_colors[i]);
        // uv y runs up the sprite; the atlas runs down.
        v.tex_coord = {u0 + (u1 - u0) * uv.x, v1 - (v1 - v0) * uv.y};
    }
    // Copied unchanged: the indices count from this mesh's own first vertex.
    std::copy(m_indices.begin(), m_indices.end(), reservation.indices);
}

}  // namespace gv
