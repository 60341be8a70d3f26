#pragma once
// Swaps its object's picture once (a mine that shows it is armed). There is no switch back.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"

class SpriteSwitcher : public gv::Component {
    GV_COMPONENT(SpriteSwitcher)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void Switch();

private:
    std::string sprite;  // atlas name of the picture to switch to, set in the scene
    gv::Ref<gv::SpriteRenderer> spriteRenderer;
};
