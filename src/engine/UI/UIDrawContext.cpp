/*
 * Collects the quads of interface elements into items of one texture each and adds them to a draw
 * list with an order number that respects overlap. BeginCanvas starts a canvas, BeginElement takes
 * over an element's alpha and clip, and quads are then added between BeginItem and EndItem.
 * EndItem passes the finished item to Place, which picks its depth from the items placed earlier
 * on the same canvas. AddGeometry goes to Place directly and needs no open item.
 */
#include "engine/UI/UIDrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Assert.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {
// The plain-colour sprite of the art atlas; its middle is sampled so filtering never reaches an edge.
constexpr const char* kSolidSprite = "fx/white";
}  // namespace

// Keeps a pointer to the list, which must outlive the drawing of this canvas. Clearing items and
// slots makes depths start again from 0.
void UIDrawContext::BeginCanvas(DrawList& list, int layer, float canvasScale, const Resources& resources) {
    m_list = &list;
    m_layer = layer;
    m_canvasScale = canvasScale;
    m_resources = resources;
    m_items.clear();
    m_slots.clear();
    m_alpha = 1.0f;
    m_clipped = false;
    m_solidRegion = resources.atlas ? resources.atlas->Find(kSolidSprite) : -1;
}

// Must run before an element's quads are added; otherwise they get the alpha and clip of the
// element before it.
void UIDrawContext::BeginElement(const RectTransform& rect) {
    m_alpha = rect.inherited().alpha;
    m_clipped = rect.inherited().clipped;
    m_clip = rect.inherited().clipScreenRect;
}

// Numbers textures in the order the canvas first uses them. The result stays below kTextureSlots,
// which the order number in Place depends on.
int UIDrawContext::SlotOf(SDL_Texture* texture) {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i] == texture) return static_cast<int>(i);
    }
    if (m_slots.size() < kTextureSlots) {
        m_slots.push_back(texture);
        return static_cast<int>(m_slots.size()) - 1;
    }
    return kTextureSlots - 1;
}

// Finds the lowest depth that still covers every earlier item it overlaps: one with the same slot
// may share its depth, another needs one more. A panel in slot 0 gets depth 0, text over it in
// slot 1 gets 1, and a second slot 0 panel over both gets 2. Items that touch nothing stay at 0,
// so equal textures can line up. Each call scans all the items so far.
int UIDrawContext::DepthFor(const UIRect& bounds, int slot) const {
    int depth = 0;
    for (const Placed& earlier : m_items) {
        if (!earlier.bounds.Overlaps(bounds)) continue;
        depth = std::max(depth, earlier.depth + (earlier.slot == slot ? 0 : 1));
    }
    return depth;
}

void UIDrawContext::Place(SDL_Texture* texture, const UIRect& bounds, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount) {
    if (!m_list || vertexCount == 0 || indexCount == 0) return;
    const int slot = SlotOf(texture);
    const int depth = DepthFor(bounds, slot);
    m_items.push_back({bounds, slot, depth});
    // Since slot is less than kTextureSlots, a greater depth gives a greater number whatever the
    // slot.
    const DrawList::Place place{m_layer, depth * kTextureSlots + slot};
    DrawList::Reservation r = m_list->Add(place, texture, SDL_BLENDMODE_BLEND, vertexCount, indexCount);
    std::copy(vertices, vertices + vertexCount, r.vertices);
    // Copied unchanged, so indices count from the item's own first vertex.
    std::copy(indices, indices + indexCount, r.indices);
}

void UIDrawContext::BeginItem(SDL_Texture* texture) {
    GV_ASSERT(!m_inItem, "an item began inside another, whose quads would be lost");
    m_itemTexture = texture;
    m_inItem = true;
    m_hasBounds = false;
    m_vertices.clear();
    m_indices.clear();
}

void UIDrawContext::GrowBounds(float x0, float y0, float x1, float y1) {
    if (!m_hasBounds) {
        m_minX = x0, m_minY = y0, m_maxX = x1, m_maxY = y1;
        m_hasBounds = true;
        return;
    }
    m_minX = std::min(m_minX, x0), m_minY = std::min(m_minY, y0);
    m_maxX = std::max(m_maxX, x1), m_maxY = std::max(m_maxY, y1);
}

