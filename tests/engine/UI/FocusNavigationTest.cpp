// Open screens steered by keys and a controller through the real frame loop: the focus moves between
// the controls, choosing fires them, going back reaches the screen, and the game hears none of it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/UI/Button.h"
#include "engine/UI/FocusNavigator.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/InterfaceReport.h"
#include "engine/UI/Slider.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"

using namespace gv;
using F = UIFactory;

namespace {

// A screen of four buttons in two rows and a slider below them:
//     A  B
//     C  D
//     [slider]
class FocusNavigationTest : public testing::Test {
protected:
    // Builds the screen and wires each control to a log: clicks go to fired, back commands to
    // backs. Both grow over the whole test and are never cleared.
    FocusNavigationTest() {
        screen = F::Element(*canvas, "Screen", F::Fill());
        scope = screen->AddComponent<FocusScope>();
        scope->onBack.push_back([this](NavigationCommand command) { backs.push_back(command); });
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row, so D (i = 3) sits at 600, 400. Tests that
            // aim a pointer or check a rectangle depend on these numbers.
            Button* b = F::TextButton(*screen, names[i], names[i], F::At({0, 0}, {200.0f + 400 * (i % 2), 200.0f + 200 * (i / 2)}, {300, 120}, {0, 0}));
            // names is captured by copy: the array of pointers ends with the constructor, while
            // the literals it points to stay.
            b->onClick.push_back([this, i, names] { fired.push_back(names[i]); });
            buttons.push_back(b);
        }
        slider = F::HorizontalSlider(*screen, "Volume", F::At({0, 0}, {200, 600}, {700, 80}, {0, 0}));
        slider->maxValue = 10.0f;
        // With whole numbers from 0 to 10, one key press moves the slider by 1.
        slider->wholeNumbers = true;
        // One frame without input, so the screen has been through the loop before a test sends
        // anything.
        Frame();
    }
    // Plays one frame in the order the input needs: begin, events, resolve, then the world. Keys
    // are released only after the world has run, so they count as down during the frame and can be
    // pressed afresh in the next. Tests that hold a key over several frames make these calls
    // themselves.
    void Frame(std::vector<SDL_Keycode> keys = {}, std::vector<PointerEvent> pointers = {}) {
        input.BeginFrame();
        for (SDL_Keycode key : keys) input.OnKey(key, true);
        for (const PointerEvent& p : pointers) input.AddPointerEvent(p);
        input.Resolve();
        world.Frame(1.0f / 60.0f);
        for (SDL_Keycode key : keys) input.OnKey(key, false);
    }
    std::string Focused() const { return scope->focusedObject() ? scope->focusedObject()->name() : "(none)"; }

    World world;
    VirtualInput input;
    // Members are initialised in the order they are declared, so world and input have to stand
    // above ui, and world above canvas.
    UISystem ui{world, &input};
    GameObject* canvas = F::Canvas(world, "Canvas");
    GameObject* screen = nullptr;
    FocusScope* scope = nullptr;
    std::vector<Button*> buttons;
    Slider* slider = nullptr;
    std::vector<std::string> fired;
    std::vector<NavigationCommand> backs;
};

