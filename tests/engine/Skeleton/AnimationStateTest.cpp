/*
 * Plays the animations of a small test rig and checks both the pose written into a skeleton and
 * the events reported on the way. Update moves the time on, starts queued entries and fires the
 * callbacks; Apply then writes the pose for the current time. Pose tests therefore call both in
 * that order, while event tests need only Update. The expected numbers depend on the rig's keys:
 * "run" lasts 1 s, "jump" 0.5 s and "still" no time at all.
 */
#include "engine/Skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Skeleton/Skeleton.h"
#include "TestRig.h"

namespace gv {
namespace {

// Records what the state reports, as "event:Name" and "complete:animation" lines in order.
struct Recorder {
    std::vector<std::string> log;
    // The callbacks keep a pointer to this recorder, so it must not move or die while the state
    // can still report.
    void Attach(AnimationState& state) {
        state.onEvent = [this](int, const RigAnimation&, const RigEvent& e) { log.push_back("event:" + e.name); };
        state.onComplete = [this](int, const RigAnimation& a) { log.push_back("complete:" + a.name); };
    }
};

class AnimationStateTest : public ::testing::Test {
protected:
    // Must stay the first member: the skeleton and the state are built from it, and members are
    // initialised in the order they are declared.
    std::shared_ptr<const SkeletonData> data = test::LoadTestRig();
    Skeleton skeleton{data};
    AnimationState state{data};
    Recorder recorder;
    void SetUp() override { recorder.Attach(state); }
    using Log = std::vector<std::string>;
};

TEST_F(AnimationStateTest, AppliesInterpolatedBoneKeysOnTopOfTheSetupPose) {
    ASSERT_TRUE(state.SetAnimation(0, "run", true));
    state.Update(0.25f);
    state.Apply(skeleton);
    // Apply changes the bone in place, so this one reference shows every later pose too.
    const Bone& arm = *skeleton.FindBone("arm");
    // The key's 45 degrees are added to the arm's setup rotation of 90; they do not replace it.
    EXPECT_NEAR(arm.rotationDegrees, 90.0f + 45.0f, 1e-4f);
    EXPECT_NEAR(arm.y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(arm.scaleX, 1.0f);  // before the first scale key the setup scale stays

    state.Update(0.5f);  // 0.75: after the last rotate and scale keys they hold
    state.Apply(skeleton);
    EXPECT_NEAR(arm.rotationDegrees, 180.0f, 1e-4f);
    EXPECT_FLOAT_EQ(arm.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(arm.scaleY, 3.0f);

    state.Update(0.5f);  // wraps to 0.25 of the next cycle
    state.Apply(skeleton);
    EXPECT_NEAR(arm.rotationDegrees, 135.0f, 1e-3f);
    // The scale was 2 a moment ago. It is 1 again because a bone without a key yet at this time
    // gets its setup value, not what the last Apply left.
    EXPECT_FLOAT_EQ(arm.scaleX, 1.0f);
}

TEST_F(AnimationStateTest, AttachmentKeysSwitchAndSwitchingAnimationRestoresTheSetupPose) {
    state.SetAnimation(0, "run_Item", true);
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.SlotAttachment(2)->region, "sword");
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.SlotAttachment(2), nullptr);
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.SlotAttachment(2)->region, "sword");

    state.SetAnimation(0, "jump", false);
    // No Update comes in between: Apply alone, at time 0 of the jump, has to take away the sword
    // that "run_Item" had just put back.
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.SlotAttachment(2), nullptr);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotationDegrees, 90.0f);
}

TEST_F(AnimationStateTest, LoopingFiresEachEventOncePerCrossingIncludingAcrossTheWrap) {
    state.SetAnimation(0, "run", true);
    state.Update(0.1f);   // 0 → 0.1: the event keyed at the very start
    // An update covers the time after its start up to and including its end, so the step at 0.25
    // fires now and not again in the next update. Only the first update of an animation also
    // includes its start.
    state.Update(0.15f);  // lands exactly on the first step
    state.Update(0.6f);   // 0.25 → 0.85: the step at 0.25 is not repeated
    EXPECT_EQ(recorder.log, (Log{"event:Start", "event:Step", "event:Step"}));
    recorder.log.clear();
    state.Update(0.5f);  // 0.85 → 1.35 wraps
    EXPECT_EQ(recorder.log, (Log{"complete:run", "event:Start", "event:Step"}));
    recorder.log.clear();
    // Starts at 0.35 of a cycle: the second step, a wrap, both steps, another wrap and the first
    // step, ending at 0.35 again. At each wrap the completion comes before the new cycle's Start.
    state.Update(2.0f);  // a long frame crosses two whole cycles
    EXPECT_EQ(recorder.log, (Log{"event:Step", "complete:run", "event:Start", "event:Step", "event:Step",
                                 "complete:run", "event:Start", "event:Step"}));
}

