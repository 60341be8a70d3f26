#pragma once
// A sprite of the texture atlas (or a plain tinted rectangle when no sprite is named) filling its
// RectTransform.

#include <string>

#include "engine/UI/Graphic.h"

namespace gv {

class Image : public Graphic {
    GV_COMPONENT(Image)
public:
    std::string sprite;  // sprite name in the atlas; empty draws a solid rectangle

    void Reflect(Reflector& r) override;
};

}  // namespace gv
