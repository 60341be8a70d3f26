/*
 * Sends pointer events through a PointerDispatcher into a laid-out canvas, then looks at widget
 * state and at what the callbacks were told. Each test first builds its single widget, which also
 * sets the canvas and widget pointers that later calls use. The dispatcher lives as long as the
 * test, so a finger put down in one batch can be moved or lifted in a later one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerDispatcher.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UICanvas.h"

using namespace gv;

namespace {

// One widget filling the rectangle x 100..300, y 100..200 (reference pixels) of a half-size screen.
class WidgetsTest : public testing::Test {
protected:
    // Call this once, before Run or Tap, because canvas is null until then. The Image goes on
    // before the widget component, and the button's tint is read back from that Image.
    template <class T>
    T* Make() {
        GameObject* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<UICanvas>();
        widget = world.CreateObject("Widget");
        widget->transform().SetParent(&root->transform());
        auto* rect = widget->AddComponent<RectTransform>();
        // With anchors and pivot all at zero, anchoredPosition is simply the top-left corner's
        // distance from the canvas corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {100, 100};
        rect->sizeDelta = {200, 100};
        widget->AddComponent<Image>();
        return widget->AddComponent<T>();
    }

    // One call stands for one batch of events, handled in the order given. The layout is renewed
    // first, so changes a test made to rectangles since the last batch count.
    void Run(std::vector<PointerEvent> events) {
        canvas->Layout({960, 540});
        dispatcher.Dispatch(*canvas, events);
    }

    static PointerEvent Touch(int finger, PointerPhase phase, Vec2 at) {
        return {.fingerId = finger, .phase = phase, .positionPixels = at};
    }

    // Down and up arrive in the same batch, so a click must not depend on a second batch in
    // between.
    void Tap(Vec2 at) { Run({Touch(1, PointerPhase::Down, at), Touch(1, PointerPhase::Up, at)}); }

    World world;
    UICanvas* canvas = nullptr;
    GameObject* widget = nullptr;
    PointerDispatcher dispatcher;
};

TEST_F(WidgetsTest, ButtonTintsWhileHeldByAnyFingerAndClicksOnlyWhenInteractable) {
    auto* button = Make<Button>();
    int clicks = 0;
    // The two callbacks add 1 and 10, so 11 per click proves that both ran exactly once; 2 or 20
    // would expose one running twice.
    button->onClick.push_back([&] { ++clicks; });
    button->onClick.push_back([&] { clicks += 10; });
    auto* image = widget->GetComponent<Image>();

    Run({Touch(1, PointerPhase::Down, {150, 150}), Touch(2, PointerPhase::Down, {250, 150})});
    EXPECT_EQ(image->color, button->pressedColor);
    Run({Touch(1, PointerPhase::Up, {150, 150})});
    EXPECT_EQ(image->color, button->pressedColor);  // finger 2 still holds it
    EXPECT_EQ(clicks, 11);
    Run({Touch(2, PointerPhase::Up, {250, 150})});
    EXPECT_EQ(image->color, button->normalColor);
    EXPECT_EQ(clicks, 22);

    button->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 22);
    EXPECT_EQ(image->color, button->normalColor);
}

TEST_F(WidgetsTest, ButtonUnderALabelStillClicks) {
    auto* button = Make<Button>();
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });
    // The label is a child stretched over the whole button, so a tap on the button is also a tap
    // on the label. The text must not keep the click for itself.
    GameObject* label = world.CreateObject("Label");
    label->transform().SetParent(&widget->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    label->AddComponent<Text>()->text = "Play";
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndTellsOnlyChanges) {
    auto* toggle = Make<Toggle>();
    // Records each notification in order: the two taps give true and false, while setting the same
    // value and tapping a disabled toggle add nothing.
    std::vector<bool> told;
    toggle->onValueChanged.push_back([&](bool on) { told.push_back(on); });
    Tap({150, 150});
    Tap({150, 150});
    toggle->SetIsOn(false);  // already off
    toggle->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(WidgetsTest, SliderFollowsTheFingerAndStaysWithinItsEnds) {
    auto* slider = Make<Slider>();
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> told;
    slider->onValueChanged.push_back([&](float v) { told.push_back(v); });

    Run({Touch(1, PointerPhase::Down, {150, 150})});  // a quarter along
    // A quarter of the range 10 to 20 is 10 + 0.25 * 10 = 12.5; three quarters, after the move, is
    // 17.5.
    EXPECT_NEAR(slider->value(), 12.5f, 1e-4f);
    Run({Touch(1, PointerPhase::Move, {250, 150})});
    EXPECT_NEAR(slider->value(), 17.5f, 1e-4f);
    Run({Touch(1, PointerPhase::Move, {900, 400})});  // dragged far past the right end and off it
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    Run({Touch(1, PointerPhase::Move, {0, 150}), Touch(1, PointerPhase::Up, {0, 150})});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // The changes were 12.5, 17.5, 20 and 10. The final Up leaves the value where the last Move
    // put it, so it must not notify a fifth time.
    EXPECT_EQ(told.size(), 4u);

    // Ends given the wrong way round still bound the value.
    slider->minValue = 5;
    slider->maxValue = -5;
    // The allowed range is -5 to 5, so 100 is cut to 5. That equals minValue, which makes the
    // normalized value (5 - 5) / (-5 - 5) = 0.
    slider->SetValue(100);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

}  // namespace
