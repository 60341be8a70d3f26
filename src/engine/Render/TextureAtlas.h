#pragma once
// One picture holding many named sprites, kept in memory as RGBA pixels so it can be made and
// checked without a renderer, and uploaded once per SDL renderer.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/RectI.h"
#include "engine/Math/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gv {

// A sprite: a rectangle of the atlas with its drawing defaults.
struct SpriteRegion {
    std::string name;
    RectI pixels;  // x, y from the atlas' top-left
    // Where the sprite is held, 0..1 from its bottom-left.
    Vec2 pivot{0.5f, 0.5f};
    // Size drawn in world units when a renderer asks for none.
    Vec2 sizeUnits{1.0f, 1.0f};
};

// A straight-alpha RGBA picture with simple painting helpers.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height)
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height), Color::Clear()) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Color Get(int x, int y) const { return Contains(x, y) ? m_pixels[Index(x, y)] : Color::Clear(); }
    void Set(int x, int y, Color c) {
        if (Contains(x, y)) m_pixels[Index(x, y)] = c;
    }
    // Paints `c` over the pixel by its alpha.
    void Blend(int x, int y, Color c);
    void FillRect(int x, int y, int w, int h, Color c);
    void FillCircle(float cx, float cy, float radius, Color c);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c);
    void FillRoundedRect(int x, int y, int w, int h, int radius, Color c);
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void Line(Vec2 a, Vec2 b, float thickness, Color c);
    // A soft round glow: full colour at the centre fading to nothing at the radius.
    void Glow(float cx, float cy, float radius, Color c);
    // Yellow-black stripes slanting across the rectangle.
    void HazardStripes(int x, int y, int w, int h, int stripeWidth);
    // Lit from above: opaque pixels under transparency get lighter, those over it darker; then a dark
    // outline around the shape. Gives every sprite the same readable finish.
    void Stylize(Color outline, float highlight = 0.35f, float shade = 0.3f);
    void Draw(const Canvas& source, int x, int y);

    const std::vector<Color>& pixels() const { return m_pixels; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * m_width + x); }
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

class TextureAtlas {
public:
    // Transparent border around each sprite, filled with its edge pixels so filtering never pulls in a
    // neighbour.
    static constexpr int kGutterPixels = 2;

    explicit TextureAtlas(int width = 1024, int height = 1024, float pixelsPerUnit = 32.0f);

    int width() const { return m_width; }
    int height() const { return m_height; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }

    // Packs the picture in; answers the new sprite's index, or -1 when the atlas is full.
    int Add(std::string name, const Canvas& picture, Vec2 pivot = {0.5f, 0.5f});
    // The same, drawn at `sizeUnits` instead of its pixel size (far scenery painted at a coarser grain).
    int Add(std::string name, const Canvas& picture, Vec2 pivot, Vec2 sizeUnits);
    // A second name for an existing sprite.
    void Alias(std::string alias, std::string_view existing);
    // -1 when there is no such sprite.
    int Find(std::string_view name) const;
    const SpriteRegion& region(int index) const { return m_regions[static_cast<size_t>(index)]; }
    size_t regionCount() const { return m_regions.size(); }
    // Rows of the atlas taken so far, from the top (the shelf being filled included).
    int usedHeight() const { return m_cursorY + m_shelfHeight; }
    // Texture coordinates 0..1 of a pixel rectangle.
    void UV(const RectI& pixels, float& u0, float& v0, float& u1, float& v1) const;

    // RGBA8 bytes, row by row from the top.
    const std::vector<uint8_t>& rgba() const { return m_rgba; }
    // A new static texture of the atlas for this renderer (owned by the caller), or nullptr.
    SDL_Texture* CreateTexture(SDL_Renderer* renderer) const;

private:
    int m_width;
    int m_height;
    float m_pixelsPerUnit;
    std::vector<uint8_t> m_rgba;
    std::vector<SpriteRegion> m_regions;
    // Looked up by string_view without making a string: sprites are found while drawing.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_byName;
    // Shelf packing.
    int m_cursorX = 0;
    int m_cursorY = 0;
    int m_shelfHeight = 0;
};

}  // namespace gv
