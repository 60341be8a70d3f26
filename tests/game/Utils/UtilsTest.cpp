/*
 * Checks the colour that ColorUtils gives an integer, and how BoolSceneAction passes a bool on to
 * scene objects and code listeners. The action is set up as a scene load would do it: Reflect
 * reads the fields, ResolveDeferred settles the object references, and only then is it invoked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Core/World.h"
#include "game/Utils/BoolSceneAction.h"
#include "game/Utils/ColorUtils.h"

namespace {

TEST(ColorUtilsTest, HueStepsBy27Over255PerInteger) {
    struct Case {
        int32_t i;
        gv::Color expected;
    };
    // At full saturation a hue h below 1/6 has red 1 and green 6h, so for 1 the green is 6 *
    // 27/255 = 0.635294.
    const Case cases[] = {
        {0, {1.0f, 0.0f, 0.0f}},                 // hue 0: red
        {1, {1.0f, 0.635294f, 0.0f}},            // hue 0.10588: orange
        {5, {0.0f, 0.823529f, 1.0f}},            // hue 0.52941: sky blue
        {10, {1.0f, 0.352941f, 0.0f}},           // 270/255 wraps to 0.0588
        {-1, {1.0f, 0.0f, 0.635294f}},           // negative ids wrap the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        gv::Color color = ColorUtils::IntToColor(c.i);
        EXPECT_NEAR(color.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(color.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(color.b, c.expected.b, 1e-5f);
        EXPECT_EQ(color.a, 1.0f);
    }
}

TEST(BoolSceneActionTest, SceneWiredCallsAndCodeListenersHearTheValue) {
    gv::World world;
    gv::GameObject* lockIcon = world.CreateObject("LockIcon");
    gv::LoadContext context;
    context.file = "shop.scene";
    context.findObject = [&](std::string_view path) { return path == "LockIcon" ? lockIcon : nullptr; };
    nlohmann::json fields = {{"calls", {{{"target", "LockIcon"}, {"action", "SetActive"}}}}};

    BoolSceneAction action;
    gv::Reflector reader(fields, context);
    action.Reflect(reader);
    context.ResolveDeferred();
    std::vector<bool> heard;
    action.AddListener([&](bool value) { heard.push_back(value); });

    action.Invoke(false);
    EXPECT_FALSE(lockIcon->activeSelf());
    action.Invoke(true);
    EXPECT_TRUE(lockIcon->activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    world.DestroyImmediate(lockIcon);
    action.Invoke(false);  // a wired target that is gone is skipped
    // The third value still arrives, so a wired target that is gone does not keep the code
    // listeners from hearing it.
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
