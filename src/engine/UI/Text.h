#pragma once
// A line (or lines) of interface text in its RectTransform. Text is decoration by default, so a
// label never blocks the button it sits on.
//
// UTF-8 of any script the font has (the game ships Latin and Cyrillic). Lines break at '\n' and,
// with wrap on, between words where the rectangle ends (a word longer than a line is broken).
// The letters are laid out again only when the text, its size or the rectangle's width change.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Reflector.h"
#include "engine/Math/Vec2.h"
#include "engine/UI/Graphic.h"

namespace gv {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

}  // namespace gv

GV_ENUM_NAMES(gv::TextAlignment, "Left", "Center", "Right");
GV_ENUM_NAMES(gv::TextVerticalAlignment, "Top", "Middle", "Bottom");

namespace gv {

struct UIRect;

class Text : public Graphic {
    GV_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSizePixels = 36.0f;  // reference pixels
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    bool wrap = true;

    void Reflect(Reflector& r) override;
    void DrawUI(UIDrawContext& context, const RectTransform& rect) override;

    // A text cursor drawn before the byte `index` of the text (an editing field shows it blinking);
    // a negative index hides it.
    void SetCaret(int byteIndex, Color caretColor) {
        m_caretByte = byteIndex;
        m_caretColor = caretColor;
    }
    int caretByte() const { return m_caretByte; }

    // Of the last layout, in screen pixels at the element's unscaled size: the lines and the width
    // of the widest.
    int lineCount() const { return m_lineCount; }
    float layoutWidthPixels() const { return m_layoutWidth; }

private:
    struct PlacedGlyph {
        float x, y, w, h;      // from the layout's top left, screen pixels
        float u0, v0, u1, v1;
    };
    struct CaretStop {
        uint32_t byte;         // the caret before this byte of the text sits at x, y
        float x, y;
    };
    bool LayoutIsCurrent(int fontPixels, float widthPixels, uint32_t glyphGeneration) const;
    void Layout(int fontPixels, float widthPixels);
    void ShiftLine(size_t firstGlyph, size_t endGlyph, size_t firstStop, size_t endStop, float lineWidth,
                   float boxWidth);
    Vec2 CaretPosition() const;

    // What the cached layout was made for.
    std::string m_layoutText;
    int m_layoutFontPixels = 0;
    float m_layoutBoxWidth = -1.0f;
    TextAlignment m_layoutAlignment = TextAlignment::Center;
    bool m_layoutWrap = true;
    uint32_t m_layoutGeneration = 0;
    // The cached layout.
    std::vector<PlacedGlyph> m_glyphs;
    std::vector<CaretStop> m_stops;
    float m_layoutWidth = 0.0f;
    float m_layoutHeight = 0.0f;
    float m_lineHeight = 0.0f;
    int m_lineCount = 0;

    int m_caretByte = -1;
    Color m_caretColor = Color::White();
};

}  // namespace gv
