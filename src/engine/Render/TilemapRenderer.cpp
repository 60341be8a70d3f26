#include "engine/Render/TilemapRenderer.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/ArtAtlas.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"
#include "engine/Tilemap/TilemapGroup.h"

namespace gv {

namespace {
constexpr int kUnresolvedSprite = -2;

struct LayerLook {
    std::string_view layer;
    std::string_view sortingLayer;
    int order;
    Color tint;
};
// Background walls sit dim behind everything; wires hang between them and the ground; the
// foreground covers the characters.
constexpr LayerLook kLayerLooks[] = {
    {"Background", "Background", 10, Color(0.62f, 0.65f, 0.72f)},
    {"Wires", "Background", 20, Color(0.8f, 0.8f, 0.85f)},
    {"Ground", "Tiles", 0, Color::White()},
    {"Environment", "Tiles", 10, Color::White()},
    {"Enemies", "Characters", -10, Color::White()},
    {"Foreground", "Foreground", 0, Color(0.75f, 0.75f, 0.8f)},
};
}  // namespace

void TilemapRenderer::AddForEveryLayer(TilemapGroup& group) {
    for (const auto& layer : group.layers()) {
        auto* renderer = group.gameObject().AddComponent<TilemapRenderer>();
        renderer->SetLayer(layer->name());
        for (const LayerLook& look : kLayerLooks) {
            if (look.layer != layer->name()) continue;
            renderer->SetSortingLayer(look.sortingLayer);
            renderer->SetOrderInLayer(look.order);
            renderer->SetColor(look.tint);
        }
        if (renderer->sortingLayer() == SortingLayers::kDefault) renderer->SetSortingLayer("Tiles");
    }
}

void TilemapRenderer::Reflect(Reflector& r) {
    r.Field("layer", m_layerName);
    r.Field("color", m_color);
    r.Field("drawTileObjectBrushes", m_drawTileObjectBrushes);
    ReflectPlace(r);
    if (r.IsReading()) m_dirty = true;
}

void TilemapRenderer::SetLayer(std::string name) {
    m_layerName = std::move(name);
    m_listening = false;
    m_dirty = true;
}

void TilemapRenderer::SetColor(Color c) {
    m_color = c;
    m_dirty = true;
}

void TilemapRenderer::SetDrawTileObjectBrushes(bool draw) {
    m_drawTileObjectBrushes = draw;
    m_dirty = true;
}

void TilemapRenderer::Start() { Listen(); }

void TilemapRenderer::OnDestroy() { m_chunks.clear(); }

TilemapLayer* TilemapRenderer::FindLayer() const {
    auto* group = gameObject().GetComponent<TilemapGroup>();
    return group ? group->FindLayer(m_layerName) : nullptr;
}

void TilemapRenderer::Listen() {
    TilemapLayer* layer = FindLayer();
    if (!layer || (m_listening && m_listenedLayer == layer)) return;
    // The layer keeps its listeners for its whole life; a weak handle makes a destroyed renderer's
    // listener do nothing.
    Ref<Component> self(this);
    layer->OnMeshRebuild.push_back([self](TilemapLayer&) {
        if (auto* renderer = dynamic_cast<TilemapRenderer*>(self.Get())) renderer->MarkDirty();
    });
    m_listening = true;
    m_listenedLayer = layer;
    m_dirty = true;
}

std::string TilemapRenderer::SpriteNameForBrush(const TileBrush& brush) {
    std::string name = "tile/";
    for (char c : brush.name) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return name;
}

std::array<int, 4> TilemapRenderer::CornerOrder(uint32_t word) {
    // Texture corners in screen order: top-left, top-right, bottom-right, bottom-left.
    std::array<int, 4> order{0, 1, 2, 3};
    if (word == TileData::kEmptyWord) return order;
    const TileData data = TileData::Unpack(word);
    // A quarter turn (counter-clockwise on screen): each screen corner shows the texture corner that
    // was one step clockwise of it.
    if (data.rotated) order = {order[1], order[2], order[3], order[0]};
    if (data.flipHorizontal) order = {order[1], order[0], order[3], order[2]};
    if (data.flipVertical) order = {order[3], order[2], order[1], order[0]};
    return order;
}

void TilemapRenderer::AddCell(Chunk& chunk, const TilemapLayer& layer, const RenderContext& context, int x, int y,
                              Vec2 origin) {
    const uint32_t word = layer.GetTile(x, y);
    if (word == TileData::kEmptyWord) return;
    const TileData data = TileData::Unpack(word);
    const TileBrush* brush = layer.group().FindBrush(data.brushId);
    if (!brush) return;
    if (brush->HasTileObject() && !m_drawTileObjectBrushes) return;
    const TextureAtlas& atlas = *context.atlas;
    const float left = origin.x + static_cast<float>(x);
    const float bottom = origin.y + static_cast<float>(y);
    auto push = [&](float x0, float y0, float x1, float y1, const RectI& pixels, const std::array<int, 4>& order) {
        float u0, v0, u1, v1;
        atlas.UV(pixels, u0, v0, u1, v1);
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        const float xs[4] = {x0, x1, x1, x0};
        const float ys[4] = {y1, y1, y0, y0};
        for (int i = 0; i < 4; ++i) {
            chunk.quads.push_back({xs[i], ys[i], us[order[static_cast<size_t>(i)]], vs[order[static_cast<size_t>(i)]]});
        }
        chunk.min = {std::min(chunk.min.x, x0), std::min(chunk.min.y, y0)};
        chunk.max = {std::max(chunk.max.x, x1), std::max(chunk.max.y, y1)};
    };

    if (brush->rule == TileBrush::TileRule::Neighbours && data.tileId == TileData::kNoTileId) {
        const int brushId = data.brushId;
        const auto quarters = GroundAutotile::ChooseCell(
            [&](int dx, int dy) { return TileData::BrushIdOf(layer.GetTile(x + dx, y + dy)) == brushId; });
        // Quarter i covers this part of the cell (top-left, top-right, bottom-right, bottom-left).
        constexpr float kQx[4] = {0.0f, 0.5f, 0.5f, 0.0f};
        constexpr float kQy[4] = {0.5f, 0.5f, 0.0f, 0.0f};
        const int half = ArtAtlas::kTilePixels / 2;
        constexpr int kPx[4] = {0, 1, 1, 0};
        constexpr int kPy[4] = {0, 0, 1, 1};
        for (int q = 0; q < GroundAutotile::kQuarterCount; ++q) {
            const int sprite = m_groundSprites[static_cast<size_t>(quarters[static_cast<size_t>(q)])];
            if (sprite < 0) continue;
            RectI pixels = atlas.region(sprite).pixels;
            pixels = {pixels.x + kPx[q] * half, pixels.y + kPy[q] * half, half, half};
            push(left + kQx[q], bottom + kQy[q], left + kQx[q] + 0.5f, bottom + kQy[q] + 0.5f, pixels, {0, 1, 2, 3});
        }
        return;
    }
    const size_t id = static_cast<size_t>(data.brushId);
    if (id >= m_spriteByBrush.size()) m_spriteByBrush.resize(id + 1, kUnresolvedSprite);
    if (m_spriteByBrush[id] == kUnresolvedSprite) m_spriteByBrush[id] = atlas.Find(SpriteNameForBrush(*brush));
    const int sprite = m_spriteByBrush[id];
    if (sprite < 0) return;
    const SpriteRegion& region = atlas.region(sprite);
    // Pictures larger than a cell (gates, doors) stand on the cell's bottom, centred.
    const float w = region.sizeUnits.x, h = region.sizeUnits.y;
    const float x0 = left + 0.5f - w * 0.5f;
    const float y0 = (w > 1.0f || h > 1.0f) ? bottom : bottom + 0.5f - h * 0.5f;
    push(x0, y0, x0 + w, y0 + h, region.pixels, CornerOrder(word));
}

void TilemapRenderer::Rebuild(const TilemapLayer& layer, const RenderContext& context) {
    m_chunks.clear();
    m_spriteByBrush.clear();
    for (GroundQuarter q : {GroundQuarter::Fill, GroundQuarter::HorizontalEdge, GroundQuarter::VerticalEdge,
                            GroundQuarter::OuterCorner, GroundQuarter::InnerCorner}) {
        m_groundSprites[static_cast<size_t>(q)] = context.atlas->Find(ArtAtlas::GroundSpriteName(q));
    }
    const Vec3 p = transform().position();
    m_builtOrigin = {p.x, p.y};
    m_dirty = false;
    if (!layer.HasExtent()) return;
    auto chunkOf = [](int32_t v) { return v >= 0 ? v / kChunkCells : -((-v + kChunkCells - 1) / kChunkCells); };
    for (int32_t cy = chunkOf(layer.minY()); cy <= chunkOf(layer.maxY()); ++cy) {
        for (int32_t cx = chunkOf(layer.minX()); cx <= chunkOf(layer.maxX()); ++cx) {
            Chunk chunk;
            chunk.min = {1e30f, 1e30f};
            chunk.max = {-1e30f, -1e30f};
            for (int32_t y = cy * kChunkCells; y < (cy + 1) * kChunkCells; ++y)
                for (int32_t x = cx * kChunkCells; x < (cx + 1) * kChunkCells; ++x) AddCell(chunk, layer, context, x, y, m_builtOrigin);
            if (!chunk.quads.empty()) m_chunks.push_back(std::move(chunk));
        }
    }
}

void TilemapRenderer::Draw(RenderContext& context) {
    m_chunksDrawn = 0;
    if (!context.atlas) return;
    if (!m_listening) Listen();
    const TilemapLayer* layer = FindLayer();
    if (!layer) return;
    const Vec3 p = transform().position();
    if (m_dirty || p.x != m_builtOrigin.x || p.y != m_builtOrigin.y) Rebuild(*layer, context);
    const SDL_Color tint = ToSDLColor(m_color);
    for (const Chunk& chunk : m_chunks) {
        if (!context.Overlaps(chunk.min, chunk.max)) continue;
        ++m_chunksDrawn;
        const int quads = static_cast<int>(chunk.quads.size() / 4);
        SDL_Vertex* out = context.drawList->AddQuads(place(), context.atlasTexture, SDL_BLENDMODE_BLEND, quads);
        for (size_t i = 0; i < chunk.quads.size(); ++i) {
            const Vertex& v = chunk.quads[i];
            const Vec2 s = context.view.WorldToScreen({v.x, v.y});
            out[i].position = {s.x, s.y};
            out[i].color = tint;
            out[i].tex_coord = {v.u, v.v};
        }
    }
}

}  // namespace gv
