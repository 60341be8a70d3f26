// How interface text is cut into characters and lines.

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/World.h"
#include "engine/Render/ArtSource.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/Utf8.h"

using namespace gv;

namespace {

TEST(Utf8Test, WalksWholeCharactersAndSurvivesBrokenBytes) {
    struct Case {
        std::string text;
        size_t codepoints;
        size_t lastBoundary;  // where a backspace at the end cuts
    };
    const Case cases[] = {
        {"abc", 3, 2},
        {"Шах", 3, 4},                 // two bytes each
        {"a\xE2\x82\xAC", 2, 1},       // a three-byte euro sign
        {"a\xF0\x9F\x98\x80", 2, 1},   // four bytes
        {"x\xB0", 2, 1},               // a stray continuation byte is a character of its own
        {"\xD0", 1, 0},                // a cut-off character
        {"\xC0\xAF", 2, 1},            // an over-long '/' is no slash: two broken bytes
        {"\xED\xA0\x80", 3, 2},        // half of a UTF-16 pair is no character either
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8::CountCodepoints(c.text), c.codepoints);
        EXPECT_EQ(Utf8::PreviousBoundary(c.text, c.text.size()), c.lastBoundary);
        // Walking forward visits every boundary the backward walk finds.
        size_t i = 0;
        for (size_t n = 0; n < c.codepoints; ++n) i = Utf8::NextBoundary(c.text, i);
        EXPECT_EQ(i, c.text.size());
    }
    std::string encoded;
    for (uint32_t codepoint : {0x41u, 0x416u, 0x20ACu, 0x1F600u}) Utf8::Append(encoded, codepoint);
    size_t at = 0;
    EXPECT_EQ(Utf8::DecodeNext(encoded, at), 0x41u);
    EXPECT_EQ(Utf8::DecodeNext(encoded, at), 0x416u);
    EXPECT_EQ(Utf8::DecodeNext(encoded, at), 0x20ACu);
    EXPECT_EQ(Utf8::DecodeNext(encoded, at), 0x1F600u);
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndBetweenWordsThatDoNotFit) {
    World world;
    UISystem ui(world);
    GameObject* canvas = UIFactory::Canvas(world, "Canvas");
    auto make = [&](std::string text, float width, bool wrap) {
        Text* t = UIFactory::Label(*canvas, "Text", UIFactory::Centered({width, 400}), std::move(text), 40.0f);
        t->wrap = wrap;
        return t;
    };
    Text* oneLine = make("one two three", 1000, true);
    Text* narrow = make("one two three", 130, true);
    Text* cyrillic = make("один два три", 130, true);
    Text* breaks = make("first\nsecond\n\nfourth", 1000, true);
    Text* longWord = make("Supercalifragilistic", 150, true);
    Text* noWrap = make("one two three", 180, false);

    DrawList list;
    OverlayContext context{nullptr, &list, {1920, 1080}, &ArtSource::Shared(), nullptr};
    ui.DrawOverlay(context);
    EXPECT_EQ(oneLine->lineCount(), 1);
    EXPECT_EQ(narrow->lineCount(), 3);
    EXPECT_EQ(cyrillic->lineCount(), 3);
    EXPECT_EQ(breaks->lineCount(), 4);  // the empty line counts
    EXPECT_GE(longWord->lineCount(), 2);
    EXPECT_LE(longWord->layoutWidthPixels(), 150.0f);
    EXPECT_LE(narrow->layoutWidthPixels(), 130.0f);
    EXPECT_EQ(noWrap->lineCount(), 1);
    EXPECT_GT(noWrap->layoutWidthPixels(), 180.0f);
}

}  // namespace
