/*
 * Draws the grid as one batch of quads, a quad to a line. Draw widens the visible world area to
 * whole cells, reserves exactly as many quads as there are lines, then fills the vertical lines
 * first and the horizontal ones behind them. The sprite index found on the first draw is kept for
 * later ones.
 */
#include "game/MapEditor/MapEditorGrid.h"

#include <cmath>

#include "engine/Core/Reflector.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"

void MapEditorGrid::Reflect(gv::Reflector& r) {
    r.Field("color", m_color);
    r.Field("majorColor", m_majorColor);
    ReflectPlace(r);
}

void MapEditorGrid::Draw(gv::RenderContext& context) {
    if (!context.atlas) return;
    // -2 means not looked up yet. Any other answer is kept, even a negative one, so a missing
    // sprite is not searched for on each frame.
    if (m_whiteSprite == -2) m_whiteSprite = context.atlas->Find("fx/white");
    if (m_whiteSprite < 0) return;
    const gv::Vec2 low = context.view.worldMin();
    const gv::Vec2 high = context.view.worldMax();
    const int x0 = static_cast<int>(std::floor(low.x));
    const int x1 = static_cast<int>(std::ceil(high.x));
    const int y0 = static_cast<int>(std::floor(low.y));
    const int y1 = static_cast<int>(std::ceil(high.y));
    // Both end lines count: a view from 0.3 to 4.2 widens to 0..5, which is 6 lines.
    const int columns = x1 - x0 + 1;
    const int rows = y1 - y0 + 1;
    if (columns <= 0 || rows <= 0 || columns > kMaxLinesAcross || rows > kMaxLinesAcross) return;

    float u0, v0, u1, v1;
    context.atlas->UV(context.atlas->region(m_whiteSprite).pixels, u0, v0, u1, v1);
    // All corners take the middle of the sprite, so filtering cannot pull in its neighbours in the
    // atlas.
    const SDL_FPoint uv{(u0 + u1) * 0.5f, (v0 + v1) * 0.5f};
    const SDL_Color minor = gv::ToSDLColor(m_color);
    const SDL_Color major = gv::ToSDLColor(m_majorColor);
    const gv::Vec2 screen = context.view.screenSize;
    SDL_Vertex* quads = context.drawList->AddQuads(place(), context.atlasTexture, SDL_BLENDMODE_BLEND, columns + rows);
    auto put = [&](SDL_Vertex* quad, float left, float top, float right, float bottom, SDL_Color color) {
        const SDL_FPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (int k = 0; k < 4; ++k) quad[k] = SDL_Vertex{corners[k], color, uv};
    };
    for (int i = 0; i < columns; ++i) {
        const int x = x0 + i;
        const bool isMajor = x % kMajorEvery == 0;
        const float sx = std::round(context.view.WorldToScreen({static_cast<float>(x), 0.0f}).x);
        const float half = isMajor ? 1.0f : 0.5f;
        put(quads + i * 4, sx - half, 0.0f, sx + half, screen.y, isMajor ? major : minor);
    }
    for (int j = 0; j < rows; ++j) {
        const int y = y0 + j;
        const bool isMajor = y % kMajorEvery == 0;
        const float sy = std::round(context.view.WorldToScreen({0.0f, static_cast<float>(y)}).y);
        const float half = isMajor ? 1.0f : 0.5f;
        // Rows start behind the columns, four vertices to a quad: with 6 columns the first row
        // begins at vertex 24.
        put(quads + (columns + j) * 4, 0.0f, sy - half, screen.x, sy + half, isMajor ? major : minor);
    }
}
