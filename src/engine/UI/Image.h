#pragma once
// A sprite of the texture atlas (or a plain tinted rectangle when no sprite is named) filling its
// RectTransform: stretched whole, sliced into nine parts whose corners keep their size (panels and
// buttons of any size), filled part way (bars and round timers read as a share), or tiled along
// its width at the height of the rectangle (a band of warning stripes). A whole (simple) image
// turns with its object's rotation about its centre (a spinner).

#include <string>

#include "engine/Core/Reflector.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace gv {

enum class ImageType { Simple, Sliced, Filled, Tiled };
// Where a filled image starts filling from.
enum class FillOrigin { Left, Right, Top, Bottom };

}  // namespace gv

GV_ENUM_NAMES(gv::ImageType, "Simple", "Sliced", "Filled", "Tiled");
GV_ENUM_NAMES(gv::FillOrigin, "Left", "Right", "Top", "Bottom");

namespace gv {

struct SpriteRegion;

class Image : public Graphic {
    GV_COMPONENT(Image)
public:
    std::string sprite;  // sprite name in the atlas; empty draws a solid rectangle
    ImageType type = ImageType::Simple;
    // Sliced: the width of the sprite's fixed border, in sprite pixels; drawn at that many reference
    // pixels times borderScale.
    float borderPixels = 0.0f;
    float borderScale = 1.0f;
    // Filled: the share shown, 0..1, from fillOrigin.
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;

    void Reflect(Reflector& r) override;
    void DrawUI(UIDrawContext& context, const RectTransform& rect) override;

    // A sprite sliced into nine parts over `screen`: corners of `borderSpritePixels` drawn at
    // `borderScreenPixels` each (a frame of any size), inside an item the caller opened.
    static void AddNineSlice(UIDrawContext& context, int region, const UIRect& screen, float borderSpritePixels,
                             float borderScreenPixels, Color tint);

private:
    int ResolveSprite(const UIDrawContext& context);
    void DrawSliced(UIDrawContext& context, const UIRect& screen, float scale, Color tint, int region);
    void DrawTurned(UIDrawContext& context, const UIRect& screen, const SpriteRegion& sprite, float degrees);
    void DrawFilled(UIDrawContext& context, const UIRect& screen, Color tint, int region);
    void DrawTiled(UIDrawContext& context, const UIRect& screen, Color tint, int region);

    // The atlas index of `sprite`, looked up again only when the name changes.
    std::string m_resolvedSprite;
    int m_region = -1;
    bool m_resolved = false;
};

}  // namespace gv
