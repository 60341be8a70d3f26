#pragma once
// A drop shadow under a sprite: on its first frame a tinted copy of the sprite is made as a child
// named "<object>_shadow", shifted by m_offset and drawn one order step behind the source. The copy
// is made once; a later change of the source's picture is not followed.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/SpriteRenderer.h"

class SpriteShadow : public gv::Component {
    GV_COMPONENT(SpriteShadow)
public:
    static constexpr gv::Vec2 kDefaultOffset{0.15f, -0.15f};
    static constexpr gv::Color kDefaultColor{0.0f, 0.0f, 0.0f, 0.25f};
    static constexpr const char* kShadowSuffix = "_shadow";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    // The tinted copy of `source` as a child of its object (shared with the enemy shadow).
    static gv::GameObject* MakeCopy(gv::SpriteRenderer& source, gv::Vec2 offset, gv::Color color);

    gv::Vec2 m_offset = kDefaultOffset;
    gv::Color m_color = kDefaultColor;

protected:
    gv::Ref<gv::SpriteRenderer> m_spriteRenderer;
};
