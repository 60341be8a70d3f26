/*
 * Breaks a string into lines of placed glyphs, caches the result and draws it as textured quads,
 * with an optional caret. DrawUI works out the font size and the unscaled box width, calls Layout
 * when LayoutIsCurrent says the cache no longer fits, and then applies origin and scale to the
 * cached positions. Layout fills two lists together: the glyphs to draw and the caret stops, which
 * tie byte offsets of the text to places on the lines.
 */
#include "engine/UI/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Reflector.h"
#include "engine/Render/GlyphAtlas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIDrawContext.h"
#include "engine/UI/Utf8.h"

namespace gv {

namespace {
// The caret's width as a share of the letter size, and never thinner than this many pixels.
constexpr float kCaretWidthShare = 0.07f;
constexpr float kCaretMinWidthPixels = 2.0f;
}  // namespace

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("fontSizePixels", fontSizePixels);
    r.Field("alignment", alignment);
    r.Field("verticalAlignment", verticalAlignment);
    r.Field("wrap", wrap);
}

// The cheap comparisons come first and the string last. The box width starts at -1, which no drawn
// element has, so the first draw lays out. Any new setting that moves glyphs must be stored in
// Layout and compared here, or the old layout stays on screen.
bool Text::LayoutIsCurrent(int fontPixels, float widthPixels, uint32_t glyphGeneration) const {
    return m_layoutGeneration == glyphGeneration && m_layoutFontPixels == fontPixels &&
           m_layoutBoxWidth == widthPixels && m_layoutAlignment == alignment && m_layoutWrap == wrap &&
           m_layoutText == text;
}

// Closes a line: glyphs and stops are placed from x = 0 and moved to their alignment here, once
// the line's width is known. Both index ranges exclude their end. A line wider than the box gets a
// negative shift, so centred text overhangs on both sides.
void Text::ShiftLine(size_t firstGlyph, size_t endGlyph, size_t firstStop, size_t endStop, float lineWidth,
                     float boxWidth) {
    float shift = 0.0f;
    // Rounded down to keep whole pixels: a 33 pixel line in a box of 100 moves by 33, not 33.5.
    if (alignment == TextAlignment::Center) shift = std::floor((boxWidth - lineWidth) * 0.5f);
    else if (alignment == TextAlignment::Right) shift = boxWidth - lineWidth;
    m_layoutWidth = std::max(m_layoutWidth, lineWidth);
    ++m_lineCount;
    if (shift == 0.0f) return;
    for (size_t i = firstGlyph; i < endGlyph; ++i) m_glyphs[i].x += shift;
    for (size_t i = firstStop; i < endStop; ++i) m_stops[i].x += shift;
}

void Text::Layout(int fontPixels, float widthPixels) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    m_layoutText = text;
    m_layoutFontPixels = fontPixels;
    m_layoutBoxWidth = widthPixels;
    m_layoutAlignment = alignment;
    m_layoutWrap = wrap;
    // Read before any glyph is fetched: if fetching changes the generation, the stored number is
    // already behind and the layout counts as out of date at the next check.
    m_layoutGeneration = atlas.generation();
    m_glyphs.clear();
    m_stops.clear();
    m_layoutWidth = 0.0f;
    m_lineCount = 0;
    m_lineHeight = static_cast<float>(atlas.MetricsFor(fontPixels).lineSkip);
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::kSizePixels);
    const bool wraps = wrap && widthPixels > 0.0f;

    size_t lineGlyph = 0, lineStop = 0;
    float penX = 0.0f, lineY = 0.0f;
    // The last place on this line where it may break: after a space.
    bool hasBreak = false;
    // With letters and spaces 10 wide and a box of 50, "abc def" records breakX 40 and
    // widthBeforeBreak 30 at the space. The e would end at 60, so the first line closes with width
    // 30, the d moves from 40 to 0 and the e lands at 10.
    size_t breakGlyph = 0, breakStop = 0;
    float breakX = 0.0f, widthBeforeBreak = 0.0f;
    uint32_t previous = 0;
    // Moves the glyphs and stops from these indices to the start of a new line.
    auto carryToNextLine = [&](size_t fromGlyph, size_t fromStop, float fromX) {
        for (size_t i = fromGlyph; i < m_glyphs.size(); ++i) {
            m_glyphs[i].x -= fromX;
            m_glyphs[i].y += m_lineHeight;
        }
        for (size_t i = fromStop; i < m_stops.size(); ++i) {
            m_stops[i].x -= fromX;
            m_stops[i].y += m_lineHeight;
        }
        lineGlyph = fromGlyph;
        lineStop = fromStop;
        lineY += m_lineHeight;
        penX -= fromX;
        hasBreak = false;
        previous = 0;
    };

    for (size_t i = 0; i < text.size();) {
        // DecodeNext moves i past the character, so its first byte is noted beforehand.
        const auto byte = static_cast<uint32_t>(i);
        const uint32_t codepoint = Utf8::DecodeNext(text, i);
        if (codepoint == '\n') {
            // The newline's own stop belongs to the line it ends, so a caret before it sits after
            // the last letter.
            m_stops.push_back({byte, penX, lineY});
            // Close this line in place, then start an empty one.
            ShiftLine(lineGlyph, m_glyphs.size(), lineStop, m_stops.size(), penX, widthPixels);
            lineGlyph = m_glyphs.size();
            lineStop = m_stops.size();
            lineY += m_lineHeight;
            penX = 0.0f;
            hasBreak = false;
            previous = 0;
            continue;
        }
        // It gets no stop; a caret on this byte takes the next one.
        if (codepoint == '\r') continue;
        const GlyphAtlas::Glyph* glyph = atlas.Get(codepoint, fontPixels);
        if (!glyph) {
            // A character without a glyph takes no width but still has a place for the caret.
            m_stops.push_back({byte, penX, lineY});
            continue;
        }
        if (previous != 0) penX += static_cast<float>(atlas.Kerning(previous, codepoint, fontPixels));
        const float advance = static_cast<float>(glyph->advance);
        // Spaces do not cause a wrap, so they may hang past the edge. A letter at the start of a
        // line stays there even when the box is narrower than the letter; otherwise it would be
        // pushed down for nothing.
        if (wraps && codepoint != ' ' && penX > 0.0f && penX + advance > widthPixels) {
            if (hasBreak) {
                // The finished line ends before its last space; the word being written goes down.
                ShiftLine(lineGlyph, breakGlyph, lineStop, breakStop, widthBeforeBreak, widthPixels);
                carryToNextLine(breakGlyph, breakStop, breakX);
            }
            // A word longer than a line is broken before this letter.
            if (penX > 0.0f && penX + advance > widthPixels) {
                ShiftLine(lineGlyph, m_glyphs.size(), lineStop, m_stops.size(), penX, widthPixels);
                carryToNextLine(m_glyphs.size(), m_stops.size(), penX);
            }
        }
        m_stops.push_back({byte, penX, lineY});
        if (glyph->pixels.width > 0) {
            const RectI& p = glyph->pixels;
            m_glyphs.push_back({penX + static_cast<float>(glyph->offsetX), lineY + static_cast<float>(glyph->offsetY),
                                static_cast<float>(p.width), static_cast<float>(p.height),
                                static_cast<float>(p.x) * inv, static_cast<float>(p.y) * inv,
                                static_cast<float>(p.x + p.width) * inv, static_cast<float>(p.y + p.height) * inv});
        }
        penX += advance;
        previous = codepoint;
        if (codepoint == ' ') {
            hasBreak = true;
            // Taken after the space's own stop was added, so that stop stays on the upper line and
            // the next character's goes down with its word.
            breakGlyph = m_glyphs.size();
            breakStop = m_stops.size();
            breakX = penX;
            widthBeforeBreak = penX - advance;
        }
    }
    // The stop after the last byte serves a caret at the end of the text. Closing the last line
    // here also gives an empty text one line of height.
    m_stops.push_back({static_cast<uint32_t>(text.size()), penX, lineY});
    ShiftLine(lineGlyph, m_glyphs.size(), lineStop, m_stops.size(), penX, widthPixels);
    m_layoutHeight = static_cast<float>(m_lineCount) * m_lineHeight;
}

}  // namespace gv

