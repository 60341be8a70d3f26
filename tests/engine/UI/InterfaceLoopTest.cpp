// Lists, text fields and interface animations driven through the real frame loop, as a finger and a
// keyboard use them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/Tween/Tweens.h"
#include "engine/Input/VirtualInput.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Text.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UITweens.h"

using namespace gv;
using F = UIFactory;

namespace {

class InterfaceLoopTest : public testing::Test {
protected:
    void Frame(std::vector<PointerEvent> events = {}, std::string typed = {}, std::vector<SDL_Keycode> keys = {}) {
        input.BeginFrame();
        for (const PointerEvent& e : events) input.AddPointerEvent(e);
        input.AddTypedText(typed);
        for (SDL_Keycode key : keys) input.OnKey(key, true);
        input.Resolve();
        world.Frame(1.0f / 60.0f);
        for (SDL_Keycode key : keys) input.OnKey(key, false);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static PointerEvent Touch(PointerPhase phase, Vec2 at) { return {.fingerId = 1, .phase = phase, .positionPixels = at}; }
    void Tap(Vec2 at) { Frame({Touch(PointerPhase::Down, at), Touch(PointerPhase::Up, at)}); }

    World world;
    VirtualInput input;
    UISystem ui{world, &input};  // no renderer: the 1920x1080 reference screen
    GameObject* canvas = F::Canvas(world, "Canvas");
};

// A list of 10 buttons, 100 high each, in a 300-high window at the top left of the screen.
class ScrollViewTest : public InterfaceLoopTest {
protected:
    ScrollViewTest() {
        list = F::Scroll(*canvas, "List", F::At({0, 0}, {0, 0}, {400, 320}, {0, 0}), {380, 1000});
        list->viewport.Get()->sizeDelta = {-20, -20};  // a 380x300 window at (10, 10)
        for (int i = 0; i < 10; ++i) {
            Button* b = F::TextButton(list->content.Get()->gameObject(), "Item", std::to_string(i),
                                      F::At({0, 0}, {0, 100.0f * i}, {380, 100}, {0, 0}));
            b->onClick.push_back([this, i] { clicked.push_back(i); });
            items.push_back(b);
        }
        Frame();
    }
    float ContentY() const { return list->content.Get()->anchoredPosition.y; }

    ScrollView* list = nullptr;
    std::vector<Button*> items;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, TapClicksTheItemButADragScrollsTheListInstead) {
    Tap({200, 160});  // the second item (y 110..210 on screen)
    EXPECT_EQ(clicked, std::vector<int>{1});

    // Down on the second item, then up by 150 pixels over a few frames.
    Frame({Touch(PointerPhase::Down, {200, 160})});
    EXPECT_TRUE(items[1]->isPressed());
    for (int step = 1; step <= 5; ++step) Frame({Touch(PointerPhase::Move, {200, 160.0f - 30.0f * step})});
    EXPECT_FALSE(items[1]->isPressed());  // let go of as the drag began
    EXPECT_TRUE(list->isDragging());
    EXPECT_NEAR(ContentY(), -150.0f, 0.5f);  // the content follows the finger, threshold included
    Frame({Touch(PointerPhase::Up, {200, 10})});
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_FALSE(list->isDragging());

    // Let go while moving: it glides on, then comes to rest.
    EXPECT_LT(list->velocity().y, 0.0f);
    const float released = ContentY();
    Frames(3);
    EXPECT_LT(ContentY(), released);
    Frames(300);
    EXPECT_EQ(list->velocity().y, 0.0f);
    EXPECT_EQ(list->OutOfBounds().y, 0.0f);

    // An item scrolled out of the window is clipped away: a tap there reaches nothing.
    list->content.Get()->anchoredPosition.y = -250.0f;
    Frame();
    clicked.clear();
    Tap({200, 330});  // below the window, where item 3 would be without the mask
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollViewTest, PulledPastTheEndItStretchesLessThanTheFingerAndSpringsBack) {
    Frame({Touch(PointerPhase::Down, {200, 100})});
    for (int step = 1; step <= 10; ++step) Frame({Touch(PointerPhase::Move, {200, 100.0f + 20.0f * step})});
    // 200 pixels down from the top end: the rubber gives less than that.
    EXPECT_GT(ContentY(), 20.0f);
    EXPECT_LT(ContentY(), 150.0f);
    Frame({Touch(PointerPhase::Up, {200, 300})});
    Frames(60);  // a second is plenty for a spring of 0.1 s
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);

