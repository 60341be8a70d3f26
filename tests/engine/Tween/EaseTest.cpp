/*
 * Pins the easing curves down by value and by name: midpoints first, then the two ends and the
 * name round trip of each enumerator, then the codecs scene files go through. Between the ends a
 * small tolerance is allowed, but 0 and 1 are compared exactly. An unknown name gives an empty
 * result from ParseEase and a LoadError from the codec.
 */
#include <gtest/gtest.h>

#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

using namespace gv;

namespace {

TEST(Ease, PublishedCurvesAtTheirMidpoint) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // Each In curve and its Out partner are mirrored, so their values at 0.5 add up to 1: InQuad
    // 0.25, OutQuad 0.75. Back and Elastic leave the range 0 to 1 on the way, so a result must not
    // be assumed to lie inside it.
    const Case cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
        {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},   {Ease::InOutQuint, 0.5f},
        {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},    {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 0.1339746f},  {Ease::OutCirc, 0.8660254f},  {Ease::InOutCirc, 0.5f},
        {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},  {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},
        {Ease::Flash, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f) << EaseName(c.ease);
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsFoundByName) {
    // Walks the enum by number, so a curve placed after InOutFlash would not be reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, -2.0f), 0.0f) << "progress is clamped";
        EXPECT_EQ(EvaluateEase(ease, 3.0f), 1.0f);
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
    EXPECT_EQ(ParseEase("OutSine"), Ease::OutSine);
    EXPECT_FALSE(ParseEase("outsine").has_value()) << "names are the published ones, exactly";
    // (1 - cos(pi / 4)) / 2, at a quarter because InOutSine and Linear agree at the midpoint.
    EXPECT_NEAR(EvaluateEase(Ease::InOutSine, 0.25f), 0.1464466f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.9f), 0.988125f, 1e-5f);
}

TEST(Ease, SceneFilesNameEasesAndLoopTypes) {
    LoadContext context{"dialog.scene", "Canvas/Pause"};
    Ease ease = Ease::Linear;
    FieldCodec<Ease>::Read(nlohmann::json("InSine"), ease, FieldReader(context, "hideEase"));
    EXPECT_EQ(ease, Ease::InSine);
    EXPECT_EQ(FieldCodec<Ease>::Write(Ease::OutBounce), nlohmann::json("OutBounce"));
    EXPECT_THROW(FieldCodec<Ease>::Read(nlohmann::json("Sine"), ease, FieldReader(context, "hideEase")), LoadError);
    LoopType loop = LoopType::Restart;
    FieldCodec<LoopType>::Read(nlohmann::json("Yoyo"), loop, FieldReader(context, "loopType"));
    EXPECT_EQ(loop, LoopType::Yoyo);
}

}  // namespace
