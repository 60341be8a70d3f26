/*
 * Draws one layer of a TilemapGroup from prebuilt chunks of quads. Rebuild walks the layer's cells
 * and AddCell turns each into world-space vertices, choosing art by brush and, for neighbour
 * brushes, by the cells around it. Draw repeats that work only when m_dirty is set or the object
 * has moved; otherwise it shifts, culls and emits the stored chunks. The layer's rebuild event
 * sets m_dirty through the listener that Listen attaches.
 */
#include "engine/Render/TilemapRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"
#include "engine/Tilemap/TilemapGroup.h"

namespace gv {

namespace {
// Not looked up yet; -1 is taken by TextureAtlas::Find for a sprite that does not exist.
constexpr int kUnresolvedSprite = -2;

// The sorting place and tint given to a layer of a known name.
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
        // Layers whose name is not in the table are drawn with the tiles instead of on the default
        // layer.
        if (renderer->sortingLayer() == SortingLayers::kDefault) renderer->SetSortingLayer("Tiles");
    }
}

void TilemapRenderer::Reflect(Reflector& r) {
    r.Field("layer", m_layerName);
    r.Field("color", m_color);
    r.Field("drawTileObjectBrushes", m_drawTileObjectBrushes);
    r.Field("parallaxFactor", m_parallaxFactor);
    r.Field("layerOffset", m_layerOffset);
    r.Field("artVariant", m_artVariant);
    r.Field("glowColor", m_glowColor);
    ReflectPlace(r);
    if (r.IsReading()) m_dirty = true;
}

void TilemapRenderer::SetLayer(std::string name) {
    m_layerName = std::move(name);
    // Makes the next Draw attach to the newly named layer. The old layer's listener stays and can
    // at most cause a needless rebuild.
    m_listening = false;
    m_dirty = true;
}

void TilemapRenderer::SetColor(Color c) {
    m_color = c;
    m_dirty = true;
}

void TilemapRenderer::SetArtVariant(std::string variant) {
    m_artVariant = std::move(variant);
    m_dirty = true;
}

// Prefers the variant's own picture and falls back to the common one, so a variant needs only the
// art that differs: with variant "ice", "tile/spikes@ice" is tried before "tile/spikes".
int TilemapRenderer::FindArt(const TextureAtlas& atlas, const std::string& name) const {
    if (!m_artVariant.empty()) {
        if (const int own = atlas.Find(name + "@" + m_artVariant); own >= 0) return own;
    }
    return atlas.Find(name);
}

void TilemapRenderer::SetDrawTileObjectBrushes(bool draw) {
    m_drawTileObjectBrushes = draw;
    m_dirty = true;
}

void TilemapRenderer::Start() { Listen(); }

void TilemapRenderer::OnDestroy() { m_chunks.clear(); }

// Looks the layer up by name on each call; the result is null while the object has no group or the
// group no such layer.
TilemapLayer* TilemapRenderer::FindLayer() const {
    auto* group = gameObject().GetComponent<TilemapGroup>();
    return group ? group->FindLayer(m_layerName) : nullptr;
}

// Does nothing while the layer is missing; m_listening then stays false and Draw tries again every
// frame.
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
    // The layer may have changed before the listener was there, so what was built until now is not
    // relied on.
    m_dirty = true;
}

std::string TilemapRenderer::SpriteNameForBrush(const TileBrush& brush) {
    std::string name = "tile/";
    // tolower is undefined for negative values, which a plain char can hold; hence the cast.
    for (char c : brush.name) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return name;
}

// Each entry tells which texture corner a screen corner shows. The turn is applied first and the
// flips act on the turned picture: a turn alone gives {1, 2, 3, 0}, and a horizontal flip after it
// gives {2, 1, 0, 3}. Changing the order would change tiles that combine them.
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

// Finds the brush for a tile id when the cell names no known brush; the first match in the list
// wins, so the brushes' order matters when two share a tile.
const TileBrush* TilemapRenderer::BrushShowingTile(const TilemapGroup& group, uint16_t tileId) {
    if (!group.brushes()) return nullptr;
    for (const auto& brush : group.brushes()->brushes()) {
        if (brush->rule == TileBrush::TileRule::Fixed ? brush->fixedTileId == tileId : MaskOfTile(*brush, tileId) >= 0)
            return brush.get();
    }
    return nullptr;
}

