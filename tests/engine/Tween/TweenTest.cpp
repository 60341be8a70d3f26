/*
 * Runs single tweens through the real frame loop and checks values, callback counts and handle
 * state after a known number of frames. A tween reads its start value when it starts, not when it
 * is made, writes through its setter once per frame, and ends by completing, by being killed or by
 * losing its target. Callbacks capture locals of the test by reference, so each test ends its
 * tweens or stops stepping the world before those locals go. Handles may outlive their tween and
 * must then do nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestFixture.h"

using namespace gv;
using gv::testing::TweenTest;

namespace {

// Makes one tween in its first Update, so a test can tell whether tweens made there are stepped in
// the same frame. The flag keeps later Updates from adding more.
class Spawner : public Component {
    GV_COMPONENT(Spawner)
public:
    float value = 0.0f;
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, MoveLandsExactlyOnItsTargetAndCompletesOnce) {
    Transform& t = NewTransform({0.1f, 0.2f, 0.0f});
    // In floats, start + (target - start) need not give back the target, so values such as 0.1 to
    // 0.3 show whether the last step writes the target itself.
    const Vec3 target{0.3f, 0.7f, 1.0f};
    int starts = 0, completes = 0, kills = 0;
    Tween tween = Tweens::Move(t, target, 1.0f)
                      .SetEase(Ease::OutBack)
                      .OnStart([&] { ++starts; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { EXPECT_EQ(completes, 1) << "OnKill comes after OnComplete"; ++kills; });
    EXPECT_TRUE(tween.IsActive());
    // Sixty steps of 1/60 s have to reach the 1 s duration although the step is rounded: frame 59
    // must not finish the tween and frame 60 must.
    Frames(59, 1.0f / 60.0f);
    EXPECT_NE(t.position(), target);
    EXPECT_EQ(completes, 0);
    Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(t.position(), target) << "exact, not a rounding away";
    EXPECT_FALSE(tween.IsActive());
    Frames(10, 1.0f / 60.0f);
    EXPECT_EQ(t.position(), target);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);

    Transform& camera = NewTransform({0, 0, -10});
    Tweens::Move(camera, Vec2{4, 2}, 0.1f);
    Frames(10, 1.0f / 60.0f);
    EXPECT_EQ(camera.position(), (Vec3{4, 2, -10})) << "a flat target keeps the depth";
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValues) {
    Transform& t = NewTransform();
    bool started = false;
    Tweens::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Frames(1, 0.25f);
    EXPECT_FALSE(started);
    t.SetPosition({2.0f, 1.0f, 0.0f});  // moved by someone else during the delay: the tween starts from here
    // The delay is used up exactly here, so the tween starts at progress 0 and writes back the
    // position it has just read.
    Frames(1, 0.25f);
    EXPECT_TRUE(started);
    EXPECT_EQ(t.position(), (Vec3{2.0f, 1.0f, 0.0f}));
    // Halfway from the new start: 2 + (4 - 2) * 0.5 = 3. A start value read at creation would give
    // 2.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 3.0f);
    EXPECT_EQ(t.position().y, 1.0f) << "a one-axis move leaves the other axes alone";
    Frames(1, 0.25f);
    EXPECT_EQ(t.position().x, 4.0f);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        std::vector<float> values;  // after every half second
    };
    // Samples fall at 0.5 s, 1 s and so on, with loops of 1 s. At an inner loop end Restart
    // already shows the next loop's start, 0, while the final end at 3 s keeps the target.
    // Incremental adds the full distance per loop, so 1.5 s gives 1 + 0.5. The seventh sample lies
    // past the end and must not change.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int steps = 0, completes = 0;
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(2, 0.25f);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.values) << static_cast<int>(c.type);
        // The last loop counts as a step too, besides calling OnComplete.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    Transform& dialog = NewTransform();
    Transform& door = NewTransform();
    dialog.SetLocalScale(Vec3::Zero());
    // SetUpdate(true) puts the tween on unscaled time. Ten frames are 0.167 s, enough for 0.15 s,
    // while the door gets no time at all until the scale is back at 1.
    Tweens::Scale(dialog, 1.0f, 0.15f).SetEase(Ease::OutSine).SetUpdate(true);
    Tweens::MoveY(door, 2.0f, 0.15f);
    Time::SetTimeScale(0.0f);
    Frames(10, 1.0f / 60.0f);
    EXPECT_EQ(dialog.localScale(), Vec3::One());
    EXPECT_EQ(door.position().y, 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(10, 1.0f / 60.0f);
    EXPECT_EQ(door.position().y, 2.0f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        int loops;
        float durationSeconds;
        float expected;  // value right after the kill, 1 s into the tween
        int completes;
    };
    // The endless yoyo is on its way back in its second loop: completing ends that loop, at the start.
    for (Case c : {Case{false, 1, 2.0f, 0.5f, 0}, Case{true, 1, 2.0f, 1.0f, 1}, Case{true, -1, 0.75f, 0.0f, 1}}) {
        float value = 0.0f;
        int completes = 0, kills = 0;
        // At 1 s the 2 s tweens stand at 0.5. The endless one has done 0.75 s forward and 0.25 s
        // back, and completing takes it to the end of that backward loop, 0.
        Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, c.durationSeconds)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, LoopType::Yoyo)
                          .OnComplete([&] { ++completes; })
                          .OnKill([&] { ++kills; });
        Frames(4, 0.25f);
        tween.Kill(c.complete);
        EXPECT_EQ(value, c.expected) << c.complete << " " << c.loops;
        EXPECT_EQ(completes, c.completes);
        // OnKill runs whether or not the tween was completed first.
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tween.IsActive());
        Frames(2, 0.5f);
        EXPECT_EQ(value, c.expected) << "a killed tween writes nothing more";
    }
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatObjectsTweens) {
    Transform& a = NewTransform();
    Transform& b = NewTransform();
    float value = 0.0f;
    Tweens::MoveX(a, 1.0f, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    // A getter and setter say nothing about which object they serve, so SetTarget ties this tween
    // to a; without it the kill below would count 2.
    Tween tied = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(a.gameObject());
    Tween other = Tweens::MoveX(b, 1.0f, 1.0f);
    world.Frame(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(a.gameObject()));
    // Given the transform, Kill also finds the tween tied to its game object. The result is the
    // number of tweens ended, and true moves each to its target first.
    EXPECT_EQ(Tweens::Kill(a, true), 3);
    EXPECT_EQ(a.position().x, 1.0f);
    EXPECT_EQ(a.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tied.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a.gameObject()));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    Transform& chest = NewTransform();
    Ref<GameObject> chestObject(&chest.gameObject());
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween squash = Tweens::Scale(chest, Vec3{1.05f, 0.95f, 1.0f}, 0.25f).SetLoops(-1, LoopType::Yoyo);
    Sequence lift = Tweens::Sequence();
    // All three callbacks share one counter, so none may run, not even OnKill. The sequence has no
    // target of its own and ends with its child's.
    lift.AppendInterval(0.1f).Append(Tweens::MoveY(chest, 3.0f, 1.0f).OnComplete(count)).OnComplete(count).OnKill(count);
    // Past the 0.1 s interval, so the child move is already running when its target goes.
    world.Frame(0.2f);
    world.Destroy(chestObject.Get());
    world.Frame(0.2f);  // still there during this frame, but already on its way out
    EXPECT_FALSE(chestObject);
    EXPECT_FALSE(squash.IsActive());
    EXPECT_FALSE(lift.IsActive());
    Frames(10, 0.2f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, NewTweensWaitForTheNextTweensStage) {
    Spawner* spawner = world.CreateObject()->AddComponent<Spawner>();
    float chained = 0.0f;
    // Lasts exactly one frame, so its OnComplete makes the next tween in the middle of the first
    // tweens stage.
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.25f).OnComplete([&] {
        Tweens::To([&] { return chained; }, [&](float v) { chained = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    world.Frame(0.25f);  // Start; the Update's tween runs in this frame's stage; the first completes
    world.Frame(0.25f);
    EXPECT_EQ(spawner->value, 0.5f) << "made in the first frame's Update, it ran in the first frame's stage";
    EXPECT_EQ(chained, 0.25f) << "made inside the first stage, it took its first step in the second";
}

TEST_F(TweenTest, FromRelativePauseAndPlay) {
    Transform& panel = NewTransform({5, 0, 0});
    // From swaps the ends: the given 1 becomes the start and the current 5 the target.
    Tweens::MoveX(panel, 1.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(panel.position().x, 1.0f) << "From jumps to the given value at once";
    Frames(4, 0.25f);
    EXPECT_EQ(panel.position().x, 5.0f);

    Transform& fan = NewTransform();
    Tween spin = Tweens::RotateLocal(fan, -359.0f, 2.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
    // Set after the tween was made but before its first frame, so the relative turn counts from
    // 10.
    fan.SetLocalRotation(10.0f);
    // Half of the 2 s loop: -359 * 0.5 = -179.5.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(fan.localRotation(), 10.0f - 179.5f);
    spin.Pause();
    EXPECT_FALSE(spin.IsPlaying());
    Frames(12, 0.25f);
    EXPECT_FLOAT_EQ(fan.localRotation(), 10.0f - 179.5f);
    spin.Play();
    // 1 s before the pause and 1.5 s now make 2.5 s, a quarter into the second loop. The 3 s spent
    // paused do not count.
    Frames(6, 0.25f);  // over the loop end: restarts from the rotation it started at
    EXPECT_FLOAT_EQ(fan.localRotation(), 10.0f - 359.0f * 0.25f);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenTest, DeadHandlesStayDeadWhenTheirSlotIsReused) {
    Transform& t = NewTransform();
    Tween first = Tweens::MoveX(t, 1.0f, 0.1f);
    world.Frame(0.2f);
    // The rest only means something once the first tween has ended and given up its slot.
    ASSERT_FALSE(first.IsActive());
    Tween second = Tweens::MoveX(t, 5.0f, 1.0f);
    world.Frame(0.1f);
    first.Kill();  // must not reach the new tween in the same pool slot
    // Setters on a dead handle are ignored as well. If they reached the second tween, its
    // completion would fail the test.
    first.SetEase(Ease::Linear).OnComplete([] { FAIL() << "a dead handle changed a live tween"; });
    EXPECT_TRUE(second.IsActive());
    Frames(10, 0.1f);
    EXPECT_EQ(t.position().x, 5.0f);
    // A handle that never had a tween takes the same calls as a dead one.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, ATweenInAReusedSlotStartsOnTimeAndRunsOnce) {
    float dummy = 0.0f, chained = 0.0f;
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).OnComplete([&] {
        // Takes the slot of the tween killed below, which is listed after this one.
        Tweens::To([&] { return chained; }, [&](float v) { chained = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Tween killed = Tweens::To([&] { return dummy; }, [&](float v) { dummy = v; }, 1.0f, 5.0f);
    // At 0.25 s both tweens are listed. The kill frees a slot, and the next frame completes the
    // first tween, whose callback fills that slot while the stage is still going through its list.
    world.Frame(0.25f);
    killed.Kill();
    world.Frame(0.25f);
    EXPECT_EQ(chained, 0.0f) << "made inside this stage";
    // Two frames of 0.25 s give 0.5. A leftover list entry for the slot would step the tween twice
    // per frame and give 1.
    Frames(2, 0.25f);
    EXPECT_EQ(chained, 0.5f) << "one step per frame";
}

TEST_F(TweenTest, CallbacksMayKillAndCompleteTheirOwnTween) {
    float value = 0.0f;
    // Declared ahead of its tween so the callback can capture it by reference; it is assigned
    // before the first frame runs the callback.
    Tween self;
    int updates = 0;
    self = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    // The second update comes at 0.5 s; the three frames after it must neither write nor call
    // back.
    Frames(5, 0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(value, 0.5f);

    int completes = 0;
    Tween finisher;
    finisher = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1.0f)
                   .OnUpdate([&] { finisher.Complete(); })
                   .OnComplete([&] { ++completes; });
    Frames(2, 0.25f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(finisher.IsActive());
}

TEST_F(TweenTest, ValueTweensOfEveryType) {
    int coins = 0;
    Vec2 body{0, 0};
    Color tint = Color::White();
    Tweens::ToInt([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::ToVec2([&] { return body; }, [&](Vec2 v) { body = v; }, {4, -2}, 1.0f).SetEase(Ease::Linear);
    Tweens::ToColor([&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 1.0f).SetEase(Ease::Linear);
    // A step off the quarter grid: 10 * 0.26 = 2.6 coins, where cutting instead of rounding would
    // give 2.
    world.Frame(0.26f);
    EXPECT_EQ(coins, 3) << "whole coins, rounded";
    EXPECT_FLOAT_EQ(body.x, 1.04f);
    EXPECT_FLOAT_EQ(tint.a, 0.74f);
    // 1.01 s in all, so each tween ends exactly on its target.
    Frames(3, 0.25f);
    EXPECT_EQ(coins, 10);
    EXPECT_EQ(body, (Vec2{4, -2}));
    EXPECT_EQ(tint, Color::Clear());
}

}  // namespace
