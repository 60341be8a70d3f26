/*
 * Runs AnimationExtensions::Play as a routine on a host component and steps a world by hand to see
 * where the clip has moved the object and when the completion callback fires. Each test builds an
 * AnimationRun, starts the routine on its host, then calls Frame with a chosen step, so positions
 * can be computed exactly. The third argument of Play picks the clock: false for real time, true
 * for scaled game time.
 */
#include <gtest/gtest.h>

#include "engine/Animation/Animation.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "game/Extensions/AnimationExtensions.h"

namespace {

gv::AnimationClip Slide(bool loop) {
    gv::AnimationClip clip;
    clip.name = "slide";
    clip.length = 0.5f;
    clip.loop = loop;
    // Ten units in 0.5 s is 20 units per second, so 0.3 s gives x = 6 and 0.25 s gives x = 5.
    clip.keys = {{0.0f, {0, 0, 0}}, {0.5f, {10, 0, 0}}};
    return clip;
}

class Host : public gv::Component {
    GV_COMPONENT(Host)
};

struct AnimationRun {
    gv::World world;
    gv::Animation* animation = nullptr;
    Host* host = nullptr;
    explicit AnimationRun(bool loop) {
        // Time is static, so a time scale of 0 set by one test would otherwise carry into the
        // next.
        gv::Time::Reset();
        gv::GameObject* object = world.CreateObject("sign");
        animation = object->AddComponent<gv::Animation>();
        animation->AddClip(Slide(loop));
        host = object->AddComponent<Host>();
    }
    float x() const { return animation->transform().localPosition().x; }
};

TEST(AnimationExtensionsTest, RealTimeClipRunsWhilePausedAndCompletesOneFrameAfterItsEnd) {
    AnimationRun run(false);
    gv::Time::SetTimeScale(0.0f);
    int completed = 0;
    run.host->StartRoutine(AnimationExtensions::Play(run.animation, "slide", false, [&] { ++completed; }));
    for (int frame = 0; frame < 3; ++frame) run.world.Frame(0.1f);
    EXPECT_NEAR(run.x(), 6.0f, 1e-4f) << "0.3 s of real time into a 0.5 s clip";
    run.world.Frame(0.1f);
    run.world.Frame(0.1f);  // the clip ends at the end of this frame
    EXPECT_NEAR(run.x(), 10.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    // Five frames of 0.1 s reach the end at 0.5 s; the callback and the clearing of the current
    // clip need this sixth frame.
    run.world.Frame(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run.animation->current(), nullptr);
}

TEST(AnimationExtensionsTest, LoopingClipRestartsAndNeverCompletes) {
    AnimationRun run(true);
    int completed = 0;
    run.host->StartRoutine(AnimationExtensions::Play(run.animation, "slide", false, [&] { ++completed; }));
    // 0.7 s into a 0.5 s loop is about 0.2 s into the second pass, near x = 4; a clip that stopped
    // would stay at 10.
    for (int frame = 0; frame < 7; ++frame) run.world.Frame(0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(run.x(), 10.0f);
}

TEST(AnimationExtensionsTest, ScaledClipFollowsGameTime) {
    AnimationRun run(false);
    run.host->StartRoutine(AnimationExtensions::Play(run.animation, "slide", true));
    // No frame has run yet, so StartRoutine itself must have carried Play as far as starting the
    // clip.
    EXPECT_TRUE(run.animation->IsPlaying());
    run.world.Frame(0.25f);
    EXPECT_NEAR(run.x(), 5.0f, 1e-4f);
}

}  // namespace