// Answers the lowest mask that uses the tile, or -1 when the brush never shows it.
int TilemapRenderer::MaskOfTile(const TileBrush& brush, uint16_t tileId) {
    for (int mask = 0; mask < TileBrush::kNeighbourCombinations; ++mask) {
        if (brush.neighbourTileIds[static_cast<size_t>(mask)] == tileId) return mask;
    }
    return -1;
}

void TilemapRenderer::AddCell(Chunk& chunk, const TilemapLayer& layer, const RenderContext& context, int x, int y,
                              Vec2 origin) {
    const uint32_t word = layer.GetTile(x, y);
    if (word == TileData::kEmptyWord) return;
    const TileData data = TileData::Unpack(word);
    const TileBrush* brush = layer.group().FindBrush(data.brushId);
    // A word that names its own tile shows what the brush drawing that tile shows; for a neighbour
    // brush the tile stands for its four-neighbour mask.
    int ownMask = -1;
    if (data.tileId != TileData::kNoTileId) {
        if (!brush) brush = BrushShowingTile(layer.group(), data.tileId);
        if (brush && brush->rule == TileBrush::TileRule::Neighbours) ownMask = MaskOfTile(*brush, data.tileId);
    }
    if (!brush) return;
    if (brush->HasTileObject() && !m_drawTileObjectBrushes) return;
    const TextureAtlas& atlas = *context.atlas;
    const float left = origin.x + static_cast<float>(x);
    const float bottom = origin.y + static_cast<float>(y);
    // Appends four vertices from the top-left clockwise and widens the chunk's bounds. World y
    // grows upwards, so the top corners take y1 while their texture rows take v0. Glow quads widen
    // the bounds too, so a chunk stays visible while only its light is in view.
    auto push = [&](float x0, float y0, float x1, float y1, const RectI& pixels, const std::array<int, 4>& order,
                    std::vector<Vertex>& target) {
        float u0, v0, u1, v1;
        atlas.UV(pixels, u0, v0, u1, v1);
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        const float xs[4] = {x0, x1, x1, x0};
        const float ys[4] = {y1, y1, y0, y0};
        for (int i = 0; i < 4; ++i) {
            target.push_back({xs[i], ys[i], us[order[static_cast<size_t>(i)]], vs[order[static_cast<size_t>(i)]]});
        }
        chunk.min = {std::min(chunk.min.x, x0), std::min(chunk.min.y, y0)};
        chunk.max = {std::max(chunk.max.x, x1), std::max(chunk.max.y, y1)};
    };

    // A neighbour brush whose cell names a tile outside the brush's own table fails this test and
    // is drawn below as a single picture.
    if (brush->rule == TileBrush::TileRule::Neighbours && (data.tileId == TileData::kNoTileId || ownMask >= 0)) {
        const int brushId = brush->id;
        auto sameByMask = [ownMask](int dx, int dy) {
            auto has = [ownMask](int bit) { return (ownMask & bit) != 0; };
            // An offset of 0 asks nothing on that axis. With only the right and up bits set, (1,
            // 1) counts as filled and (-1, 1) does not.
            const bool horizontal = dx == 0 || has(dx > 0 ? TileBrush::kNeighbourRight : TileBrush::kNeighbourLeft);
            const bool vertical = dy == 0 || has(dy > 0 ? TileBrush::kNeighbourUp : TileBrush::kNeighbourDown);
            // The mask knows no diagonals: a corner counts as filled when both its sides are.
            return horizontal && vertical;
        };
        // A cell that names its tile follows that tile's mask; otherwise the real neighbours
        // decide. They are read from the layer, not the chunk, so ground joins across chunk
        // borders.
        const auto quarters = ownMask >= 0 ? GroundAutotile::ChooseCell(sameByMask)
                                           : GroundAutotile::ChooseCell([&](int dx, int dy) {
                                                 return TileData::BrushIdOf(layer.GetTile(x + dx, y + dy)) == brushId;
                                             });
        // Quarter i covers this part of the cell (top-left, top-right, bottom-right, bottom-left).
        constexpr float kQx[4] = {0.0f, 0.5f, 0.5f, 0.0f};
        constexpr float kQy[4] = {0.5f, 0.5f, 0.0f, 0.0f};
        constexpr int kPx[4] = {0, 1, 1, 0};
        constexpr int kPy[4] = {0, 0, 1, 1};
        for (int q = 0; q < GroundAutotile::kQuarterCount; ++q) {
            const int sprite = m_groundSprites[static_cast<size_t>(quarters[static_cast<size_t>(q)])];
            if (sprite < 0) continue;
            RectI pixels = atlas.region(sprite).pixels;
            const int halfWidth = pixels.width / 2, halfHeight = pixels.height / 2;
            // Each quarter shows the same quarter of its picture. For q = 1 the quad covers the
            // cell's top-right half-unit square and the pixels start halfWidth further right in
            // the upper half.
            pixels = {pixels.x + kPx[q] * halfWidth, pixels.y + kPy[q] * halfHeight, halfWidth, halfHeight};
            push(left + kQx[q], bottom + kQy[q], left + kQx[q] + 0.5f, bottom + kQy[q] + 0.5f, pixels, {0, 1, 2, 3}, chunk.quads);
        }
        return;
    }
    const size_t id = static_cast<size_t>(brush->id);
    // The caches are indexed by brush id and grow to the largest id met.
    if (id >= m_spriteByBrush.size()) m_spriteByBrush.resize(id + 1, kUnresolvedSprite);
    if (id >= m_glowByBrush.size()) m_glowByBrush.resize(id + 1, kUnresolvedSprite);
    // Both names are resolved together, so testing the sprite's entry also covers the glow's. Each
    // brush builds its names once per rebuild rather than once per cell.
    if (m_spriteByBrush[id] == kUnresolvedSprite) {
        m_spriteByBrush[id] = FindArt(atlas, SpriteNameForBrush(*brush));
        m_glowByBrush[id] = FindArt(atlas, SpriteNameForBrush(*brush) + "/glow");
    }
    const int sprite = m_spriteByBrush[id];
    if (sprite < 0) return;
    const SpriteRegion& region = atlas.region(sprite);
    // Pictures larger than a cell (gates, doors) stand on the cell's bottom, centred.
    const float w = region.sizeUnits.x, h = region.sizeUnits.y;
    const float x0 = left + 0.5f - w * 0.5f;
    // A picture 2 wide and 3 high starts at left - 0.5 and at the cell's bottom; one of 0.5 by 0.5
    // is centred and starts 0.25 in on both axes.
    const float y0 = (w > 1.0f || h > 1.0f) ? bottom : bottom + 0.5f - h * 0.5f;
    push(x0, y0, x0 + w, y0 + h, region.pixels, CornerOrder(word), chunk.quads);
    // The light is centred on the cell and ignores the tile's turn and flips. It goes to a
    // separate list because it is drawn with another blend mode and tint.
    if (const int glow = m_glowByBrush[id]; glow >= 0) {
        const SpriteRegion& light = atlas.region(glow);
        const float lw = light.sizeUnits.x, lh = light.sizeUnits.y;
        push(left + 0.5f - lw * 0.5f, bottom + 0.5f - lh * 0.5f, left + 0.5f + lw * 0.5f, bottom + 0.5f + lh * 0.5f,
             light.pixels, {0, 1, 2, 3}, chunk.glowQuads);
    }
}

