#pragma once
// A coloured lamp: green when active, red when not (both set in the scene). Enemies show with it that
// they noticed the player; checkpoints, keys and doors show their state.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Render/SpriteRenderer.h"

class Signal : public gv::Component {
    GV_COMPONENT(Signal)
public:
    void Reflect(gv::Reflector& r) override;

    // Both do nothing without a sprite renderer.
    void Activate();
    void Deactivate();

    gv::Ref<gv::SpriteRenderer> m_spriteRenderer;
    gv::Color m_activate{0.0f, 1.0f, 0.0f, 1.0f};
    gv::Color m_deactivate{1.0f, 0.0f, 0.0f, 1.0f};
};
