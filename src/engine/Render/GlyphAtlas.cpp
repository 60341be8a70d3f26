/*
 * Rasterises letters on demand into a picture in memory and mirrors that picture in an SDL
 * texture. Get looks a letter up by size and codepoint; on a miss it renders it with Font's font,
 * finds a place with Pack, copies the alpha and widens the range of dirty rows. Texture later
 * uploads just those rows, so it has to be called after the frame's letters were fetched. When
 * Pack finds no room, Get sets m_full, and the next BeginFrame empties everything.
 */
#include "engine/Render/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Core/Log.h"
#include "engine/Core/Resources.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextMesh.h"

namespace gv {

GlyphAtlas::GlyphAtlas() : m_rgba(static_cast<size_t>(kSizePixels) * kSizePixels * 4, 0) {
    // White everywhere: the vertex colour tints it, the alpha is the letter.
    for (size_t i = 0; i < m_rgba.size(); i += 4) m_rgba[i] = m_rgba[i + 1] = m_rgba[i + 2] = 255;
    m_glyphs.reserve(1024);
}

// Fonts and the texture go with SDL at exit; closing them after TTF_Quit would be the fault.
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas* atlas = new GlyphAtlas();  // never destroyed: it outlives every renderer
    return *atlas;
}

int GlyphAtlas::ClampFontPixels(float pixels) {
    // Written as a negated comparison so that NaN also ends at the minimum. Otherwise 3.2 rounds
    // to 3 and is raised to 6, and 500 is lowered to 160.
    if (!(pixels > 0.0f)) return kMinFontPixels;
    return std::clamp(static_cast<int>(std::lround(pixels)), kMinFontPixels, kMaxFontPixels);
}

TTF_Font* GlyphAtlas::Font(int fontPixels) {
    auto it = m_fonts.find(fontPixels);
    if (it != m_fonts.end()) return it->second;
    // After one failure no further size is tried, so the error is logged once and not for every
    // letter. Sizes opened earlier are still served by the lookup above.
    if (m_fontMissing) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("GlyphAtlas::no text drawing: ") + TTF_GetError());
        m_fontMissing = true;
        return nullptr;
    }
    const std::filesystem::path bundled = Resources::Root() / TextMesh::kFontFile;
    const std::string file = std::filesystem::exists(bundled) ? bundled.string() : TextMesh::kSystemFont;
    TTF_Font* font = TTF_OpenFont(file.c_str(), fontPixels);
    if (!font) {
        Log::Error("GlyphAtlas::no font " + file + ": " + TTF_GetError());
        m_fontMissing = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts[fontPixels] = font;
    return font;
}

// Tests by really opening a 24-pixel font, which then stays cached.
bool GlyphAtlas::HasFont() { return Font(kMinFontPixels * 4) != nullptr; }

GlyphAtlas::Metrics GlyphAtlas::MetricsFor(int fontPixels) {
    TTF_Font* font = Font(fontPixels);
    // Without a font the pixel size stands in for both values, so line spacing does not collapse
    // to zero.
    if (!font) return {fontPixels, fontPixels};
    return {TTF_FontAscent(font), TTF_FontLineSkip(font)};
}

int GlyphAtlas::Kerning(uint32_t previous, uint32_t codepoint, int fontPixels) {
    TTF_Font* font = Font(fontPixels);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint) : 0;
}

