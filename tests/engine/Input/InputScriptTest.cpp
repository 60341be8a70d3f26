/*
 * Parses text scripts of timed input and checks the resulting events, their replay and the error
 * messages. Valid scripts go through MustParse, while the malformed ones call InputScript::Parse
 * directly to read its error. Parsing takes a VirtualInput for the known button and axis names, so
 * an unknown name is refused before anything is replayed. For replay, BeginFrame comes first and
 * Apply then plays the events of one frame, handing taps and ui lines back to the caller.
 */
#include <gtest/gtest.h>

#include "engine/Input/InputScript.h"
#include "engine/Input/VirtualInput.h"

using namespace gv;

namespace {

using Kind = InputScriptEvent::Kind;

// Returns an empty script on failure, after reporting the parse error, so the caller can go on to
// its own checks. Fatal gtest assertions are no option in a function that returns a value.
InputScript MustParse(std::string_view text) {
    VirtualInput names;
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, names, error);
    EXPECT_TRUE(script) << error;
    return script ? std::move(*script) : InputScript{};
}

}  // namespace

TEST(InputScriptTest, EveryLineKindParses) {
    InputScript script = MustParse(
        "# a comment line\n"
        "\n"
        "0 axis Horizontal -0.5   # trailing comment\n"
        "0 down Jump\n"
        "1 up Jump\r\n"
        "2 press Use\n"
        "3 touch move 2 960 540.5\n"
        "3 click 10 20\n"
        "4 key down Left Shift\n"
        "4 key up Escape\n"
        "5 screenshot shots/end frame.png\n");
    const auto& e = script.events();
    // Nine event lines give eleven events, as press and click each turn into two. The comment and
    // the blank line give none.
    ASSERT_EQ(e.size(), 11u);
    EXPECT_EQ(e[0].kind, Kind::Axis);
    EXPECT_EQ(e[0].name, "Horizontal");
    EXPECT_FLOAT_EQ(e[0].value, -0.5f);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].kind, Kind::ButtonDown);
    EXPECT_EQ(e[2].kind, Kind::ButtonUp);
    // This line ends in \r\n; a carriage return left on the name would make it an unknown button.
    EXPECT_EQ(e[2].frame, 1);
    // press: down at 2, up at 3 ahead of frame 3's own lines.
    EXPECT_EQ(e[3].kind, Kind::ButtonDown);
    EXPECT_EQ(e[3].frame, 2);
    EXPECT_EQ(e[4].kind, Kind::ButtonUp);
    EXPECT_EQ(e[4].frame, 3);
    EXPECT_EQ(e[4].name, "Use");
    EXPECT_EQ(e[5].kind, Kind::Pointer);
    EXPECT_EQ(e[5].pointer.phase, PointerPhase::Move);
    EXPECT_EQ(e[5].pointer.fingerId, 2);
    EXPECT_FLOAT_EQ(e[5].pointer.positionPixels.y, 540.5f);
    // click: finger 0 down at 3 and up at 4.
    EXPECT_EQ(e[6].pointer.phase, PointerPhase::Down);
    EXPECT_EQ(e[6].pointer.fingerId, 0);
    // The release half of the click goes ahead of the key lines written for frame 4, so the list
    // stays sorted by frame.
    EXPECT_EQ(e[7].frame, 4);
    EXPECT_EQ(e[7].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(e[8].kind, Kind::Key);
    // Key names may contain blanks, so the name runs on to the end of the line, as does the
    // screenshot path below.
    EXPECT_EQ(e[8].key, SDLK_LSHIFT);
    EXPECT_TRUE(e[8].keyDown);
    EXPECT_EQ(e[9].key, SDLK_ESCAPE);
    EXPECT_FALSE(e[9].keyDown);
    EXPECT_EQ(e[10].kind, Kind::Screenshot);
    EXPECT_EQ(e[10].name, "shots/end frame.png");
}

