/*
 * Covers the view with repeating pictures, layer by layer, each shifted by a share of the camera's
 * position. Draw turns the view's bounds into a range of whole repeats per layer and writes one
 * quad for each. The sprite indices run parallel to the layers and are rebuilt whenever the two
 * lists differ in size.
 */
#include "engine/Render/ParallaxBackground.h"

#include <cmath>

#include "engine/Core/Reflector.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {
// The screen is at most this many repeats wide, so a zoomed-out camera cannot flood the frame.
constexpr int kMaxRepeatsPerAxis = 64;
}  // namespace

void ParallaxBackground::Layer::Reflect(Reflector& r) {
    r.ArtField("sprite", sprite);
    r.Field("follow", follow);
    r.Field("color", color);
    r.Field("tileUnits", tileUnits);
}

ParallaxBackground::ParallaxBackground() {
    SetSortingLayer("Parallax");
    m_layers = {{"bg/wall_far", 0.85f, Color(0.42f, 0.44f, 0.5f), 10.0f},
                {"bg/wall_mid", 0.6f, Color(0.48f, 0.5f, 0.56f), 7.0f}};
}

void ParallaxBackground::Reflect(Reflector& r) {
    r.Field("layers", m_layers);
    ReflectPlace(r);
    // An emptied list forces a new lookup even when the number of layers stays the same.
    if (r.IsReading()) m_sprites.clear();
}

void ParallaxBackground::Draw(RenderContext& context) {
    if (!context.atlas) return;
    if (m_sprites.size() != m_layers.size()) {
        m_sprites.clear();
        for (const Layer& layer : m_layers) m_sprites.push_back(context.atlas->Find(layer.sprite));
    }
    const Vec2 min = context.view.worldMin();
    const Vec2 max = context.view.worldMax();
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const Layer& layer = m_layers[l];
        // The repeat size divides below, so zero or less skips the layer.
        if (m_sprites[l] < 0 || layer.tileUnits <= 0.0f) continue;
        const SpriteRegion& region = context.atlas->region(m_sprites[l]);
        float u0, v0, u1, v1;
        context.atlas->UV(region.pixels, u0, v0, u1, v1);
        // With follow 0.85 and the camera at x = 100 the grid starts from 85, so a camera step of
        // 1 slides the layer back by 0.15 on screen.
        const Vec2 anchor = context.view.center * layer.follow;
        const float size = layer.tileUnits;
        // Floor, not a plain cast: a left edge at -0.3 repeats must start at -1, where a cast
        // would give 0 and leave a gap.
        const int firstX = static_cast<int>(std::floor((min.x - anchor.x) / size));
        const int firstY = static_cast<int>(std::floor((min.y - anchor.y) / size));
        // A view from -3 to 12 with size 10 and anchor 0 runs from repeat -1 up to 2, which makes
        // 3.
        const int countX = std::min(kMaxRepeatsPerAxis, static_cast<int>(std::ceil((max.x - anchor.x) / size)) - firstX);
        const int countY = std::min(kMaxRepeatsPerAxis, static_cast<int>(std::ceil((max.y - anchor.y) / size)) - firstY);
        if (countX <= 0 || countY <= 0) continue;
        DrawList::Place p = place();
        // Later layers in the list sort after earlier ones.
        p.order += static_cast<int>(l);
        SDL_Vertex* quads = context.drawList->AddQuads(p, context.atlasTexture, SDL_BLENDMODE_BLEND, countX * countY);
        const SDL_Color tint = ToSDLColor(layer.color);
        for (int j = 0; j < countY; ++j) {
            for (int i = 0; i < countX; ++i) {
                const float x0 = anchor.x + static_cast<float>(firstX + i) * size;
                const float y0 = anchor.y + static_cast<float>(firstY + j) * size;
                const Vec2 corners[4] = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
                WriteQuad(quads + (j * countX + i) * 4, context.view, corners, u0, v0, u1, v1, tint);
            }
        }
    }
}

}  // namespace gv
