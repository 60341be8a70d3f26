/*
 * Checks how key, touch, controller and scripted input become named axes and buttons. Input is fed
 * between BeginFrame and Resolve, and the results are read after Resolve; ButtonTimeline and Feed
 * both keep that order. Held state carries over from frame to frame, while down and up edges and
 * pointer events last for one. The tests use their own VirtualInput objects, so no held state
 * passes between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Input/InputScript.h"
#include "engine/Input/VirtualInput.h"

using namespace gv;

namespace {

// Plays a script frame by frame and records "held/down/up" of one button for each frame.
std::vector<std::string> ButtonTimeline(std::string_view text, std::string_view button, int frames) {
    VirtualInput input;
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, input, error);
    EXPECT_TRUE(script) << error;
    std::vector<std::string> timeline;
    std::vector<std::string> screenshots;
    for (int frame = 0; frame < frames; ++frame) {
        input.BeginFrame();
        // Apply gets the frame number and feeds just what is due then, so it must run in every
        // frame, between BeginFrame and Resolve.
        script->Apply(frame, input, screenshots);
        input.Resolve();
        std::string state = input.GetButton(button) ? "held" : "-";
        if (input.GetButtonDown(button)) state += " down";
        if (input.GetButtonUp(button)) state += " up";
        timeline.push_back(state);
    }
    return timeline;
}

void Feed(VirtualInput& input, const std::function<void()>& feed) {
    input.BeginFrame();
    feed();
    input.Resolve();
}

}  // namespace

TEST(VirtualInputTest, DownAndUpAreTrueOnlyInTheFrameOfTheChange) {
    // The down edge comes in frame 1 and the up edge in frame 3; frame 2 is held with no edge.
    EXPECT_EQ(ButtonTimeline("1 down Jump\n3 up Jump\n", "Jump", 5),
              (std::vector<std::string>{"-", "held down", "held", "- up", "-"}));
    // A press lasts one frame and would end in frame 2, but the second press covers that frame. So
    // there is neither an up nor a new down until the release in frame 3.
    EXPECT_EQ(ButtonTimeline("1 press Hands\n2 press Hands\n", "Hands", 4),
              (std::vector<std::string>{"-", "held down", "held", "- up"}))
        << "a press right after a press keeps the button held";
    // The release is put off to frame 2, so the tap is held for one whole frame.
    EXPECT_EQ(ButtonTimeline("1 down Use\n1 up Use\n", "Use", 3), (std::vector<std::string>{"-", "held down", "- up"}))
        << "a tap within one frame is still seen for that frame";
    EXPECT_EQ(ButtonTimeline("0 key down Escape\n2 key up Escape\n", "Pause", 4),
              (std::vector<std::string>{"held down", "held", "- up", "-"}));
}

TEST(VirtualInputTest, KeyboardMapsOntoTheVirtualNames) {
    VirtualInput input;
    Feed(input, [&] {
        input.OnKey(SDLK_a, true);
        input.OnKey(SDLK_UP, true);
        input.OnKey(SDLK_SPACE, true);
        input.OnKey(SDLK_e, true);
        input.OnKey(SDLK_f, true);
    });
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Hands"));
    EXPECT_TRUE(input.GetButton("Use"));
    // The a key is still held from the first feed. With Left added, two keys pull left and one
    // right, yet the result is 0 and not -1: keys for the same direction count once.
    Feed(input, [&] {
        input.OnKey(SDLK_RIGHT, true);
        input.OnKey(SDLK_LEFT, true);
    });
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "left and right together cancel";
    Feed(input, [&] { input.OnKey(SDLK_a, false); });
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "the left arrow is still held";
    Feed(input, [&] { input.OnKey(SDLK_LEFT, false); });
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
}

// Each source keeps its own value until it sets another. For axes the largest magnitude is taken,
// so 0.3 and -0.8 give -0.8, not the sum -0.5.
TEST(VirtualInputTest, SourcesDoNotCancelEachOther) {
    VirtualInput input;
    Feed(input, [&] {
        input.SetAxis(InputSource::Touch, "Horizontal", 0.3f);
        input.SetAxis(InputSource::Controller, "Horizontal", -0.8f);
        input.SetButton(InputSource::Touch, "Jump", true);
        input.SetButton(InputSource::Keyboard, "Jump", true);
    });
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.8f) << "the strongest source wins";
    // Touch is not set again here; its 0.3 and its held Jump from the first feed come through once
    // the others let go.
    Feed(input, [&] {
        input.SetAxis(InputSource::Controller, "Horizontal", 0.0f);
        input.SetButton(InputSource::Keyboard, "Jump", false);
    });
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.3f);
    EXPECT_TRUE(input.GetButton("Jump")) << "the touch control still holds it";
    EXPECT_FALSE(input.GetButtonUp("Jump"));
}

TEST(VirtualInputTest, PointerEventsLastOneFrameAndUnknownNamesReadAsNothing) {
    VirtualInput input;
    std::string error;
    // A click is a down in its own frame and an up in the next, on finger 0. The touch line is a
    // down alone, so frame 1 holds one event.
    std::optional<InputScript> script = InputScript::Parse("0 click 100 200\n0 touch down 3 5 6\n", input, error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> screenshots;
    Feed(input, [&] { script->Apply(0, input, screenshots); });
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].fingerId, 0);
    EXPECT_EQ(input.pointerEvents()[1].fingerId, 3);
    Feed(input, [&] { script->Apply(1, input, screenshots); });
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].phase, PointerPhase::Up);
    Feed(input, [] {});
    EXPECT_TRUE(input.pointerEvents().empty());

    // The quiet setting is static and would carry over to later tests, so it is switched back
    // after the two unknown names.
    Log::SetQuiet(true);
    EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(input.GetButtonDown("Jmp"));
    Log::SetQuiet(false);
}
