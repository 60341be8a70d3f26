#pragma once
// The frame's geometry, collected from every drawable in screen pixels, then sorted into drawing
// order and handed to SDL in as few calls as possible: consecutive items that share a texture and a
// blend mode become one SDL_RenderGeometry call. Buffers are kept between frames, so a steady scene
// allocates nothing.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gv {

class DrawList {
public:
    // Sorting place of an item: sorting layer, order in layer; ties keep submission order.
    struct Place {
        int layer = 0;
        int order = 0;
    };

    void Clear();
    // Space for `vertexCount` vertices and `indexCount` indices (relative to the item's first vertex),
    // filled in by the caller. The pointers are valid until the next Add.
    struct Reservation {
        SDL_Vertex* vertices;
        int* indices;
    };
    Reservation Add(Place place, SDL_Texture* texture, SDL_BlendMode blend, int vertexCount, int indexCount);
    // `quadCount` quads of four vertices each (top-left, top-right, bottom-right, bottom-left): the
    // indices are written here.
    SDL_Vertex* AddQuads(Place place, SDL_Texture* texture, SDL_BlendMode blend, int quadCount);

    // Puts the items into drawing order and merges runs of the same texture and blend mode.
    void Sort();
    // The number of SDL calls Submit makes (after Sort).
    int BatchCount() const { return static_cast<int>(m_batches.size()); }
    // Draws every batch; answers the number of draw calls made.
    int Submit(SDL_Renderer* renderer);
    size_t itemCount() const { return m_items.size(); }

private:
    struct Item {
        uint64_t key;
        SDL_Texture* texture;
        SDL_BlendMode blend;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
    };
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
    };
    static uint64_t KeyOf(Place place, uint32_t sequence);

    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Item> m_items;
    std::vector<uint32_t> m_order;
    // Merged, in drawing order.
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    std::vector<Batch> m_batches;
};

}  // namespace gv
