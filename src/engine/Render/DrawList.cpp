/*
 * Collects geometry items, sorts them by a packed key and draws them in merged batches. A frame
 * runs Clear, then Add or AddQuads for each item with the caller filling the returned space, then
 * Sort, then Submit. Sort copies the collected data into separate batch buffers, so geometry added
 * afterwards is not drawn until Sort runs again.
 */
#include "engine/Render/DrawList.h"

#include <algorithm>

namespace gv {

namespace {
// Sequence numbers take the low bits of the key; more items than this in one frame share a place.
constexpr uint64_t kSequenceBits = 24;
constexpr uint64_t kOrderBits = 32;
}  // namespace

// Packs layer, order and sequence from high bits to low, so that one integer comparison sorts by
// all three. Layer 1, order -1, sequence 5 gives 1 in the top 8 bits, 0x7FFFFFFF in the next 32
// and 5 in the last 24. Layers outside 0 to 255 are clamped to the nearest end.
uint64_t DrawList::KeyOf(Place place, uint32_t sequence) {
    const uint64_t layer = static_cast<uint64_t>(static_cast<uint8_t>(std::clamp(place.layer, 0, 255)));
    // Orders are signed; the bias keeps negative orders in front of positive ones.
    const uint64_t order = static_cast<uint64_t>(static_cast<int64_t>(place.order) + 0x80000000LL) & 0xFFFFFFFFull;
    const uint64_t seq = std::min<uint64_t>(sequence, (1ull << kSequenceBits) - 1);
    return (layer << (kOrderBits + kSequenceBits)) | (order << kSequenceBits) | seq;
}

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_items.clear();
    m_order.clear();
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batches.clear();
}

DrawList::Reservation DrawList::Add(Place place, SDL_Texture* texture, SDL_BlendMode blend, int vertexCount,
                                    int indexCount) {
    // The item stores offsets, not pointers, because the resizes below may move the buffers. The
    // offsets must be taken before the buffers grow.
    Item item{KeyOf(place, static_cast<uint32_t>(m_items.size())),
              texture,
              blend,
              static_cast<int>(m_vertices.size()),
              vertexCount,
              static_cast<int>(m_indices.size()),
              indexCount};
    m_items.push_back(item);
    m_vertices.resize(m_vertices.size() + static_cast<size_t>(vertexCount));
    m_indices.resize(m_indices.size() + static_cast<size_t>(indexCount));
    return {m_vertices.data() + item.firstVertex, m_indices.data() + item.firstIndex};
}

SDL_Vertex* DrawList::AddQuads(Place place, SDL_Texture* texture, SDL_BlendMode blend, int quadCount) {
    Reservation r = Add(place, texture, blend, quadCount * 4, quadCount * 6);
    for (int q = 0; q < quadCount; ++q) {
        int* i = r.indices + q * 6;
        const int v = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the
        // item's first vertex, so the second quad gets 4, 5, 6, 4, 6, 7.
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v;
        i[4] = v + 2;
        i[5] = v + 3;
    }
    return r.vertices;
}

void DrawList::Sort() {
    m_order.resize(m_items.size());
    for (uint32_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    // std::sort is not stable; the sequence in the key is what keeps equal places in submission
    // order.
    std::sort(m_order.begin(), m_order.end(), [&](uint32_t a, uint32_t b) { return m_items[a].key < m_items[b].key; });
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batches.clear();
    for (uint32_t index : m_order) {
        const Item& item = m_items[index];
        // Skipped before the batch test, so an empty item with another texture does not split a
        // run.
        if (item.vertexCount == 0 || item.indexCount == 0) continue;
        if (m_batches.empty() || m_batches.back().texture != item.texture || m_batches.back().blend != item.blend) {
            m_batches.push_back({item.texture, item.blend, static_cast<int>(m_batchVertices.size()), 0,
                                 static_cast<int>(m_batchIndices.size()), 0});
        }
        Batch& batch = m_batches.back();
        // Indices are rebased to the batch's first vertex, not to the whole buffer, because Submit
        // passes a pointer to that vertex. If the batch already holds 4 vertices, an item's index
        // 2 becomes 6.
        const int base = batch.vertexCount;
        m_batchVertices.insert(m_batchVertices.end(), m_vertices.begin() + item.firstVertex,
                               m_vertices.begin() + item.firstVertex + item.vertexCount);
        for (int i = 0; i < item.indexCount; ++i) {
            m_batchIndices.push_back(m_indices[static_cast<size_t>(item.firstIndex + i)] + base);
        }
        batch.vertexCount += item.vertexCount;
        batch.indexCount += item.indexCount;
    }
}

int DrawList::Submit(SDL_Renderer* renderer) {
    int calls = 0;
    for (const Batch& batch : m_batches) {
        // Textured geometry blends by the texture's mode, untextured geometry by the renderer's,
        // so both are set.
        if (batch.texture) SDL_SetTextureBlendMode(batch.texture, batch.blend);
        SDL_SetRenderDrawBlendMode(renderer, batch.blend);
        SDL_RenderGeometry(renderer, batch.texture, m_batchVertices.data() + batch.firstVertex, batch.vertexCount,
                           m_batchIndices.data() + batch.firstIndex, batch.indexCount);
        ++calls;
    }
    return calls;
}

}  // namespace gv