// Fills the picture in shelves: letters go left to right, and the tallest one sets where the next
// shelf starts. A 10x12 letter takes a 12x14 cell with its padding; at cursor 1020 it would reach
// 1032, past 1024, so it opens a new shelf. The rectangle handed back excludes the padding.
bool GlyphAtlas::Pack(int width, int height, RectI& out) {
    const int w = width + 2 * kPaddingPixels, h = height + 2 * kPaddingPixels;
    if (w > kSizePixels || h > kSizePixels) return false;
    if (m_cursorX + w > kSizePixels) {
        m_cursorX = 0;
        m_cursorY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_cursorY + h > kSizePixels) return false;
    out = {m_cursorX + kPaddingPixels, m_cursorY + kPaddingPixels, width, height};
    m_cursorX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(uint32_t codepoint, int fontPixels) {
    const uint64_t key = KeyOf(codepoint, fontPixels);
    // Letters already stored are still found when the picture is full; only new ones are refused.
    // The pointer survives later insertions, since unordered_map does not move its elements, but
    // not Clear.
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
    if (m_full) return nullptr;
    TTF_Font* font = Font(fontPixels);
    if (!font) return nullptr;

    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    // Converted to a known layout so that the alpha can be read as the top byte of each pixel.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (surface) {
        // Only the inked part is kept; the pen sits where the font put it in the surface.
        int left = surface->w, top = surface->h, right = -1, bottom = -1;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if ((row[x] >> 24) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // A letter reaching left of the pen has a negative minX, and the surface then starts that
        // far left. With minX -2 the pen is at column 2, so ink starting in column 0 gets offsetX
        // -2.
        const int penInSurface = std::max(0, -minX);
        // The bounds start inverted, so a surface without ink leaves right below left. Such a
        // letter takes no room in the picture but keeps its advance.
        if (right >= left) {
            RectI place;
            if (!Pack(right - left + 1, bottom - top + 1, place)) {
                SDL_FreeSurface(surface);
                m_full = true;
                return nullptr;
            }
            for (int y = 0; y < place.height; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                                  (top + y) * surface->pitch);
                uint8_t* out = &m_rgba[(static_cast<size_t>(place.y + y) * kSizePixels + static_cast<size_t>(place.x)) * 4];
                // Only alpha is written; the constructor already made every pixel white.
                for (int x = 0; x < place.width; ++x) out[x * 4 + 3] = static_cast<uint8_t>(row[left + x] >> 24);
            }
            glyph.pixels = place;
            glyph.offsetX = left - penInSurface;
            glyph.offsetY = top;
            // An empty range is replaced, not widened; otherwise its old bounds would drag in
            // unchanged rows. Rows 1 to 13 joined with 15 to 30 become 1 to 30.
            if (m_dirtyEnd <= m_dirtyBegin) {
                m_dirtyBegin = place.y;
                m_dirtyEnd = place.y + place.height;
            } else {
                m_dirtyBegin = std::min(m_dirtyBegin, place.y);
                m_dirtyEnd = std::max(m_dirtyEnd, place.y + place.height);
            }
        }
        SDL_FreeSurface(surface);
    }
    // Blank letters and ones that failed to render are stored too, so they are not rendered again
    // on each request.
    return &m_glyphs.emplace(key, glyph).first->second;
}

void GlyphAtlas::Clear() {
    m_glyphs.clear();
    for (size_t i = 3; i < m_rgba.size(); i += 4) m_rgba[i] = 0;
    m_cursorX = m_cursorY = m_shelfHeight = 0;
    m_full = false;
    m_dirtyBegin = 0;
    // All rows are marked, because the texture still shows the old letters.
    m_dirtyEnd = kSizePixels;
    ++m_generation;
}

void GlyphAtlas::BeginFrame() {
    if (m_full) Clear();
}

SDL_Texture* GlyphAtlas::Texture(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    // The address alone is not enough: a new renderer may be allocated where the old one was, and
    // the generation number tells them apart.
    const bool stale = m_textureRenderer != renderer || m_textureRendererGeneration != Renderer::Generation();
    if (stale || !m_texture) {
        // A texture of a renderer that has gone went with it.
        if (m_texture && !stale) SDL_DestroyTexture(m_texture);
        // On little-endian machines ABGR8888 lies in memory as red, green, blue, alpha, the byte
        // order of m_rgba.
        m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSizePixels,
                                      kSizePixels);
        m_textureRenderer = renderer;
        m_textureRendererGeneration = Renderer::Generation();
        // The dirty range stays untouched on failure, and the null texture makes the next call try
        // again.
        if (!m_texture) return nullptr;
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
        // A new texture has no defined content, so the whole picture must be uploaded.
        m_dirtyBegin = 0;
        m_dirtyEnd = kSizePixels;
    }
    if (m_dirtyEnd > m_dirtyBegin) {
        const SDL_Rect rows{0, m_dirtyBegin, kSizePixels, m_dirtyEnd - m_dirtyBegin};
        SDL_UpdateTexture(m_texture, &rows, &m_rgba[static_cast<size_t>(m_dirtyBegin) * kSizePixels * 4],
                          kSizePixels * 4);
        m_dirtyBegin = m_dirtyEnd = 0;
    }
    return m_texture;
}

}  // namespace gv