TEST_F(AnimationStateTest, NonLoopingHoldsItsLastFrameAndCompletesOnce) {
    state.SetAnimation(0, "jump", false);
    state.Update(0.4f);
    EXPECT_TRUE(recorder.log.empty());
    state.Update(0.1f);  // an event keyed at the very end still fires
    // Well past the end nothing more is reported, and the animation time stays at 0.5.
    state.Update(1.0f);
    EXPECT_EQ(recorder.log, (Log{"event:Land", "complete:jump"}));
    EXPECT_FLOAT_EQ(state.Current(0)->AnimationTimeSeconds(), 0.5f);
}

TEST_F(AnimationStateTest, QueuedEntriesStartAfterTheirDelayOrWhenThePreviousCompletes) {
    state.SetAnimation(0, "jump", false);
    ASSERT_TRUE(state.AddAnimation(0, "run", true, 0.0f));  // after the jump's 0.5 s
    // A delay above zero counts from the start of the entry before it, while zero waits for that
    // entry to complete.
    ASSERT_TRUE(state.AddAnimation(0, "still", false, 0.3f));  // 0.3 s into the run
    EXPECT_EQ(state.QueuedCount(0), 2u);

    state.Update(0.4f);
    EXPECT_EQ(state.Current(0)->animation->name, "jump");
    state.Update(0.2f);  // 0.1 s past the hand-over carries into the run
    EXPECT_EQ(state.Current(0)->animation->name, "run");
    EXPECT_NEAR(state.Current(0)->trackTimeSeconds, 0.1, 1e-6);
    EXPECT_EQ(recorder.log, (Log{"event:Land", "complete:jump", "event:Start"}));

    recorder.log.clear();
    // The run goes from 0.1 to its hand-over at 0.3, so its second step and its completion are
    // never reached. The remaining 0.8 s goes to "still", which has no length and completes within
    // the same update.
    state.Update(1.0f);  // passes the run's step at 0.25, then hands over at 0.3
    EXPECT_EQ(state.Current(0)->animation->name, "still");
    EXPECT_EQ(state.QueuedCount(0), 0u);
    EXPECT_EQ(recorder.log, (Log{"event:Step", "complete:still"}));
}

TEST_F(AnimationStateTest, QueueingOnAnEmptyTrackWaitsOutTheDelay) {
    state.AddAnimation(1, "jump", false, 0.5f);
    state.Update(0.4f);
    EXPECT_EQ(state.Current(1), nullptr);
    // 0.6 s in all, less the delay of 0.5, leaves 0.1 s already played.
    state.Update(0.2f);
    ASSERT_NE(state.Current(1), nullptr);
    EXPECT_NEAR(state.Current(1)->trackTimeSeconds, 0.1, 1e-6);
}

TEST_F(AnimationStateTest, SetAnimationReplacesTheQueueAndRefusesUnknownNames) {
    state.SetAnimation(0, "run", true);
    state.AddAnimation(0, "jump", false, 0.0f);
    // A refused name returns false and leaves both the current animation and the queue as they
    // were.
    EXPECT_FALSE(state.SetAnimation(0, "fly", true));
    EXPECT_FALSE(state.AddAnimation(0, "fly", true, 0.0f));
    EXPECT_EQ(state.Current(0)->animation->name, "run");
    EXPECT_EQ(state.QueuedCount(0), 1u);
    state.SetAnimation(0, "jump", false);
    EXPECT_EQ(state.QueuedCount(0), 0u);
    state.ClearTrack(0);
    EXPECT_EQ(state.Current(0), nullptr);
}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnesOnlyWhereTheyHaveKeys) {
    state.SetAnimation(0, "run", true);
    state.SetAnimation(1, "run_Item", true);
    state.Update(0.25f);
    state.Apply(skeleton);
    // The same angle as with "run" alone: "run_Item" on the higher track does not put the arm back
    // to its setup 90.
    EXPECT_NEAR(skeleton.FindBone("arm")->rotationDegrees, 135.0f, 1e-4f);
    EXPECT_EQ(skeleton.SlotAttachment(2)->region, "sword");
}

// A looping animation without length has no cycle to count through: it completes once, and its
// time stays at 0.
TEST_F(AnimationStateTest, ZeroLengthAnimationsNeitherSpinNorRepeat) {
    state.SetAnimation(0, "still", true);
    state.Update(0.1f);
    state.Update(0.1f);
    EXPECT_EQ(recorder.log, (Log{"complete:still"}));
    EXPECT_FLOAT_EQ(state.Current(0)->AnimationTimeSeconds(), 0.0f);
}

}  // namespace
}  // namespace gv
