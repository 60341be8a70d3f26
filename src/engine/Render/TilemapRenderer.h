#pragma once
// Draws one tile layer of the TilemapGroup on its object. The layer is cut into square chunks, each
// with a ready-made vertex list in world units; the lists are rebuilt only when the layer announces a
// mesh rebuild, and only chunks on screen are drawn. All chunks share the atlas, so a whole layer is
// one draw call.
//
// Visible tiles: a brush with the neighbour rule (the ground) is drawn by its eight neighbours, a
// quarter at a time (worn edges, outer and inner corners); a fixed brush shows the sprite named
// "tile/<brush name in lower case>", turned and flipped by the word's bits, and, when the atlas has
// "tile/<name>/glow", a soft light around it (lamps).

#include <array>
#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Render/GroundAutotile.h"
#include "engine/Render/Renderable.h"

namespace gv {
class TextureAtlas;
}

namespace gv {

class TilemapGroup;
class TilemapLayer;
struct TileBrush;

class TilemapRenderer : public Renderable {
    GV_COMPONENT(TilemapRenderer)
public:
    static constexpr int kChunkCells = 16;

    // One renderer per layer of the group, placed by the usual role of each layer name.
    static void AddForEveryLayer(TilemapGroup& group);

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDestroy() override;
    void Draw(RenderContext& context) override;

    const std::string& layerName() const { return m_layerName; }
    void SetLayer(std::string name);
    Color color() const { return m_color; }
    void SetColor(Color c);
    // Brushes that create tile objects draw their picture only when asked: in play their object
    // draws itself (level pictures and the editor ask).
    void SetDrawTileObjectBrushes(bool draw);
    // How much of the camera's movement the layer follows on each axis (0: fixed in the world, as the
    // play layers are; background layers follow a little and so seem farther away).
    Vec2 parallaxFactor() const { return m_parallaxFactor; }
    void SetParallaxFactor(Vec2 factor) { m_parallaxFactor = factor; }
    // Where the layer stands relative to its object, in world units: a background layer drifting
    // about its place moves here without its meshes being rebuilt.
    Vec2 layerOffset() const { return m_layerOffset; }
    void SetLayerOffset(Vec2 offset) { m_layerOffset = offset; }
    // A family of pictures the layer prefers: a brush or ground picture "NAME" is first looked up as
    // "NAME@VARIANT" (a level theme's own tiles), then as "NAME". Empty: the plain pictures.
    const std::string& artVariant() const { return m_artVariant; }
    void SetArtVariant(std::string variant);
    // Tint of the light lamps cast (white: as painted).
    Color glowColor() const { return m_glowColor; }
    void SetGlowColor(Color c) { m_glowColor = c; }
    // Marks every chunk for a rebuild at the next drawing.
    void MarkDirty() { m_dirty = true; }

    // Chunks with geometry after the last rebuild, and how many were drawn in the last frame.
    size_t chunkCount() const { return m_chunks.size(); }
    int chunksDrawnLastFrame() const { return m_chunksDrawn; }

    // The sprite of a fixed brush.
    static std::string SpriteNameForBrush(const TileBrush& brush);
    // Texture corners (top-left, top-right, bottom-right, bottom-left of the cell on screen) for the
    // word's rotation and flips, as indices into the unturned order.
    static std::array<int, 4> CornerOrder(uint32_t word);
    // The brush whose picture a bare tile id stands for (fixed tile, or one of a neighbour brush's
    // tiles), and that tile's neighbour mask (-1: not one of the brush's tiles).
    static const TileBrush* BrushShowingTile(const TilemapGroup& group, uint16_t tileId);
    static int MaskOfTile(const TileBrush& brush, uint16_t tileId);

private:
    struct Vertex {
        float x, y, u, v;
    };
    struct Chunk {
        Vec2 min, max;  // world bounds
        std::vector<Vertex> quads;  // four per quad, in screen order
        std::vector<Vertex> glowQuads;  // light the tiles cast, drawn additively over the layer
    };

    TilemapLayer* FindLayer() const;
    void Listen();
    void Rebuild(const TilemapLayer& layer, const RenderContext& context);
    int FindArt(const TextureAtlas& atlas, const std::string& name) const;
    void AddCell(Chunk& chunk, const TilemapLayer& layer, const RenderContext& context, int x, int y, Vec2 origin);

    std::string m_layerName;
    Color m_color = Color::White();
    Color m_glowColor = Color::White();
    Vec2 m_parallaxFactor{};
    Vec2 m_layerOffset{};
    std::string m_artVariant;
    bool m_drawTileObjectBrushes = false;
    bool m_dirty = true;
    bool m_listening = false;
    const TilemapLayer* m_listenedLayer = nullptr;
    std::vector<Chunk> m_chunks;
    Vec2 m_builtOrigin{};
    int m_chunksDrawn = 0;
    // Resolved sprite per brush id (-1 none, -2 not looked up yet); rebuilt with the chunks.
    std::vector<int> m_spriteByBrush;
    std::vector<int> m_glowByBrush;
    std::array<int, 5> m_groundSprites{-1, -1, -1, -1, -1};
};

}  // namespace gv
