/*
 * Draws a string as one quad textured with a picture of its letters. Setters that change the
 * letters only mark the text dirty; Draw calls Rasterise when that mark is set or when the texture
 * belongs to another renderer, then places the quad as a sprite would be placed. Fonts are shared
 * by all texts through one cache keyed by pixel height, while each text owns its texture and gives
 * it back in ReleaseTexture.
 */
#include "engine/Render/TextMesh.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteRenderer.h"

namespace gv {

TextMesh::TextMesh() { SetSortingLayer("Effects"); }

TextMesh::~TextMesh() { ReleaseTexture(); }

void TextMesh::Reflect(Reflector& r) {
    r.Field("text", m_text);
    r.Field("characterSize", m_characterSize);
    r.Field("fontPixels", m_fontPixels);
    r.Field("color", m_color);
    r.Field("anchor", m_anchor);
    ReflectPlace(r);
    if (r.IsReading()) m_dirty = true;
}

// The destructor releases as well; the second call finds a null pointer and does nothing.
void TextMesh::OnDestroy() { ReleaseTexture(); }

void TextMesh::SetText(std::string text) {
    // An unchanged text keeps its texture, so setting the same string every frame costs no
    // rasterising.
    if (text == m_text) return;
    m_text = std::move(text);
    m_dirty = true;
}

void TextMesh::ReleaseTexture() {
    // A texture of a renderer that has gone went with it.
    if (m_texture && Renderer::Generation() == m_textureGeneration) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_textureRenderer = nullptr;
}

TTF_Font* TextMesh::Font(int pixels) {
    // Never destroyed, like the fonts in it: they serve every text until the process ends, and a cache
    // torn down at exit would only drop the pointers to fonts still open.
    static auto& fonts = *new std::map<int, TTF_Font*>();
    auto it = fonts.find(pixels);
    if (it != fonts.end()) return it->second;
    // A failed start of the library is not cached, so the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    const std::filesystem::path bundled = Resources::Root() / kFontFile;
    TTF_Font* font = TTF_OpenFont(std::filesystem::exists(bundled) ? bundled.c_str() : kSystemFont, pixels);
    if (!font) Log::Error(std::string("TextMesh::no font: ") + TTF_GetError());
    // A font that failed to open is stored as null too, so the error is logged once for each size.
    fonts[pixels] = font;
    return font;
}

void TextMesh::Rasterise(SDL_Renderer* renderer) {
    ReleaseTexture();
    m_dirty = false;
    // An empty text ends here without a texture, and Draw leaves it alone until it changes.
    // Failures further down leave m_textureRenderer null, so Draw sees a non-empty text as stale
    // and tries again next time.
    if (m_text.empty()) return;
    TTF_Font* font = Font(m_fontPixels);
    if (!font) return;
    // Letters are drawn white so that the vertex colour alone tints them; a new colour needs no
    // new texture.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, m_text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    m_texture = SDL_CreateTextureFromSurface(renderer, surface);
    m_texturePixels = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (!m_texture) return;
    SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
    m_textureRenderer = renderer;
    m_textureGeneration = Renderer::Generation();
    ++m_rasterCount;
}

Vec2 TextMesh::sizeUnits() const {
    if (m_texturePixels.y <= 0.0f) return {};
    // The width follows the texture's proportions: 120 by 60 pixels at a characterSize of 0.5 give
    // 1.0 by 0.5 units.
    const float scale = m_characterSize / m_texturePixels.y;
    return {m_texturePixels.x * scale, m_characterSize};
}

void TextMesh::Draw(RenderContext& context) {
    if (!context.renderer) return;
    // The generation is compared as well because a new renderer may sit at the address of the old
    // one.
    const bool stale = m_textureRenderer != context.renderer || m_textureGeneration != Renderer::Generation();
    if (m_dirty || (stale && !m_text.empty())) Rasterise(context.renderer);
    if (!m_texture) return;
    const Vec2 size = sizeUnits();
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 scale = t.lossyScale();
    const float radians = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 local[4] = {{-m_anchor.x * size.x, -m_anchor.y * size.y},
                           {(1 - m_anchor.x) * size.x, -m_anchor.y * size.y},
                           {(1 - m_anchor.x) * size.x, (1 - m_anchor.y) * size.y},
                           {-m_anchor.x * size.x, (1 - m_anchor.y) * size.y}};
    Vec2 corners[4];
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (int i = 0; i < 4; ++i) {
        const Vec2 v{local[i].x * scale.x, local[i].y * scale.y};
        corners[i] = {p.x + v.x * c - v.y * s, p.y + v.x * s + v.y * c};
        min = {std::min(min.x, corners[i].x), std::min(min.y, corners[i].y)};
        max = {std::max(max.x, corners[i].x), std::max(max.y, corners[i].y)};
    }
    if (!context.Overlaps(min, max)) return;
    SDL_Vertex* quad = context.drawList->AddQuads(place(), m_texture, SDL_BLENDMODE_BLEND, 1);
    WriteQuad(quad, context.view, corners, 0, 0, 1, 1, ToSDLColor(m_color));
}

}  // namespace gv