TEST_F(FocusNavigationTest, KeysMoveTheFocusAndChooseWhatItRestsOn) {
    struct Step {
        std::vector<SDL_Keycode> keys;
        std::string focused;
        std::vector<std::string> fired;
    };
    // Each step's keys land in one frame, in order; the focus and the clicks so far follow.
    const std::vector<Step> steps = {
        {{}, "A", {}},                           // an open screen starts at its first control
        {{SDLK_RIGHT}, "B", {}},
        {{SDLK_DOWN}, "D", {}},
        {{SDLK_LEFT}, "C", {}},
        {{SDLK_UP}, "A", {}},
        {{SDLK_UP}, "Volume", {}},               // up from the top row comes round to the bottom
        {{SDLK_RIGHT, SDLK_RIGHT}, "Volume", {}},  // left and right step a slider instead
        {{SDLK_TAB}, "A", {}},                   // Tab walks in reading order and wraps
        {{SDLK_RETURN}, "A", {"A"}},
        {{SDLK_LSHIFT, SDLK_TAB}, "Volume", {"A"}},
        {{SDLK_LSHIFT, SDLK_TAB}, "D", {"A"}},
        {{SDLK_SPACE}, "D", {"A", "D"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Frame(steps[i].keys);
        EXPECT_EQ(Focused(), steps[i].focused);
        // The list holds the clicks of all steps so far, so a button fired twice or too early
        // shows up at once.
        EXPECT_EQ(fired, steps[i].fired);
    }
    // Both Right presses of that single frame counted, and the later steps left the value alone.
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_TRUE(backs.empty());
}

TEST_F(FocusNavigationTest, AControllerSteersTheSameWayAndBackReachesTheScreen) {
    input.BeginFrame();
    // Commands of one frame are taken in order: the focus goes from A to B first, and Submit then
    // chooses B, not A.
    input.AddNavigation(NavigationCommand::Right);
    input.AddNavigation(NavigationCommand::Submit);
    input.Resolve();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Focused(), "B");
    EXPECT_EQ(fired, std::vector<std::string>{"B"});

    // Escape arrives at the screen as Cancel; Pause is added directly and is handed over as a
    // command of its own.
    Frame({SDLK_ESCAPE});
    input.BeginFrame();
    input.AddNavigation(NavigationCommand::Pause);
    input.Resolve();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(backs, (std::vector<NavigationCommand>{NavigationCommand::Cancel, NavigationCommand::Pause}));
    EXPECT_TRUE(fired.size() == 1) << "going back chooses nothing";
}

TEST_F(FocusNavigationTest, TheMouseMovesTheFocusAndAnUninteractableControlIsPassedOver) {
    // 750, 450 lies inside D, which spans 600 to 900 across and 400 to 520 down.
    Frame({}, {{.fingerId = PointerEvent::kMouseFinger, .phase = PointerPhase::Move, .positionPixels = {750, 450}, .button = 0}});
    EXPECT_EQ(Focused(), "D") << "hovering a control focuses it";
    buttons[2]->interactable = false;  // C
    // Up from D goes to B and Left from there to A, so the way avoids C.
    Frame({SDLK_UP, SDLK_LEFT});
    EXPECT_EQ(Focused(), "A");
    // Down from A would reach C. With C disabled the focus goes on down to the slider and not
    // sideways to D.
    Frame({SDLK_DOWN});
    EXPECT_EQ(Focused(), "Volume") << "the disabled C is skipped";
}

TEST_F(FocusNavigationTest, WhileTheScreenIsOpenTheGameHearsNoKeysAndAHeldKeyStaysSwallowed) {
    // Compared for equality below, since a stopped clock adds nothing at all.
    const double gameTime = Time::GameTime();
    Frame({SDLK_SPACE});
    EXPECT_EQ(Time::GameTime(), gameTime) << "the game waits behind a screen that asks something";
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
    EXPECT_TRUE(input.gameInputBlocked());
    EXPECT_FALSE(input.GetButton(VirtualInput::kJump)) << "Space chose the button and did not jump";

    // Space goes down while the screen is open and is still held when it closes.
    input.BeginFrame();
    input.OnKey(SDLK_SPACE, true);
    input.Resolve();
    world.Frame(1.0f / 60.0f);
    // Closing lifts the block on game input at once, yet the held Space must not turn into a jump.
    // Three frames are checked because the press has to stay swallowed for as long as the key is
    // down, not just in the first frame.
    screen->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        input.BeginFrame();
        input.Resolve();
        world.Frame(1.0f / 60.0f);
        EXPECT_FALSE(input.gameInputBlocked());
        EXPECT_FALSE(input.GetButton(VirtualInput::kJump)) << "held since the screen was open: still swallowed";
    }
    EXPECT_GT(Time::GameTime(), gameTime) << "and runs on once it is closed";
    // The release gets a frame of its own; only then does the next press count as new.
    input.BeginFrame();
    input.OnKey(SDLK_SPACE, false);
    input.Resolve();
    world.Frame(1.0f / 60.0f);
    input.BeginFrame();
    input.OnKey(SDLK_SPACE, true);
    input.Resolve();
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(input.GetButtonDown(VirtualInput::kJump)) << "a new press after the screen closed jumps";
}

