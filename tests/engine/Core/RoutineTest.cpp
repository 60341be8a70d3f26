/*
 * Drives routines, which are C++ coroutines, and delayed calls through whole world frames, and
 * checks when they resume and what ends them. The fixture builds a world with one Host, whose
 * Update and LateUpdate write to the same log as the Mark routine, so their places in the frame
 * can be read off in order. FrameGuard reports through a flag when a coroutine frame is destroyed.
 * Time and the log are shared by the tests, so SetUp resets both.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/RoutineWaits.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"

using namespace gv;

namespace {

std::vector<std::string> g_log;

class Host : public Component {
    GV_COMPONENT(Host)
public:
    void Update() override { g_log.push_back("update"); }
    void LateUpdate() override { g_log.push_back("late"); }
};

// Sets a flag when the routine's frame is destroyed, to prove that an ended routine is cleaned up.
struct FrameGuard {
    // Points at a local of the test, so the routine has to end before the test body returns; the
    // fixture's world outlives those locals.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// The label is taken by value so that it is copied into the coroutine frame; a reference to the
// caller's temporary would dangle after the first wait.
Routine Mark(std::string label) {
    g_log.push_back(label + ".begin");
    co_await NextFrame();
    g_log.push_back(label + ".next");
    co_await EndOfFrame();
    g_log.push_back(label + ".end");
}

Routine WaitGame(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

Routine WaitReal(float seconds, bool* done) {
    co_await WaitForSecondsRealtime(seconds);
    *done = true;
}

Routine Forever(bool* destroyed, int* ticks) {
    // The loop below has no exit, so this guard's destructor runs when the suspended frame is
    // destroyed from outside.
    FrameGuard guard{destroyed};
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        g_log.clear();
        host = world.CreateObject("host")->AddComponent<Host>();
        // Gets Start out of the way with no time passing. This frame also logs update and late,
        // hence the second clear.
        world.Frame(0.0f);  // Start
        g_log.clear();
    }
    void TearDown() override { Time::Reset(); }
    World world;
    Host* host = nullptr;
};

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirPlaceInTheFrame) {
    host->StartRoutine(Mark("m"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"m.begin"})) << "a routine runs at once up to its first wait";
    world.Frame(0.02f);
    world.Frame(0.02f);
    // The first wait resumes after Update and the second after LateUpdate of the same frame; the
    // second frame shows the host alone, as the routine is over.
    EXPECT_EQ(g_log, (std::vector<std::string>{"m.begin", "update", "m.next", "late", "m.end", "update", "late"}));
}

TEST_F(RoutineTest, GameSecondsStopWithTimeScaleZeroRealSecondsDoNot) {
    bool gameDone = false;
    bool realDone = false;
    host->StartRoutine(WaitGame(0.5f, &gameDone));
    host->StartRoutine(WaitReal(0.5f, &realDone));
    Time::SetTimeScale(0.0f);
    // Three frames of 0.25 s make 0.75 s of real time, past the 0.5 s wait, while game time stands
    // still. With the scale back at 1, the game wait needs two more frames: 0.25 s is short, 0.5 s
    // is enough.
    for (int i = 0; i < 3; ++i) world.Frame(0.25f);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1.0f);
    world.Frame(0.25f);
    EXPECT_FALSE(gameDone);
    world.Frame(0.25f);
    EXPECT_TRUE(gameDone);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAfterUpdate) {
    int checks = 0;
    bool open = false;
    bool passed = false;
    // The captures live in the closure and not in the coroutine frame, so the lambda has to be a
    // named local that outlives the routine.
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        passed = true;
    };
    host->StartRoutine(routine());
    world.Frame(0.02f);
    world.Frame(0.02f);
    // Two frames, two checks: starting the routine does not evaluate the condition by itself.
    EXPECT_EQ(checks, 2);
    open = true;
    EXPECT_FALSE(passed);
    world.Frame(0.02f);
    EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, StopByNameByHandleAndAll) {
    bool aGone = false, bGone = false, cGone = false;
    int a = 0, b = 0, c = 0;
    host->StartRoutine(Forever(&aGone, &a), "a");
    RoutineHandle bHandle = host->StartRoutine(Forever(&bGone, &b), "b");
    host->StartRoutine(Forever(&cGone, &c), "c");
    EXPECT_EQ(world.routines().RunningCount(), 3u);
    world.Frame(0.02f);

    host->StopRoutine("a");
    // Tested with no frame in between: stopping destroys the routine's frame at once.
    EXPECT_TRUE(aGone);
    host->StopRoutine(bHandle);
    EXPECT_TRUE(bGone);
    EXPECT_FALSE(host->IsRoutineRunning(bHandle));
    world.Frame(0.02f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);

    host->StopAllRoutines();
    EXPECT_TRUE(cGone);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectButNotWithADisabledComponent) {
    bool gone = false;
    int ticks = 0;
    host->StartRoutine(Forever(&gone, &ticks));
    host->SetEnabled(false);
    world.Frame(0.02f);
    EXPECT_EQ(ticks, 1) << "disabling the component alone keeps its routines";

    host->gameObject().SetActive(false);
    EXPECT_TRUE(gone) << "deactivation ends them";
    // Reactivating does not revive the ended routine, so the tick count stays at 1.
    host->gameObject().SetActive(true);
    world.Frame(0.02f);
    EXPECT_EQ(ticks, 1);

    bool gone2 = false;
    host->StartRoutine(Forever(&gone2, &ticks));
    world.Destroy(&host->gameObject());
    EXPECT_TRUE(gone2);
    world.Frame(0.02f);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host->gameObject().SetActive(false);
    bool done = false;
    RoutineHandle handle = host->StartRoutine(WaitGame(0.0f, &done));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
    bool destroyed = false;
    bool ranOn = false;
    bool ranAfterWait = false;
    auto routine = [&]() -> Routine {
        FrameGuard guard{&destroyed};
        co_await NextFrame();
        // Destroying a coroutine frame that is executing is undefined behaviour, so the end has to
        // be put off until the routine suspends again.
        world.Destroy(&host->gameObject());
        ranOn = true;  // the rest of this step still runs, as the frame is still executing
        co_await NextFrame();
        ranAfterWait = true;
    };
    host->StartRoutine(routine());
    world.Frame(0.02f);
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ranAfterWait);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InnerRoutinesRunAsAStepAndHandlesCanBeAwaited) {
    auto inner = [&](std::string label) -> Routine {
        g_log.push_back(label + ".in");
        co_await NextFrame();
        g_log.push_back(label + ".out");
    };
    RoutineHandle separate;
    auto outer = [&]() -> Routine {
        co_await inner("step");
        g_log.push_back("after step");
        separate = host->StartRoutine(inner("own"));
        // Awaiting a handle waits for a routine that runs on its own, whereas inner("step") above
        // runs as part of outer.
        co_await separate;
        g_log.push_back("after own");
    };
    host->StartRoutine(outer(), "outer");
    for (int i = 0; i < 4; ++i) world.Frame(0.02f);
    std::vector<std::string> routineLines;
    for (const auto& line : g_log) {
        if (line != "update" && line != "late") routineLines.push_back(line);
    }
    EXPECT_EQ(routineLines,
              (std::vector<std::string>{"step.in", "step.out", "after step", "own.in", "own.out", "after own"}));

    // Stopping the outer routine by name takes an inner step with it.
    bool innerGone = false;
    int ticks = 0;
    auto outer2 = [&]() -> Routine { co_await Forever(&innerGone, &ticks); };
    host->StartRoutine(outer2(), "outer2");
    host->StopRoutine("outer2");
    EXPECT_TRUE(innerGone);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    auto failing = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    host->StartRoutine(failing(), "fragile");
    world.Frame(0.02f);
    // The sink writes to the local errors vector by reference, so it must be gone before the test
    // returns.
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fragile"), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsFireOnGameTimeAndCancelByNameOrAll) {
    int fired = 0, cancelled = 0, repeated = 0;
    host->InvokeLater("fire", 0.5f, [&] { ++fired; });
    host->InvokeLater("cancel", 0.5f, [&] { ++cancelled; });
    // Due at 0.25 s and again at 0.5 s, hence one call after the first frame and two after the
    // second, when "fire" also comes due.
    host->InvokeRepeating("repeat", 0.25f, 0.25f, [&] { ++repeated; });
    EXPECT_TRUE(host->IsInvoking("fire"));
    EXPECT_FALSE(host->IsInvoking("missing"));
    host->CancelInvoke("cancel");
    EXPECT_FALSE(host->IsInvoking("cancel"));

    world.Frame(0.25f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(repeated, 1);
    world.Frame(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(repeated, 2);
    EXPECT_FALSE(host->IsInvoking("fire")) << "a one-shot call is over once fired";
    EXPECT_TRUE(host->IsInvoking());

    host->CancelInvoke();
    world.Frame(0.25f);
    EXPECT_EQ(repeated, 2);
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsEndWithTheirComponentButSurviveDeactivation) {
    int fired = 0;
    host->InvokeLater("a", 0.25f, [&] { ++fired; });
    host->gameObject().SetActive(false);
    // Unlike routines, delayed calls keep counting on an inactive object; destroying the component
    // is what drops them.
    world.Frame(0.25f);
    EXPECT_EQ(fired, 1);

    host->InvokeLater("b", 0.25f, [&] { ++fired; });
    world.Destroy(host);
    world.Frame(0.25f);
    EXPECT_EQ(fired, 1);
}

}  // namespace
