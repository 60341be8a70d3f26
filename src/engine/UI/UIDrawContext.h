#pragma once
// Collects one frame of interface geometry in screen pixels and hands it to the frame's draw list in
// an order that keeps the picture right with few draw calls.
//
// Elements arrive back to front. Each piece of geometry (an item) gets a depth: one above every
// earlier item it overlaps that uses another texture, level with those of the same texture. Items
// are then drawn by depth and texture, so a screen of buttons with labels takes two calls (all the
// panels from the art atlas, then all the letters) instead of two per button, and nothing that
// overlaps ever changes places.

#include <SDL.h>

#include <vector>

#include "engine/Math/Color.h"
#include "engine/Render/DrawList.h"
#include "engine/UI/RectTransform.h"

namespace gv {

class TextureAtlas;
class GlyphAtlas;
struct SpriteRegion;

class UIDrawContext {
public:
    // Textures beyond this many in one canvas share the last slot (and so lose batching, not order).
    static constexpr int kTextureSlots = 64;

    struct Resources {
        SDL_Renderer* renderer = nullptr;
        const TextureAtlas* atlas = nullptr;
        SDL_Texture* atlasTexture = nullptr;
        GlyphAtlas* glyphs = nullptr;
        SDL_Texture* glyphTexture = nullptr;
    };

    // Starts a canvas drawn at `layer` of the draw list (later canvases on higher layers).
    void BeginCanvas(DrawList& list, int layer, float canvasScale, const Resources& resources);
    // Takes the element's alpha and mask for what follows.
    void BeginElement(const RectTransform& rect);

    const Resources& resources() const { return m_resources; }
    // Screen pixels per canvas unit (an element adds its inherited scale).
    float canvasScale() const { return m_canvasScale; }
    float alpha() const { return m_alpha; }

    // One item: quads of one texture, clipped to the element's mask. Quads given between BeginItem
    // and EndItem are placed together.
    void BeginItem(SDL_Texture* texture);
    // An axis-aligned quad with texture coordinates u0,v0 (top left) to u1,v1 (bottom right).
    void AddQuad(const UIRect& screen, float u0, float v0, float u1, float v1, Color color);
    void EndItem();

    // Shortcuts for one quad of the art atlas: a sprite's region (or part of it, 0..1 within the
    // region), or a plain colour.
    void AddSpriteQuad(const SpriteRegion& region, const UIRect& screen, Color color, float s0 = 0.0f,
                       float t0 = 0.0f, float s1 = 1.0f, float t1 = 1.0f);
    void AddSolidQuad(const UIRect& screen, Color color);

    // Free geometry (turned or bent pieces such as a character rig): `vertices` are in screen pixels
    // with their final colours (multiply by alpha() for the element's fade), `indices` refer to them.
    // One item, placed by its bounding box; masks do not clip it.
    void AddGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);

    int itemCount() const { return static_cast<int>(m_items.size()); }

private:
    struct Placed {
        UIRect bounds;
        int slot;
        int depth;
    };
    int SlotOf(SDL_Texture* texture);
    int DepthFor(const UIRect& bounds, int slot) const;
    void Place(SDL_Texture* texture, const UIRect& bounds, const SDL_Vertex* vertices, int vertexCount,
               const int* indices, int indexCount);
    void GrowBounds(float x0, float y0, float x1, float y1);

    DrawList* m_list = nullptr;
    int m_layer = 0;
    float m_canvasScale = 1.0f;
    Resources m_resources;
    float m_alpha = 1.0f;
    bool m_clipped = false;
    UIRect m_clip;
    int m_solidRegion = -1;

    std::vector<Placed> m_items;
    std::vector<SDL_Texture*> m_slots;
    // The item being built.
    SDL_Texture* m_itemTexture = nullptr;
    bool m_inItem = false;
    bool m_hasBounds = false;
    float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace gv