void TilemapRenderer::Rebuild(const TilemapLayer& layer, const RenderContext& context) {
    // Sprite indices are dropped with the chunks, so a changed art variant is looked up afresh.
    m_chunks.clear();
    m_spriteByBrush.clear();
    m_glowByBrush.clear();
    for (GroundQuarter q : {GroundQuarter::Fill, GroundQuarter::HorizontalEdge, GroundQuarter::VerticalEdge,
                            GroundQuarter::OuterCorner, GroundQuarter::InnerCorner}) {
        m_groundSprites[static_cast<size_t>(q)] = FindArt(*context.atlas, GroundAutotile::SpriteName(q));
    }
    const Vec3 p = transform().position();
    m_builtOrigin = {p.x, p.y};
    // Cleared before the extent test, so an empty layer is not rebuilt on every Draw.
    m_dirty = false;
    if (!layer.HasExtent()) return;
    // Rounds down for negative cells too, where plain division would round towards zero and merge
    // the chunks on both sides of the origin. If kChunkCells were 16, cell -1 would land in chunk
    // -1 and cell -17 in chunk -2.
    auto chunkOf = [](int32_t v) { return v >= 0 ? v / kChunkCells : -((-v + kChunkCells - 1) / kChunkCells); };
    for (int32_t cy = chunkOf(layer.minY()); cy <= chunkOf(layer.maxY()); ++cy) {
        for (int32_t cx = chunkOf(layer.minX()); cx <= chunkOf(layer.maxX()); ++cx) {
            Chunk chunk;
            // Inverted bounds, so the first quad pushed sets them.
            chunk.min = {1e30f, 1e30f};
            chunk.max = {-1e30f, -1e30f};
            for (int32_t y = cy * kChunkCells; y < (cy + 1) * kChunkCells; ++y)
                for (int32_t x = cx * kChunkCells; x < (cx + 1) * kChunkCells; ++x) AddCell(chunk, layer, context, x, y, m_builtOrigin);
            // Testing quads is enough: AddCell pushes a glow only after the tile's own quad.
            if (!chunk.quads.empty()) m_chunks.push_back(std::move(chunk));
        }
    }
}