TEST_F(FocusNavigationTest, TheScreenOnTheHighestCanvasLeadsAndTheLatestOpenedAmongEquals) {
    // Order 10 puts this canvas above the one from the fixture, which was made without an order.
    GameObject* over = F::Canvas(world, "Over", 10);
    GameObject* question = F::Element(*over, "Question", F::Fill());
    auto* questionScope = question->AddComponent<FocusScope>();
    F::TextButton(*question, "Yes", "Yes", F::At({0, 0}, {100, 100}, {200, 100}, {0, 0}));
    Frame();
    EXPECT_EQ(FocusScope::Leading(), questionScope);
    // Closing and opening makes the lower screen the latest one opened, so canvas order has to
    // weigh more than opening time.
    screen->SetActive(false);
    screen->SetActive(true);  // opened again later, but on a lower canvas
    Frame();
    EXPECT_EQ(FocusScope::Leading(), questionScope);
    // With the upper screen gone, the lower one leads again without being opened anew.
    question->SetActive(false);
    Frame();
    EXPECT_EQ(FocusScope::Leading(), scope);
    EXPECT_EQ(Focused(), "A") << "a screen opened afresh starts at its first control";
}

TEST_F(FocusNavigationTest, TheReportListsWhatIsShownAndWhatATapWouldReach) {
    GameObject* over = F::Canvas(world, "Over", 10);
    // Covers x from 0 to 610: all of A, but only the left 10 pixels of B. It is a plain image
    // without a FocusScope, so it stops taps and leaves the focus where it is.
    F::AddImage(*over, "Blocker", F::At({0, 0}, {0, 0}, {610, 1080}, {0, 0}), "", Color::Black());
    Frame();
    const nlohmann::json report = InterfaceReport::Describe(ui);
    // Gives the first entry of that name, or a null value, on which a lookup yields null again, so
    // a missing control fails the expectation instead of throwing.
    auto find = [&](const std::string& name) {
        for (const nlohmann::json& e : report) {
            if (e["name"] == name) return e;
        }
        return nlohmann::json();
    };
    EXPECT_EQ(find("A")["kind"], "button");
    EXPECT_EQ(find("A")["text"], "A");
    EXPECT_EQ(find("A")["interactable"], false) << "behind the blocker";
    // Focus and reach are reported separately: A keeps the focus although a tap can't get to it.
    EXPECT_EQ(find("A")["focused"], true);
    EXPECT_EQ(find("B")["interactable"], true);
    EXPECT_EQ(find("B")["rect"], (nlohmann::json{600.0, 200.0, 300.0, 120.0}));
    EXPECT_EQ(find("Volume")["kind"], "slider");
    EXPECT_EQ(find("Volume")["value"], 0.0);
    EXPECT_EQ(find("Label")["kind"], "text");

    EXPECT_FALSE(InterfaceReport::FindTapTarget(ui, "A")) << "a tap would land on the blocker";
    std::optional<InterfaceReport::TapTarget> b = InterfaceReport::FindTapTarget(ui, "B");
    // Stops here if B wasn't found, as the lines below dereference the result.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->object, &buttons[1]->gameObject());
    // The middle of B's rectangle: 600 + 300 / 2 and 200 + 120 / 2. That point is clear of the
    // blocker, so B stays reachable despite the overlap.
    EXPECT_EQ(b->centerReferencePixels, (Vec2{750, 260}));
    EXPECT_FALSE(InterfaceReport::FindTapTarget(ui, "Nothing"));
}

}  // namespace
