/*
 * Checks UI layout as plain arithmetic, in three steps. A RectTransform is placed inside a
 * hand-made parent rectangle, then a UICanvas turns a screen size into a scale factor and a root
 * rectangle, and last a small object tree is laid out so that one rectangle becomes the parent of
 * the next. The y axis grows downwards, so an anchor y of 0 is the top edge. Canvas results are
 * read only after a Layout call for the screen in question.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"

using namespace gv;

namespace {

// The tolerance absorbs float rounding from scales such as 1024/1920. EXPECT instead of ASSERT
// lets one failure show all four numbers that went wrong together.
void ExpectRect(const UIRect& actual, const UIRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    const UIRect parent{100, 50, 1000, 500};
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UIRect expected;
    };
    // Size is the anchor span plus sizeDelta, and the pivot point of that size lands on the anchor
    // point plus anchoredPosition. In the margin row 1000 - 40 gives 960, and the centred pivot
    // splits the 40 into 20 a side. In the last row the anchor is (600, 300); the pivot takes 0.25
    // of 100 and all of 60, so the corner is (575, 240).
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {500, 250, 200, 100}},
        {"top-left corner, pivot top-left, moved", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {110, 70, 50, 40}},
        {"bottom-right corner, pivot bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, {1040, 500, 50, 40}},
        {"stretched over the whole parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 1000, 500}},
        {"stretched with a 20 px margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 70, 960, 460}},
        {"bar stretched along the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {100, 55, 1000, 80}},
        {"pivot off centre moves the grown side", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0, 0}, {100, 60}, {575, 240, 100, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.LayoutIn(parent), c.expected);
    }
}

TEST(UICanvasTest, ScaleFactorFollowsTheModeOnScreensOfAnotherAspect) {
    struct Case {
        CanvasScaleMode mode;
        Vec2i screen;
        float scale;
        UIRect root;
    };
    // ShrinkToFit takes the smaller of width/1920 and height/1080, and the root is the screen
    // divided by that scale. For 1024x768 the ratios are 0.533 and 0.711, so 0.533 wins and 768 /
    // 0.533 gives the height 1440. MatchWidth on 2340x1080 has to use 1.21875 although it is the
    // larger ratio, which leaves a root about 886 high.
    const Case cases[] = {
        {CanvasScaleMode::ShrinkToFit, {1920, 1080}, 1.0f, {0, 0, 1920, 1080}},
        {CanvasScaleMode::ShrinkToFit, {960, 540}, 0.5f, {0, 0, 1920, 1080}},
        // A tall 4:3 tablet: the width decides and the canvas grows downwards.
        {CanvasScaleMode::ShrinkToFit, {1024, 768}, 1024.0f / 1920.0f, {0, 0, 1920, 1440}},
        // A wide 19.5:9 phone: the height decides and the canvas grows sideways.
        {CanvasScaleMode::ShrinkToFit, {2340, 1080}, 1.0f, {0, 0, 2340, 1080}},
        {CanvasScaleMode::MatchWidth, {2340, 1080}, 2340.0f / 1920.0f, {0, 0, 1920, 1080 * 1920.0f / 2340.0f}},
        {CanvasScaleMode::MatchHeight, {1024, 768}, 768.0f / 1080.0f, {0, 0, 1024 * 1080.0f / 768.0f, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.screen.x << "x" << c.screen.y);
        World world;
        auto* canvas = world.CreateObject("Canvas")->AddComponent<UICanvas>();
        canvas->scaleMode = c.mode;
        canvas->Layout(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        ExpectRect(canvas->rootRect(), c.root);
    }
}

TEST(UICanvasTest, NestedRectanglesFollowTheirParentsOntoTheScreen) {
    World world;
    GameObject* root = world.CreateObject("Canvas");
    auto* canvas = root->AddComponent<UICanvas>();
    GameObject* panel = world.CreateObject("Panel");
    panel->transform().SetParent(&root->transform());
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->anchorMin = {1, 0};  // top right corner
    panelRect->anchorMax = {1, 0};
    panelRect->pivot = {1, 0};
    panelRect->sizeDelta = {400, 200};
    GameObject* group = world.CreateObject("Group");  // no rectangle: children use the panel's
    group->transform().SetParent(&panel->transform());
    GameObject* button = world.CreateObject("Button");
    button->transform().SetParent(&group->transform());
    auto* buttonRect = button->AddComponent<RectTransform>();
    // The width is relative to the panel: 400 - 20 = 380, with 10 left free on each side, hence x
    // 1950. The height has a point anchor at the panel's middle, 100, so 50 high starts at 75.
    buttonRect->anchorMin = {0, 0.5f};
    buttonRect->anchorMax = {1, 0.5f};
    buttonRect->sizeDelta = {-20, 50};
    // It has a rectangle like the others, so being inactive is the only thing that keeps it out of
    // the draw order checked below.
    GameObject* hidden = world.CreateObject("Hidden");
    hidden->transform().SetParent(&root->transform());
    hidden->AddComponent<RectTransform>();
    hidden->SetActive(false);

    canvas->Layout({2340, 1080});  // wide phone: the panel stays in the real top right corner
    ExpectRect(panelRect->canvasRect(), {1940, 0, 400, 200});
    ExpectRect(buttonRect->canvasRect(), {1950, 75, 380, 50});

    canvas->Layout({1170, 540});  // the same phone at half the pixels
    // Screen rectangles are canvas rectangles times the scale, here 0.5: 1940 becomes 970 and 75
    // becomes 37.5.
    ExpectRect(panelRect->screenRect(), {970, 0, 200, 100});
    ExpectRect(buttonRect->screenRect(), {975, 37.5f, 190, 25});
    // The size is asserted because the indexing below needs two entries. A parent comes before its
    // child, so the button is drawn over the panel.
    ASSERT_EQ(canvas->elementsInDrawOrder().size(), 2u);
    EXPECT_EQ(canvas->elementsInDrawOrder()[0], panelRect);
    EXPECT_EQ(canvas->elementsInDrawOrder()[1], buttonRect);
}

}  // namespace
