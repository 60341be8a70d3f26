#pragma once
// A line (or lines) of interface text in its RectTransform. Text is decoration by default, so a
// label never blocks the button it sits on.

#include <string>

#include "engine/Core/Reflector.h"
#include "engine/UI/Graphic.h"

namespace gv {

enum class TextAlignment { Left, Center, Right };

}  // namespace gv

GV_ENUM_NAMES(gv::TextAlignment, "Left", "Center", "Right");

namespace gv {

class Text : public Graphic {
    GV_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSizePixels = 36.0f;  // reference pixels
    TextAlignment alignment = TextAlignment::Center;

    void Reflect(Reflector& r) override;
};

}  // namespace gv
