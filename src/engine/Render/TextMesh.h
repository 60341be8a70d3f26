#pragma once
// Text standing in the world (signs, floating numbers): rasterised once into a texture of its own and
// drawn again from it every frame; the texture is made anew only when the text, its size or the
// renderer changes.

#include <SDL.h>

#include <string>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/Renderable.h"

typedef struct _TTF_Font TTF_Font;

namespace gv {

class TextMesh : public Renderable {
    GV_COMPONENT(TextMesh)
public:
    // Letters are rasterised at this height in pixels and scaled to characterSize in the world.
    static constexpr int kDefaultFontPixels = 48;
    // The font file looked for in the assets first, then in the system's fonts.
    static constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    TextMesh();
    ~TextMesh() override;
    void Reflect(Reflector& r) override;
    void OnDestroy() override;
    void Draw(RenderContext& context) override;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    // Height of one line in world units.
    void SetCharacterSize(float units) { m_characterSize = units; }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // Where the object's position sits on the text, 0..1 from its bottom-left.
    void SetAnchor(Vec2 anchor) { m_anchor = anchor; }
    // How many times the text was rasterised (a steady text: once).
    int rasterCount() const { return m_rasterCount; }
    Vec2 sizeUnits() const;

private:
    static TTF_Font* Font(int pixels);
    void Rasterise(SDL_Renderer* renderer);
    void ReleaseTexture();

    std::string m_text;
    float m_characterSize = 0.5f;
    int m_fontPixels = kDefaultFontPixels;
    Color m_color = Color::White();
    Vec2 m_anchor{0.5f, 0.5f};
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureRenderer = nullptr;
    uint64_t m_textureGeneration = 0;
    Vec2 m_texturePixels{};
    bool m_dirty = true;
    int m_rasterCount = 0;
};

}  // namespace gv
