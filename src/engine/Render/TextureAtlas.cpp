/*
 * Paints sprites on a Canvas of float colours and packs them into the one RGBA byte picture of a
 * TextureAtlas. Most shapes go through Canvas::Blend, which ignores pixels outside the canvas, so
 * they may overhang its edges. Add copies a finished canvas into the atlas and records its region;
 * Find, region and UV then lead from a name to texture coordinates. CreateTexture uploads the
 * bytes as they are at that moment, so sprites have to be added before it.
 */
#include "engine/Render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace gv {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color Scaled(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color Toward(Color c, Color target, float t) { return Color::Lerp(c, target, t).WithAlpha(c.a); }
}  // namespace

// Source-over for colours not multiplied by their alpha: both are weighted by alpha, summed and
// divided by the resulting alpha. Red at 0.5 over opaque blue gives alpha 1 and (0.5, 0, 0.5);
// over a clear pixel the result is the source colour itself.
void Canvas::Blend(int x, int y, Color c) {
    if (!Contains(x, y) || c.a <= 0.0f) return;
    Color& d = m_pixels[Index(x, y)];
    const float a = c.a + d.a * (1.0f - c.a);
    if (a <= 0.0f) return;
    d = {(c.r * c.a + d.r * d.a * (1.0f - c.a)) / a, (c.g * c.a + d.g * d.a * (1.0f - c.a)) / a,
         (c.b * c.a + d.b * d.a * (1.0f - c.a)) / a, a};
}

void Canvas::FillRect(int x, int y, int w, int h, Color c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
    for (int j = static_cast<int>(cy - ry) - 1; j <= static_cast<int>(cy + ry) + 1; ++j) {
        for (int i = static_cast<int>(cx - rx) - 1; i <= static_cast<int>(cx + rx) + 1; ++i) {
            // The pixel's centre decides: with cx 8 and rx 3, pixel 5 gives -0.83 and can be
            // inside, pixel 4 gives -1.17 and is out. The loops reach one pixel further because
            // the casts truncate.
            const float dx = (static_cast<float>(i) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(j) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) Blend(i, j, c);
        }
    }
}

void Canvas::FillCircle(float cx, float cy, float radius, Color c) { FillEllipse(cx, cy, radius, radius, c); }

void Canvas::FillRoundedRect(int x, int y, int w, int h, int radius, Color c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // How far the pixel lies inside a corner's square, 0 along the straight parts. With
            // radius 4 the outermost pixel has dx 3 and dy 3, and 18 > 16 leaves it out; its
            // neighbour has 2 and 3, and 13 is filled.
            const int dx = std::max({x + radius - i - 1, 0, i - (x + w - radius)});
            const int dy = std::max({y + radius - j - 1, 0, j - (y + h - radius)});
            if (dx * dx + dy * dy <= radius * radius) Blend(i, j, c);
        }
    }
}

void Canvas::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const int minX = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
    const int maxX = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
    const int minY = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
    const int maxY = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
    auto edge = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const float area = edge(a, b, c);
    // Corners on one line enclose nothing, and their area would be a division by zero below.
    if (std::abs(area) < 1e-6f) return;
    for (int j = minY; j <= maxY; ++j) {
        for (int i = minX; i <= maxX; ++i) {
            const Vec2 p{static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f};
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // the corners may come in any order.
            const float w0 = edge(b, c, p) / area;
            const float w1 = edge(c, a, p) / area;
            const float w2 = edge(a, b, p) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(i, j, color);
        }
    }
}

void Canvas::Line(Vec2 a, Vec2 b, float thickness, Color c) {
    const float length = Vec2::Distance(a, b);
    // Discs are stamped about half a pixel apart; two equal end points still give one step and so
    // a dot.
    const int steps = std::max(1, static_cast<int>(length * 2.0f));
    for (int s = 0; s <= steps; ++s) {
        const Vec2 p = Vec2::Lerp(a, b, static_cast<float>(s) / static_cast<float>(steps));
        const float r = thickness * 0.5f;
        for (int j = static_cast<int>(p.y - r - 1); j <= static_cast<int>(p.y + r + 1); ++j) {
            for (int i = static_cast<int>(p.x - r - 1); i <= static_cast<int>(p.x + r + 1); ++i) {
                const float dx = static_cast<float>(i) + 0.5f - p.x;
                const float dy = static_cast<float>(j) + 0.5f - p.y;
                // The nearest pixel centre is at most 0.5 away on each axis, 0.5 when squared and
                // summed. The extra 0.25 therefore leaves no gaps in a line of thickness 1. Set
                // replaces pixels, so overlapping discs do not build up a translucent colour.
                if (dx * dx + dy * dy <= r * r + 0.25f) Set(i, j, c);
            }
        }
    }
}

void Canvas::Glow(float cx, float cy, float radius, Color c) {
    for (int j = static_cast<int>(cy - radius); j <= static_cast<int>(cy + radius); ++j) {
        for (int i = static_cast<int>(cx - radius); i <= static_cast<int>(cx + radius); ++i) {
            const float d = std::hypot(static_cast<float>(i) + 0.5f - cx, static_cast<float>(j) + 0.5f - cy) / radius;
            if (d >= 1.0f) continue;
            // Squared, so the light drops quickly: halfway out a quarter of the alpha is left.
            const float falloff = (1.0f - d) * (1.0f - d);
            Blend(i, j, c.WithAlpha(c.a * falloff));
        }
    }
}

