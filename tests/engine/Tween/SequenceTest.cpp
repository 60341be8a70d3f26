/*
 * Builds sequences out of tweens, intervals and callbacks, steps the world in fixed frames and
 * compares what happened with a hand-worked timeline. Callbacks made by Note write into one shared
 * log, so a single comparison checks both order and time. The frame lengths are mostly quarters
 * and eighths of a second, which floats hold exactly, so events fall on frame ends and many values
 * can be compared for equality. A sequence has to be put together before its first frame, as later
 * additions are ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestFixture.h"

using namespace gv;
using gv::testing::TweenTest;

namespace {

class SequenceTest : public TweenTest {
protected:
    // Records "name@seconds" with the game time of the frame it happened in.
    std::function<void()> Note(std::string name) {
        // Four characters are kept by cutting, not rounding, so 0.375 s is logged as "0.37". The
        // name is captured by copy because the callback outlives this call.
        return [this, name] { log.push_back(name + "@" + std::to_string(Time::GameTime()).substr(0, 4)); };
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinIntervalsAndCallbacksKeepTheirTimes) {
    Transform& a = NewTransform();
    Transform& b = NewTransform();
    Transform& c = NewTransform();
    Sequence sequence = Tweens::Sequence();
    // Before the prepend, a runs from 0 to 1, b beside it from 0 to 0.5, "call" sits at 1.5, and c
    // waits out its delay and runs from 1.75 to 2.75. PrependInterval moves all of it by 0.5, the
    // inserted callback too: 0.25 becomes 0.75 and the end 3.25.
    sequence.Append(Tweens::MoveX(a, 1.0f, 1.0f).OnStart(Note("a.start")).OnComplete(Note("a.end")))
        .Join(Tweens::MoveX(b, 1.0f, 0.5f).OnComplete(Note("b.end")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("call"))
        .Append(Tweens::MoveX(c, 1.0f, 1.0f).SetDelay(0.25f).OnStart(Note("c.start")).OnComplete(Note("c.end")))
        .InsertCallback(0.25f, Note("inserted"))
        .PrependInterval(0.5f)
        .OnStart(Note("seq.start"))
        .OnComplete(Note("seq.end"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.25f);
    // The end falls on frame 13; the extra frame would show a callback running twice. "seq.start"
    // reads 0.25 because game time has already advanced when the first frame's tweens run.
    Frames(14, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"seq.start@0.25", "a.start@0.50", "inserted@0.75", "b.end@1.00",
                                             "a.end@1.50", "call@2.00", "c.start@2.25", "c.end@3.25",
                                             "seq.end@3.25"}));
    EXPECT_EQ(a.position().x, 1.0f);
    EXPECT_EQ(b.position().x, 1.0f);
    EXPECT_EQ(c.position().x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LoopingCallbackRunsAtTheStartOfEveryLoop) {
    int checks = 0;
    Sequence readiness = Tweens::Sequence();
    readiness.AppendCallback([&] { ++checks; }).AppendInterval(5.0f).SetLoops(-1);
    // A frame of zero length is enough to start the sequence and cross a callback at time 0.
    world.Frame(0.0f);
    EXPECT_EQ(checks, 1) << "starting at once";
    // 4.75 s in, still inside the first loop. The next frame reaches 5 s, which is the start of
    // loop two and runs the callback again.
    Frames(19, 0.25f);
    EXPECT_EQ(checks, 1);
    world.Frame(0.25f);
    EXPECT_EQ(checks, 2);
    Frames(20, 0.25f);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(readiness.IsActive());
}

TEST_F(SequenceTest, EndlessLiftGoesBackAndForth) {
    Transform& lift = NewTransform();
    Sequence sequence = Tweens::Sequence();
    sequence.AppendInterval(0.5f)
        .Append(Tweens::MoveX(lift, 10.0f, 1.0f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(Tweens::MoveX(lift, 0.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(-1);
    std::vector<float> seen;
    // One loop lasts 3 s and is sampled every 0.5 s: wait, 5, 10, wait, 5, 0. Samples seven and
    // eight belong to the second loop, where the first move has to start from 0 again.
    for (int i = 0; i < 8; ++i) {
        Frames(2, 0.25f);
        seen.push_back(lift.position().x);
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 5, 10, 10, 5, 0, 0, 5})) << "the second loop plays like the first";
}

TEST_F(SequenceTest, YoyoSequencePlaysItsChildrenBackwards) {
    Transform& t = NewTransform();
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::MoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(Note("middle"))
        .Append(Tweens::MoveY(t, 2.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // 3 s is one second into the way back: the Y move is undone while the X move still stands at
    // its end.
    Frames(12, 0.25f);
    EXPECT_EQ(t.position(), (Vec3{2.0f, 0.0f, 0.0f}));
    Frames(4, 0.25f);
    EXPECT_EQ(t.position(), Vec3::Zero());
    EXPECT_EQ(log, (std::vector<std::string>{"middle@1.00", "middle@3.00"})) << "crossed both ways";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KilledAndCompletedSequencesAndTheirPieces) {
    Transform& top = NewTransform();
    Transform& bottom = NewTransform();
    Tween piece = Tweens::MoveLocalY(top, 1.0f, 1.0f);
    Sequence door = Tweens::Sequence();
    door.Append(piece).Join(Tweens::MoveLocalY(bottom, -1.0f, 1.0f)).AppendCallback(Note("opened"));
    world.Frame(0.25f);
    piece.Kill();  // a piece belongs to its sequence
    EXPECT_TRUE(piece.IsActive());
    // Duration stays at 1 s below, which shows that the append was dropped.
    door.Append(Tweens::MoveX(top, 3.0f, 1.0f));  // too late: the sequence has started
    EXPECT_FLOAT_EQ(door.Duration(), 1.0f);

    // Completing at 0.25 s puts both children on their targets and runs "opened" at once, so it is
    // logged with the time of the kill and not with its place at 1 s.
    door.Kill(true);
    EXPECT_EQ(top.localPosition().y, 1.0f);
    EXPECT_EQ(bottom.localPosition().y, -1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"opened@0.25"})) << "completing runs the callbacks it jumps over";
    EXPECT_FALSE(piece.IsActive());

    Sequence closing = Tweens::Sequence();
    closing.Append(Tweens::MoveLocalY(top, 0.0f, 1.0f)).AppendCallback(Note("closed"));
    Frames(2, 0.25f);
    // A plain kill leaves the value where it is and skips the callbacks still ahead, so the log
    // keeps its single entry.
    closing.Kill();
    Frames(4, 0.5f);
    EXPECT_FLOAT_EQ(top.localPosition().y, 0.25f);  // OutQuad at half time
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SequenceTest, HidingAGrowingDialogLetsTheLaterAnimationPrevail) {
    Transform& dialog = NewTransform();
    dialog.SetLocalScale(Vec3::Zero());
    Sequence show = Tweens::Sequence();
    show.Append(Tweens::Scale(dialog, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback(Note("shown")).SetUpdate(true);
    Frames(2, 0.125f);
    Sequence hide = Tweens::Sequence();
    hide.Append(Tweens::Scale(dialog, 0.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback(Note("hidden")).SetUpdate(true);
    std::vector<float> seen;
    // The shrink covers a quarter of its way per frame: 0.75 * 0.75 = 0.5625, then 0.375. In the
    // second of these frames the grow writes 1.0, and the shrink overwrites it because it was made
    // later.
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.125f);
        seen.push_back(dialog.localScale().x);
    }
    // The shrink starts from where the grow had got to this frame (0.75) and writes after it.
    EXPECT_EQ(seen, (std::vector<float>{0.5625f, 0.375f, 0.1875f, 0.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"shown@0.50", "hidden@0.75"})) << "both animations run to their ends";
}

TEST_F(SequenceTest, SequencesNestAndDelayedCallsWait) {
    Transform& t = NewTransform();
    Sequence inner = Tweens::Sequence();
    inner.Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
    Sequence outer = Tweens::Sequence();
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
    Tweens::DelayedCall(0.75f, Note("delayed"));
    Tweens::DelayedCall(0.75f, Note("real"), true);
    // Game time now runs at half speed. The call made with true counts real time, so it fires
    // after three frames, at 0.375 s of game time; the other needs six.
    Time::SetTimeScale(0.5f);
    Frames(8, 0.25f);  // 2 s of real time, 1 s of game time
    // inner ends at 0.5 + 0.5 = 1 s, the moment outer's own callback is due, and the nested
    // callback comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"real@0.37", "delayed@0.75", "inner@1.00", "outer@1.00"}));
    EXPECT_EQ(t.position().x, 1.0f);
}

}  // namespace
