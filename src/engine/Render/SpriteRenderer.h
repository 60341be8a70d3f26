#pragma once
// A sprite of the game's atlas on its object: tint, flips, pivot and a size in world units (the
// sprite's own size when none is set), turned and scaled with the object.

#include <string>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/Renderable.h"

namespace gv {

class SpriteRenderer : public Renderable {
    GV_COMPONENT(SpriteRenderer)
public:
    void Reflect(Reflector& r) override;
    void Draw(RenderContext& context) override;

    const std::string& sprite() const { return m_sprite; }
    // A name of the atlas ("pickup/coin"); an unknown name draws nothing.
    void SetSprite(std::string name) {
        m_sprite = std::move(name);
        m_region = kUnresolved;
    }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    bool flipY() const { return m_flipY; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    void SetFlipY(bool flip) { m_flipY = flip; }
    // Zero size: the sprite's own size.
    void SetSize(Vec2 units) { m_size = units; }
    void SetPivot(Vec2 pivot) {
        m_pivot = pivot;
        m_hasPivot = true;
    }
    // The same picture as `other`: sprite, flips, size and pivot (not its tint or drawing place).
    void CopyShapeFrom(const SpriteRenderer& other);
    bool additive() const { return m_additive; }
    // Additive sprites brighten what is behind them (glows, beams).
    void SetAdditive(bool additive) { m_additive = additive; }

private:
    static constexpr int kUnresolved = -2;

    std::string m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_additive = false;
    Vec2 m_size{};
    Vec2 m_pivot{0.5f, 0.5f};
    bool m_hasPivot = false;
    int m_region = kUnresolved;
};

// Writes one textured quad; shared by the drawables. Corners are in world space, counter-clockwise
// from bottom-left; uv0 is the top-left texture corner.
void WriteQuad(SDL_Vertex* quad, const ViewTransform& view, const Vec2 corners[4], float u0, float v0, float u1,
               float v1, SDL_Color color, bool flipX = false, bool flipY = false);
SDL_Color ToSDLColor(Color c);

}  // namespace gv