void Canvas::HazardStripes(int x, int y, int w, int h, int stripeWidth) {
    const Color yellow = Color::FromHex(0xE8C22E);
    const Color black = Color::FromHex(0x17181C);
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // Pixels with the same sum of offsets share a band, which makes the slant. With
            // stripeWidth 4, sums 0 to 3 are yellow and 4 to 7 black; stripeWidth must not be
            // zero.
            const int band = ((i - x) + (j - y)) / stripeWidth;
            Set(i, j, band % 2 == 0 ? yellow : black);
        }
    }
}

void Canvas::Stylize(Color outline, float highlight, float shade) {
    // Neighbours are read from a copy; otherwise outline pixels just written would count as opaque
    // and the outline would grow across the canvas.
    const Canvas source = *this;
    auto opaque = [&](int x, int y) { return source.Get(x, y).a > 0.5f; };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            Color c = source.Get(x, y);
            if (opaque(x, y)) {
                // Only the first matching side applies, top before bottom before left before
                // right. Outside the canvas counts as clear, so a shape touching the border is
                // shaded there but has no room for its outline.
                if (!opaque(x, y - 1)) c = Toward(c, Color::White(), highlight);
                else if (!opaque(x, y + 1)) c = Scaled(c, 1.0f - shade);
                else if (!opaque(x - 1, y)) c = Toward(c, Color::White(), highlight * 0.4f);
                else if (!opaque(x + 1, y)) c = Scaled(c, 1.0f - shade * 0.6f);
                Set(x, y, c);
            } else if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)) {
                Set(x, y, outline);
            }
        }
    }
}

void Canvas::Draw(const Canvas& source, int x, int y) {
    for (int j = 0; j < source.height(); ++j)
        for (int i = 0; i < source.width(); ++i) Blend(x + i, y + j, source.Get(i, j));
}

TextureAtlas::TextureAtlas(int width, int height, float pixelsPerUnit)
    : m_width(width), m_height(height), m_pixelsPerUnit(pixelsPerUnit), m_rgba(static_cast<size_t>(width * height * 4), 0) {}

int TextureAtlas::Add(std::string name, const Canvas& picture, Vec2 pivot) {
    const int w = picture.width() + 2 * kGutterPixels;
    const int h = picture.height() + 2 * kGutterPixels;
    // Sprites fill shelves from left to right, each shelf as tall as its tallest sprite. At width
    // 1024, 32-pixel pictures take 36 with their gutters, so 28 fit and the next opens a new shelf
    // below.
    if (m_cursorX + w > m_width) {
        m_cursorX = 0;
        m_cursorY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (w > m_width || m_cursorY + h > m_height) return -1;
    const int left = m_cursorX + kGutterPixels;
    const int top = m_cursorY + kGutterPixels;
    for (int j = -kGutterPixels; j < picture.height() + kGutterPixels; ++j) {
        for (int i = -kGutterPixels; i < picture.width() + kGutterPixels; ++i) {
            // Clamping repeats the nearest edge pixel into the gutter.
            const Color c = picture.Get(std::clamp(i, 0, picture.width() - 1), std::clamp(j, 0, picture.height() - 1));
            const size_t at = (static_cast<size_t>(top + j) * static_cast<size_t>(m_width) + static_cast<size_t>(left + i)) * 4;
            m_rgba[at] = ToByte(c.r);
            m_rgba[at + 1] = ToByte(c.g);
            m_rgba[at + 2] = ToByte(c.b);
            m_rgba[at + 3] = ToByte(c.a);
        }
    }
    m_cursorX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    SpriteRegion region;
    region.name = name;
    // The region leaves the gutter out; only filtering at the sprite's edge reaches it.
    region.pixels = {left, top, picture.width(), picture.height()};
    region.pivot = pivot;
    region.sizeUnits = {static_cast<float>(picture.width()) / m_pixelsPerUnit,
                        static_cast<float>(picture.height()) / m_pixelsPerUnit};
    const int index = static_cast<int>(m_regions.size());
    m_regions.push_back(std::move(region));
    // Adding a name again points it at the new region; the old one keeps its index, so indices
    // already handed out stay valid.
    m_byName[std::move(name)] = index;
    return index;
}

int TextureAtlas::Add(std::string name, const Canvas& picture, Vec2 pivot, Vec2 sizeUnits) {
    const int index = Add(std::move(name), picture, pivot);
    if (index >= 0) m_regions[static_cast<size_t>(index)].sizeUnits = sizeUnits;
    return index;
}

void TextureAtlas::Alias(std::string alias, std::string_view existing) {
    const int index = Find(existing);
    // The alias stores the index, so both names share one region; an unknown existing name adds
    // nothing.
    if (index >= 0) m_byName[std::move(alias)] = index;
}

int TextureAtlas::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? -1 : it->second;
}

void TextureAtlas::UV(const RectI& pixels, float& u0, float& v0, float& u1, float& v1) const {
    u0 = static_cast<float>(pixels.x) / static_cast<float>(m_width);
    v0 = static_cast<float>(pixels.y) / static_cast<float>(m_height);
    u1 = static_cast<float>(pixels.x + pixels.width) / static_cast<float>(m_width);
    v1 = static_cast<float>(pixels.y + pixels.height) / static_cast<float>(m_height);
}

SDL_Texture* TextureAtlas::CreateTexture(SDL_Renderer* renderer) const {
    // ABGR8888 names a packed 32-bit value, whose bytes lie in memory as R, G, B, A on
    // little-endian machines, matching m_rgba.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, m_rgba.data(), m_width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace gv
