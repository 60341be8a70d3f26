#pragma once
// The drop shadow of a rigged character (the player): its skeleton draws a flat tinted copy of
// itself one order step behind, shifted by m_offset in the world whichever way it faces, as the
// sprite shadows of enemies and items do.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"

namespace gv {
class SkeletonAnimation;
}

class SkeletonShadow : public gv::Component {
    GV_COMPONENT(SkeletonShadow)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    gv::Vec2 m_offset{0.15f, -0.15f};
    gv::Color m_color{0.0f, 0.0f, 0.0f, 0.25f};

private:
    gv::Ref<gv::SkeletonAnimation> m_skeleton;
};