// Typed text and tap labels are the rest of the line as written: blanks inside kept, a '#' no comment.
TEST(InputScriptTest, InterfaceLinesKeepTheRestOfTheLineAndGoToTheInterface) {
    InputScript script = MustParse(
        "0 text Шахта  #7\n"
        "1 tap   Level 1  \n"
        "1 ui\n");
    const auto& e = script.events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, Kind::Text);
    EXPECT_EQ(e[0].name, "Шахта  #7");
    EXPECT_EQ(e[1].kind, Kind::Tap);
    // Blanks around the label are trimmed, while the one inside stays.
    EXPECT_EQ(e[1].name, "Level 1");
    EXPECT_EQ(e[2].kind, Kind::Ui);

    VirtualInput input;
    std::vector<std::string> screenshots;
    std::vector<const InputScriptEvent*> requests;
    input.BeginFrame();
    script.Apply(0, input, screenshots, &requests);
    EXPECT_EQ(input.typedText(), "Шахта  #7") << "typed as a keyboard types";
    EXPECT_TRUE(requests.empty());
    // Starts a new frame, as a game loop would between two Apply calls.
    input.BeginFrame();
    script.Apply(1, input, screenshots, &requests);
    // Both the tap and the ui line of frame 1 come back, in script order.
    ASSERT_EQ(requests.size(), 2u) << "only the interface can answer taps and reports";
    EXPECT_EQ(requests[0]->name, "Level 1");
}

TEST(InputScriptTest, MalformedLinesAreRejectedNamingTheLine) {
    // Each row pairs a bad line with the start of its error. A frame number too large to store is
    // reported like one that is no number, "nan" is refused as a value, and a label of blanks
    // alone counts as missing.
    const std::pair<const char*, const char*> cases[] = {
        {"jump", "line 2: the frame must be a whole number"},
        {"-1 down Jump", "line 2: the frame must be a whole number"},
        {"1.5 down Jump", "line 2: the frame must be a whole number"},
        {"3", "line 2: an event kind must follow the frame"},
        {"3 hop Jump", "line 2: unknown event 'hop'"},
        {"3 down Jmp", "line 2: no button named 'Jmp'"},
        {"3 down", "line 2: expected 'FRAME down NAME'"},
        {"3 press Jump now", "line 2: expected 'FRAME press NAME'"},
        {"3 axis Sideways 1", "line 2: no axis named 'Sideways'"},
        {"3 axis Horizontal 1.5", "line 2: the axis value must be between -1 and 1"},
        {"3 axis Horizontal nan", "line 2: the axis value must be a number"},
        {"3 axis Horizontal left", "line 2: the axis value must be a number"},
        {"3 touch tap 0 1 1", "line 2: a touch is down, move or up"},
        {"3 touch down -1 1 1", "line 2: the finger id must be a whole number"},
        {"3 touch down 0 1", "line 2: expected 'FRAME touch down|move|up ID X Y'"},
        {"3 click 1 y", "line 2: Y must be a number"},
        {"3 key press Space", "line 2: expected 'FRAME key down|up KEYNAME'"},
        {"3 key down NoSuchKey", "line 2: no key named 'NoSuchKey'"},
        {"3 screenshot", "line 2: expected 'FRAME screenshot FILE'"},
        {"3 text", "line 2: expected 'FRAME text STRING'"},
        {"3 tap   ", "line 2: expected 'FRAME tap LABEL'"},
        {"3 ui now", "line 2: expected 'FRAME ui'"},
        {"1 down Jump", "line 2: frame 1 comes after frame 2; frames must not decrease"},
        {"99999999999999999999 down Jump", "line 2: the frame must be a whole number"},
    };
    VirtualInput names;
    for (const auto& [line, message] : cases) {
        std::string error;
        std::string text = std::string("2 down Jump\n") + line + "\n4 up Jump\n";
        EXPECT_FALSE(InputScript::Parse(text, names, error)) << line;
        // rfind with position 0 tests for a prefix, so the error may go on after the expected
        // words.
        EXPECT_EQ(error.rfind(message, 0), 0u) << line << " -> " << error;
    }
}

TEST(InputScriptTest, EqualFramesAndEmptyScriptsAreFine) {
    // Several events may share a frame, and the last line needs no newline.
    EXPECT_EQ(MustParse("5 down Jump\n5 up Jump\n5 down Use").events().size(), 3u);
    // No events is a valid result and not an error; MustParse would report a failed parse itself.
    EXPECT_TRUE(MustParse("").events().empty());
    EXPECT_TRUE(MustParse("   # only a comment").events().empty());
}