    // The far end: the last item's bottom meets the window's bottom.
    list->content.Get()->anchoredPosition.y = -900.0f;
    Frames(60);
    EXPECT_NEAR(ContentY(), -700.0f, 0.5f);
}

TEST_F(ScrollViewTest, TheKeysFocusScrollsTheListToShowTheFocusedItem) {
    auto* scope = canvas->AddComponent<FocusScope>();
    Frame();
    const UIRect window = list->viewport.Get()->screenRect();
    for (int i = 1; i < 10; ++i) {
        Frame({}, {}, {SDLK_DOWN});
        Frame();
        ASSERT_EQ(scope->focusedObject(), &items[static_cast<size_t>(i)]->gameObject());
        const UIRect item = items[static_cast<size_t>(i)]->gameObject().GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(item.y, window.y - 0.5f) << "item " << i;
        EXPECT_LE(item.y + item.height, window.y + window.height + 0.5f) << "item " << i;
    }
    EXPECT_NEAR(ContentY(), -700.0f, 0.5f) << "the last item rests at the bottom of the window";
    Frame({}, {}, {SDLK_DOWN});  // and round to the first
    Frame();
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

class TextFieldTest : public InterfaceLoopTest {
protected:
    TextFieldTest() {
        field = F::TextField(*canvas, "Name", F::At({0, 0}, {100, 100}, {600, 100}, {0, 0}), "Name");
        field->onEndEdit.push_back([this](const std::string& text) { ended.push_back(text); });
        Frame();
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(TextFieldTest, TapFocusesTypedTextGoesInAndBackspaceTakesWholeCharacters) {
    Frame({}, "ignored");  // not focused: typing goes nowhere
    EXPECT_EQ(field->text(), "");
    Tap({300, 150});
    ASSERT_TRUE(field->isFocused());
    Frame({}, "Шахта");
    EXPECT_EQ(field->text(), "Шахта");
    Frame({}, {}, {SDLK_BACKSPACE});
    EXPECT_EQ(field->text(), "Шахт");  // the two bytes of 'а' went together
    Frame({}, {}, {SDLK_LEFT, SDLK_LEFT});
    Frame({}, "x");
    EXPECT_EQ(field->text(), "Шаxхт");
    Frame({}, {}, {SDLK_BACKSPACE, SDLK_DELETE});
    EXPECT_EQ(field->text(), "Шат");
    EXPECT_EQ(field->caretByte(), 4u);
    // The shown text follows, with its caret where the editing is.
    Text* shown = field->textComponent.Get();
    EXPECT_EQ(shown->text, "Шат");
    EXPECT_EQ(shown->caretByte(), 4);

    // A press elsewhere ends the edit and tells the listeners once.
    Tap({1500, 900});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Шат"});
    EXPECT_EQ(shown->caretByte(), -1);
}

TEST_F(TextFieldTest, LimitAndNameContentTypeShapeWhatIsTyped) {
    field->contentType = InputContentType::Name;
    field->characterLimit = 10;
    struct Case {
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"my map", "My Map"},               // each word starts upper case
        {"../etc/pass", "Etcpass"},         // no path characters
        {"  two  spaces", "Two Spaces"},    // no leading or doubled spaces
        {"шахта номер семь", "Шахта Номе"}, // Cyrillic too; cut at 10 characters, not bytes
        {"lvl-2_b", "Lvl-2_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        field->ActivateInputField();
        Frame({}, c.typed);
        EXPECT_EQ(field->text(), c.result);
        field->DeactivateInputField();
    }
    // Enter ends the edit too.
    field->ActivateInputField();
    Frame({}, {}, {SDLK_RETURN});
    EXPECT_FALSE(field->isFocused());
}


class InterfaceTweenTest : public InterfaceLoopTest {
protected:
    void TearDown() override { Time::SetTimeScale(1.0f); }
    TweenEngine tweens{world};
};

TEST_F(InterfaceTweenTest, ElementsSlideGrowAndFadeWhileTheGameIsPaused) {
    // A 400x200 panel centred on the screen, its button at the panel's top left.
    Image* panel = F::Panel(*canvas, "Panel", F::Centered({400, 200}));
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    Button* button = F::TextButton(panel->gameObject(), "Ok", "OK", F::At({0, 0}, {0, 0}, {100, 50}, {0, 0}));
    RectTransform* panelRect = panel->gameObject().GetComponent<RectTransform>();
    RectTransform* buttonRect = button->gameObject().GetComponent<RectTransform>();
    panelRect->transform().SetLocalScale({0, 0, 1});
    group->alpha = 0.0f;

    Time::SetTimeScale(0.0f);
    UITweens::Scale(*panelRect, 1.0f, 0.15f);
    UITweens::Fade(*group, 1.0f, 0.15f);
    UITweens::Move(*buttonRect, {20, 30}, 0.15f);
    Image* marker = F::AddImage(*canvas, "Marker", F::Centered({10, 10}), "");
    Tweens::MoveLocalX(marker->transform(), 50.0f, 0.15f);  // on game time: stays put while paused

    Frame();
    Frame();
    // Half grown: the panel shrinks about its pivot (the screen's middle), children with it.
    const UIRect half = panelRect->canvasRect();
    EXPECT_GT(half.width, 0.0f);
    EXPECT_LT(half.width, 400.0f);
    EXPECT_NEAR(half.x + half.width / 2, 960.0f, 0.01f);
    EXPECT_NEAR(half.y + half.height / 2, 540.0f, 0.01f);
    EXPECT_LT(buttonRect->canvasRect().width, 100.0f);
    EXPECT_GT(group->alpha, 0.0f);

    Frames(12);  // 0.2 s of real time
    EXPECT_EQ(panelRect->transform().localScale().x, 1.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(buttonRect->anchoredPosition, (Vec2{20, 30}));
    EXPECT_EQ(marker->transform().localPosition().x, 0.0f);
    Frame();
    EXPECT_EQ(panelRect->canvasRect(), (UIRect{760, 440, 400, 200}));
    EXPECT_EQ(buttonRect->canvasRect(), (UIRect{780, 470, 100, 50}));
}

// The interface finds its canvases in the list they join when shown and leave when hidden, disabled
// or destroyed; the higher sorting order comes last (on top), and another world's canvas is not its.
TEST_F(InterfaceLoopTest, CanvasesJoinAndLeaveTheListAsTheyAreShownHiddenAndDestroyed) {
    GameObject* overlay = F::Canvas(world, "Overlay", 10);
    GameObject* dialog = F::Canvas(world, "Dialog", 5);
    auto names = [this] {
        Frame();
        std::vector<std::string> listed;
        for (UICanvas* listedCanvas : ui.canvases()) listed.push_back(listedCanvas->gameObject().name());
        return listed;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Dialog", "Overlay"}));
    dialog->SetActive(false);
    overlay->GetComponent<UICanvas>()->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas"}));
    dialog->SetActive(true);
    overlay->GetComponent<UICanvas>()->SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Dialog", "Overlay"}));
    {
        World other;
        F::Canvas(other, "Elsewhere", 1);
        EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Dialog", "Overlay"}));
    }
    world.Destroy(dialog);
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Overlay"}));
}

}  // namespace