void TilemapRenderer::Draw(RenderContext& context) {
    // Reset before the early returns, so a frame that draws nothing reports zero.
    m_chunksDrawn = 0;
    if (!context.atlas) return;
    if (!m_listening) Listen();
    const TilemapLayer* layer = FindLayer();
    if (!layer) return;
    const Vec3 p = transform().position();
    // The object's position is baked into the vertices, so moving it calls for a rebuild;
    // m_layerOffset and parallax are added below and do not.
    if (m_dirty || p.x != m_builtOrigin.x || p.y != m_builtOrigin.y) Rebuild(*layer, context);
    const SDL_Color tint = ToSDLColor(m_color);
    const SDL_Color glowTint = ToSDLColor(m_glowColor);
    DrawList::Place glowPlace = place();
    // One step above the tiles of the same sorting layer, so the light falls on them.
    glowPlace.order += 1;
    // Follows the camera by the parallax factor: at 0 the layer stays in the world, at 1 it moves
    // along with the view, and at 0.5 a view centre at x = 10 shifts it by 5.
    const Vec2 shift = Vec2::Scale(context.view.center, m_parallaxFactor) + m_layerOffset;
    auto emit = [&](const std::vector<Vertex>& quads, DrawList::Place where, SDL_BlendMode blend, SDL_Color color) {
        if (quads.empty()) return;
        SDL_Vertex* out = context.drawList->AddQuads(where, context.atlasTexture, blend, static_cast<int>(quads.size() / 4));
        for (size_t i = 0; i < quads.size(); ++i) {
            const Vertex& v = quads[i];
            const Vec2 s = context.view.WorldToScreen({v.x + shift.x, v.y + shift.y});
            // Whole pixels: neighbouring tiles then share their edges exactly and no seam shows.
            out[i].position = {std::round(s.x), std::round(s.y)};
            out[i].color = color;
            out[i].tex_coord = {v.u, v.v};
        }
    };
    for (const Chunk& chunk : m_chunks) {
        // The stored bounds lack the shift, so it is added here just as emit adds it to the
        // vertices.
        if (!context.Overlaps(chunk.min + shift, chunk.max + shift)) continue;
        ++m_chunksDrawn;
        emit(chunk.quads, place(), SDL_BLENDMODE_BLEND, tint);
        emit(chunk.glowQuads, glowPlace, SDL_BLENDMODE_ADD, glowTint);
    }
}

}  // namespace gv