void UIDrawContext::AddQuad(const UIRect& screen, float u0, float v0, float u1, float v1, Color color) {
    // Quads outside an item are dropped, and an empty size would divide by zero in the texture cut
    // below.
    if (!m_inItem || screen.width <= 0.0f || screen.height <= 0.0f) return;
    UIRect shown = screen;
    if (m_clipped) {
        shown = screen.Intersect(m_clip);
        if (shown.width <= 0.0f || shown.height <= 0.0f) return;
        // The texture is cut where the quad is.
        const float du = (u1 - u0) / screen.width, dv = (v1 - v0) / screen.height;
        // With u from 0 to 1 over a quad from 0 to 100 and a clip from 25 to 75, u becomes 0.25 to
        // 0.75. The new start waits in nu0 and nv0 because the end is still worked out from the
        // old one.
        const float nu0 = u0 + (shown.x - screen.x) * du, nv0 = v0 + (shown.y - screen.y) * dv;
        u1 = u0 + (shown.x + shown.width - screen.x) * du;
        v1 = v0 + (shown.y + shown.height - screen.y) * dv;
        u0 = nu0;
        v0 = nv0;
    }
    color.a *= m_alpha;
    if (color.a <= 0.0f) return;
    const SDL_Color c = ToSDLColor(color);
    // On whole pixels: neighbouring quads (the nine parts of a panel) then share their edges exactly,
    // with neither a gap nor a doubled seam between them.
    const float x0 = std::round(shown.x), y0 = std::round(shown.y);
    // The far edge is rounded itself rather than the width: a quad ending at 30.6 and its
    // neighbour starting there both land on 31. A sliver from 10.1 to 10.4 rounds to nothing and
    // is dropped.
    const float x1 = std::round(shown.x + shown.width), y1 = std::round(shown.y + shown.height);
    if (x1 <= x0 || y1 <= y0) return;
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({{x0, y0}, c, {u0, v0}});
    m_vertices.push_back({{x1, y0}, c, {u1, v0}});
    m_vertices.push_back({{x1, y1}, c, {u1, v1}});
    m_vertices.push_back({{x0, y1}, c, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
    GrowBounds(x0, y0, x1, y1);
}

void UIDrawContext::EndItem() {
    if (!GV_VERIFY(m_inItem, "an item ended that never began")) return;
    m_inItem = false;
    // No bounds means that every quad was dropped or none was added, so the item takes no place in
    // the order.
    if (!m_hasBounds) return;
    Place(m_itemTexture, {m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY}, m_vertices.data(),
          static_cast<int>(m_vertices.size()), m_indices.data(), static_cast<int>(m_indices.size()));
}

// s and t are shares of the region: with u from 0.2 to 0.4, an s0 of 0.5 samples from 0.3.
void UIDrawContext::AddSpriteQuad(const SpriteRegion& region, const UIRect& screen, Color color, float s0, float t0,
                                  float s1, float t1) {
    const TextureAtlas* atlas = m_resources.atlas;
    if (!atlas) return;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    atlas->UV(region.pixels, u0, v0, u1, v1);
    AddQuad(screen, u0 + (u1 - u0) * s0, v0 + (v1 - v0) * t0, u0 + (u1 - u0) * s1, v0 + (v1 - v0) * t1, color);
}

// The open item must use the atlas texture, since the coordinates point into the atlas. All four
// corners sample one point.
void UIDrawContext::AddSolidQuad(const UIRect& screen, Color color) {
    if (m_solidRegion < 0) return;
    AddSpriteQuad(m_resources.atlas->region(m_solidRegion), screen, color, 0.5f, 0.5f, 0.5f, 0.5f);
}

// Takes vertices in screen pixels with their final colours; the element's alpha and clip are
// applied in AddQuad, not here.
void UIDrawContext::AddGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    if (vertexCount <= 0) return;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x), y0 = std::min(y0, vertices[i].position.y);
        x1 = std::max(x1, vertices[i].position.x), y1 = std::max(y1, vertices[i].position.y);
    }
    Place(texture, {x0, y0, x1 - x0, y1 - y0}, vertices, vertexCount, indices, indexCount);
}

}  // namespace gv