namespace gv {

// Stops are in byte order, so the first one at or after the caret is the nearest. A caret inside a
// multi-byte character moves on to the next character, and one past the end takes the last stop.
Vec2 Text::CaretPosition() const {
    for (const CaretStop& stop : m_stops) {
        if (stop.byte >= static_cast<uint32_t>(m_caretByte)) return {stop.x, stop.y};
    }
    return m_stops.empty() ? Vec2{} : Vec2{m_stops.back().x, m_stops.back().y};
}

void Text::DrawUI(UIDrawContext& context, const RectTransform& rect) {
    const UIRect& screen = rect.screenRect();
    const Vec2 scale = rect.inherited().scale;
    if (screen.width <= 0.0f || screen.height <= 0.0f || scale.x <= 0.0f || scale.y <= 0.0f) return;
    GlyphAtlas* glyphs = context.resources().glyphs;
    if (!glyphs) return;
    // Letters are laid out at the element's own size; a scale animation only stretches them, so a
    // growing dialog does not rasterise a new size every frame.
    const int fontPixels = GlyphAtlas::ClampFontPixels(fontSizePixels * context.canvasScale());
    // Undoes the element's scale: 300 screen pixels at scale 1.5 are laid out as 200, so animating
    // the scale does not change where lines break.
    const float boxWidth = screen.width / scale.x, boxHeight = screen.height / scale.y;
    if (!LayoutIsCurrent(fontPixels, boxWidth, glyphs->generation())) Layout(fontPixels, boxWidth);

    float top = 0.0f;
    if (verticalAlignment == TextVerticalAlignment::Middle) top = std::floor((boxHeight - m_layoutHeight) * 0.5f);
    else if (verticalAlignment == TextVerticalAlignment::Bottom) top = boxHeight - m_layoutHeight;
    // Unscaled text sits on whole pixels, so letters stay sharp.
    const bool whole = scale.x == 1.0f && scale.y == 1.0f;
    const float originX = whole ? std::round(screen.x) : screen.x;
    const float originY = whole ? std::round(screen.y + top) : screen.y + top * scale.y;

    if (!m_glyphs.empty() && context.resources().glyphTexture) {
        context.BeginItem(context.resources().glyphTexture);
        for (const PlacedGlyph& g : m_glyphs) {
            const UIRect quad{originX + g.x * scale.x, originY + g.y * scale.y, g.w * scale.x, g.h * scale.y};
            context.AddQuad(quad, g.u0, g.v0, g.u1, g.v1, color);
        }
        context.EndItem();
    }
    if (m_caretByte >= 0) {
        const Vec2 at = CaretPosition();
        // At 36 pixels the share gives 2.52, rounded to 3; at 18 it gives 1, raised to 2.
        const float width = std::max(kCaretMinWidthPixels, std::round(static_cast<float>(fontPixels) * kCaretWidthShare));
        const UIRect caret{originX + at.x * scale.x, originY + at.y * scale.y, width * scale.x, m_lineHeight * scale.y};
        context.BeginItem(context.resources().atlasTexture);
        context.AddSolidQuad(caret, m_caretColor);
        context.EndItem();
    }
}

}  // namespace gv
