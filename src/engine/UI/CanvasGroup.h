#pragma once
// Fades a whole panel and everything on it at once (dialogs fading in and out), and can let
// pointers pass through it while it is on its way out.

#include "engine/Core/Component.h"

namespace gv {

class CanvasGroup : public Component {
    GV_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;  // multiplies the alpha of every graphic below, nested groups included
    bool blocksPointers = true;

    void Reflect(Reflector& r) override;
};

}  // namespace gv
