/*
 * Draws a rectangle of the interface from one atlas region, or in plain colour when no sprite is
 * named. DrawUI gets the region from ResolveSprite, which remembers the index, then picks a way to
 * draw from the type, the border and the rotation. Turned images build and submit their own
 * vertices; the other kinds add quads between BeginItem and EndItem. Layout has to run first, as
 * sizes come from the laid-out screen rectangle.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

#include "engine/Core/Reflector.h"
#include "engine/Render/TextureAtlas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIDrawContext.h"

namespace gv {

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.ArtField("sprite", sprite);
    r.Field("type", type);
    r.Field("borderPixels", borderPixels);
    r.Field("borderScale", borderScale);
    r.Field("fillAmount", fillAmount);
    r.Field("fillOrigin", fillOrigin);
}

// Without an atlas it answers -1 and remembers nothing, so the lookup is tried again on the next
// draw.
int Image::ResolveSprite(const UIDrawContext& context) {
    const TextureAtlas* atlas = context.resources().atlas;
    if (!atlas) return -1;
    // The flag is needed besides the name: an image with no sprite starts with two equal empty
    // names and would otherwise keep the initial -1 and not be drawn.
    if (!m_resolved || m_resolvedSprite != sprite) {
        m_resolvedSprite = sprite;
        m_region = sprite.empty() ? atlas->Find("fx/white") : atlas->Find(sprite);
        m_resolved = true;
    }
    return m_region;
}

void Image::DrawUI(UIDrawContext& context, const RectTransform& rect) {
    const UIRect& screen = rect.screenRect();
    if (screen.width <= 0.0f || screen.height <= 0.0f) return;
    const int region = ResolveSprite(context);
    if (region < 0) return;
    const SpriteRegion& sprite = context.resources().atlas->region(region);
    const float degrees = transform().localRotation();
    // Turning applies to the Simple type alone, and is settled before BeginItem because DrawTurned
    // submits its geometry without opening an item.
    if (degrees != 0.0f && type == ImageType::Simple) {
        DrawTurned(context, screen, sprite, degrees);
        return;
    }
    context.BeginItem(context.resources().atlasTexture);
    // An empty name wins over the type. Sliced with a zero border falls through to the last branch
    // and is stretched whole.
    if (this->sprite.empty()) {
        context.AddSolidQuad(screen, color);
    } else if (type == ImageType::Sliced && borderPixels > 0.0f) {
        DrawSliced(context, screen, context.canvasScale() * rect.inherited().scale.x, color, region);
    } else if (type == ImageType::Filled) {
        DrawFilled(context, screen, color, region);
    } else if (type == ImageType::Tiled) {
        DrawTiled(context, screen, color, region);
    } else {
        context.AddSpriteQuad(sprite, screen, color);
    }
    context.EndItem();
}

void Image::DrawTurned(UIDrawContext& context, const UIRect& screen, const SpriteRegion& sprite, float degrees) {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    context.resources().atlas->UV(sprite.pixels, u0, v0, u1, v1);
    // A plain rectangle samples the middle of its region at each corner, so neighbouring atlas
    // pixels cannot bleed in.
    if (this->sprite.empty()) u0 = u1 = (u0 + u1) * 0.5f, v0 = v1 = (v0 + v1) * 0.5f;
    Color tint = color;
    tint.a *= context.alpha();
    const SDL_Color c{static_cast<Uint8>(std::clamp(tint.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                      static_cast<Uint8>(std::clamp(tint.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                      static_cast<Uint8>(std::clamp(tint.b, 0.0f, 1.0f) * 255.0f + 0.5f),
                      static_cast<Uint8>(std::clamp(tint.a, 0.0f, 1.0f) * 255.0f + 0.5f)};
    // Positive degrees turn anticlockwise as seen, as in the world; the screen's y grows downward.
    const float radians = -degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const Vec2 center = screen.center();
    const float hx = screen.width * 0.5f, hy = screen.height * 0.5f;
    // Clockwise from the top left, in the same order as us and vs. At 90 degrees cs is 0 and sn is
    // -1, so the corner (hx, hy) lands at (hy, -hx) from the centre.
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corners[i];
        vertices[i] = {{center.x + p.x * cs - p.y * sn, center.y + p.x * sn + p.y * cs}, c, {us[i], vs[i]}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    context.AddGeometry(context.resources().atlasTexture, vertices, 4, indices, 6);
}

// The border follows the canvas and the inherited scale: 8 sprite pixels at borderScale 1, canvas
// scale 1.5 and inherited scale 2 become 24 on screen.
void Image::DrawSliced(UIDrawContext& context, const UIRect& screen, float scale, Color tint, int region) {
    AddNineSlice(context, region, screen, borderPixels, borderPixels * borderScale * scale, tint);
}

void Image::AddNineSlice(UIDrawContext& context, int region, const UIRect& screen, float borderSpritePixels,
                         float borderScreenPixels, Color tint) {
    const SpriteRegion& sprite = context.resources().atlas->region(region);
    const float spriteW = static_cast<float>(sprite.pixels.width), spriteH = static_cast<float>(sprite.pixels.height);
    // The border in the sprite (a share of it) and on screen; a rectangle too small for two borders
    // shrinks them so they meet in the middle.
    const float sx = std::min(borderSpritePixels / spriteW, 0.5f), sy = std::min(borderSpritePixels / spriteH, 0.5f);
    const float bx = std::min(borderScreenPixels, screen.width * 0.5f);
    const float by = std::min(borderScreenPixels, screen.height * 0.5f);
    const float xs[4] = {screen.x, screen.x + bx, screen.x + screen.width - bx, screen.x + screen.width};
    const float ys[4] = {screen.y, screen.y + by, screen.y + screen.height - by, screen.y + screen.height};
    // These cuts pair with xs and ys: an 8 pixel border of a 32 pixel sprite gives 0, 0.25, 0.75,
    // 1.
    const float us[4] = {0.0f, sx, 1.0f - sx, 1.0f};
    const float vs[4] = {0.0f, sy, 1.0f - sy, 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const UIRect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            context.AddSpriteQuad(sprite, part, tint, us[i], vs[j], us[i + 1], vs[j + 1]);
        }
    }
}

void Image::DrawTiled(UIDrawContext& context, const UIRect& screen, Color tint, int region) {
    const SpriteRegion& sprite = context.resources().atlas->region(region);
    const float spriteW = static_cast<float>(sprite.pixels.width), spriteH = static_cast<float>(sprite.pixels.height);
    if (spriteW <= 0.0f || spriteH <= 0.0f) return;
    // Each repeat keeps the sprite's proportions at the rectangle's height; the last one is cut.
    const float tileWidth = std::max(1.0f, screen.height * spriteW / spriteH);
    // A 64 by 32 sprite in a rectangle 100 wide and 20 high gives tiles of 40, 40 and 20, the last
    // showing half the sprite. The least tile width of 1 keeps the loop advancing; a remainder of
    // half a pixel or less is not drawn.
    for (float x = screen.x; x < screen.x + screen.width - 0.5f; x += tileWidth) {
        const float width = std::min(tileWidth, screen.x + screen.width - x);
        context.AddSpriteQuad(sprite, {x, screen.y, width, screen.height}, tint, 0.0f, 0.0f, width / tileWidth, 1.0f);
    }
}

// Cuts the rectangle and the sprite by the same share, so the picture is uncovered rather than
// squeezed.
void Image::DrawFilled(UIDrawContext& context, const UIRect& screen, Color tint, int region) {
    const SpriteRegion& sprite = context.resources().atlas->region(region);
    const float t = std::clamp(fillAmount, 0.0f, 1.0f);
    if (t <= 0.0f) return;
    UIRect part = screen;
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    switch (fillOrigin) {
        case FillOrigin::Left:
            part.width *= t;
            s1 = t;
            break;
        // With 0.25 shown of a rectangle at x 100 and 200 wide, the part is 50 wide at x 250 and
        // samples the sprite from 0.75 to 1.
        case FillOrigin::Right:
            part.width *= t;
            part.x = screen.x + screen.width - part.width;
            s0 = 1.0f - t;
            break;
        case FillOrigin::Top:
            part.height *= t;
            t1 = t;
            break;
        case FillOrigin::Bottom:
            part.height *= t;
            part.y = screen.y + screen.height - part.height;
            t0 = 1.0f - t;
            break;
    }
    context.AddSpriteQuad(sprite, part, tint, s0, t0, s1, t1);
}

}  // namespace gv
