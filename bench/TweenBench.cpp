// Updating a level's worth of running tweens (1,000: lifts, doors, chests, spinners, dialogs) for
// one frame, as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Core/World.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/Tween/Tweens.h"

namespace {

// Four kinds of tween are set up in equal shares on one world and one engine, and the loop then
// times nothing but repeated Advance calls. Creation and the first, zero-length step come before
// the clock is read, so their cost stays out of the result. The loop is timed by hand as well as
// by the library, because the share of a frame is worked out from the total time and the iteration
// count.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTweenCount = 1000;

void BM_Update1000RunningTweens(benchmark::State& state) {
    gv::World world;
    gv::TweenEngine engine(world);
    // The sequences keep raw pointers into this array, so it must outlive the last Advance. Slots
    // 3, 7, 11 and so on are the ones used.
    float values[kTweenCount] = {};
    for (int i = 0; i < kTweenCount; ++i) {
        gv::GameObject* object = world.CreateObject();
        gv::Transform& t = object->transform();
        switch (i % 4) {
            case 0:
                gv::Tweens::Move(t, {3.0f, 2.0f, 0.0f}, 2.0f).SetEase(gv::Ease::InOutQuad).SetLoops(-1, gv::LoopType::Yoyo);
                break;
            case 1:
                gv::Tweens::Scale(t, {1.05f, 0.95f, 1.0f}, 0.25f).SetEase(gv::Ease::InOutSine).SetLoops(-1, gv::LoopType::Yoyo);
                break;
            case 2:
                gv::Tweens::RotateLocal(t, -359.0f, 5.0f).SetRelative().SetEase(gv::Ease::Linear).SetLoops(-1);
                break;
            default: {
                // Captured by value below: the local pointer is gone after this case, while its
                // target stays.
                float* value = &values[i];
                auto sequence = gv::Tweens::Sequence();
                sequence.AppendInterval(0.5f)
                    .Append(gv::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
                                .SetEase(gv::Ease::OutBack))
                    .AppendCallback([value] { *value += 0.0f; })
                    .SetLoops(-1);
                break;
            }
        }
    }
    engine.Advance(0.0f, 0.0f);  // start them all
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Advance(static_cast<float>(kFrameSeconds), static_cast<float>(kFrameSeconds));
        benchmark::DoNotOptimize(values);
    }
    // For example, 0.5 s over 10,000 iterations is 50 microseconds per update, a ratio of 0.003.
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    // Seconds per update divided by one frame's budget: the share of a frame this takes.
    state.counters["frame_ratio"] = spent.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
    state.counters["tweens"] = engine.ActiveCount();
}
BENCHMARK(BM_Update1000RunningTweens);

}  // namespace
