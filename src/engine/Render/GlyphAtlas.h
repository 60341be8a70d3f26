#pragma once
// The interface's letters: each character is rasterised once per pixel size with SDL2_ttf into one
// shared picture, so every text on screen draws from a single texture and many texts batch into one
// draw call. The picture lives in memory; a renderer's texture of it is refreshed only where new
// letters were added.
//
// When the picture is full it is emptied at the start of the next frame (generation() changes) and
// the texts lay themselves out again; until then letters that do not fit are left out.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Math/RectI.h"

typedef struct _TTF_Font TTF_Font;

namespace gv {

class GlyphAtlas {
public:
    static constexpr int kSizePixels = 1024;
    // Letter sizes are kept within these bounds (screen pixels).
    static constexpr int kMinFontPixels = 6;
    static constexpr int kMaxFontPixels = 160;
    // Empty pixels around each letter so filtering never pulls in a neighbour.
    static constexpr int kPaddingPixels = 1;

    struct Glyph {
        RectI pixels;       // in the picture; empty for blanks such as the space
        int offsetX = 0;    // from the pen position to the picture's left edge
        int offsetY = 0;    // from the line's top to the picture's top edge
        int advance = 0;    // pen movement
    };
    struct Metrics {
        int ascent = 0;
        int lineSkip = 0;   // from one line's top to the next one's
    };

    static GlyphAtlas& Shared();

    // The letter at this size, rasterised on first use; null when no font could be opened or the
    // picture is full. Characters the font lacks draw as its missing-glyph box.
    const Glyph* Get(uint32_t codepoint, int fontPixels);
    Metrics MetricsFor(int fontPixels);
    int Kerning(uint32_t previous, uint32_t codepoint, int fontPixels);
    static int ClampFontPixels(float pixels);

    // Called once a frame before texts are laid out: empties a full picture.
    void BeginFrame();
    // The texture of the picture for this renderer, brought up to date; null without a renderer.
    SDL_Texture* Texture(SDL_Renderer* renderer);
    uint32_t generation() const { return m_generation; }
    size_t glyphCount() const { return m_glyphs.size(); }
    bool HasFont();

private:
    GlyphAtlas();
    ~GlyphAtlas();
    TTF_Font* Font(int fontPixels);
    bool Pack(int width, int height, RectI& out);
    void Clear();
    static uint64_t KeyOf(uint32_t codepoint, int fontPixels) {
        return (static_cast<uint64_t>(fontPixels) << 32) | codepoint;
    }

    std::vector<uint8_t> m_rgba;  // white letters, coverage in alpha
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    std::map<int, TTF_Font*> m_fonts;
    bool m_fontMissing = false;
    int m_cursorX = 0;
    int m_cursorY = 0;
    int m_shelfHeight = 0;
    bool m_full = false;
    uint32_t m_generation = 1;
    // Rows changed since the last upload (m_dirtyEnd <= m_dirtyBegin: none).
    int m_dirtyBegin = 0;
    int m_dirtyEnd = 0;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureRenderer = nullptr;
    uint64_t m_textureRendererGeneration = 0;
};

}  // namespace gv
