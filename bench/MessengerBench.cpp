// A raise on the event bus with ten listeners, the size of the busiest game events (coins and
// deaths reach every run counter and widget). Reports the share of a 60 Hz frame per raise and the
// heap allocations per raise, which must stay 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "Support/CountingAllocator.h"
#include "engine/Core/World.h"
#include "game/Messenger/Messenger.h"

namespace {
constexpr double kFramesPerSecond = 60.0;
constexpr int kListenerCount = 10;
}  // namespace

namespace {

class BenchCoinCounter : public gv::Component {
    GV_COMPONENT(BenchCoinCounter)
    MESSENGER_LISTENER(BenchCoinCounter)
public:
    int coins = 0;
    void OnCoinCollected() { ++coins; }
};

void BenchCoinCounter::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&BenchCoinCounter::OnCoinCollected>(Events::OnCoinCollected);
}

void BM_MessengerRaiseTenListeners(benchmark::State& state) {
    gv::World world;
    std::vector<BenchCoinCounter*> counters;
    for (int i = 0; i < kListenerCount; ++i) {
        counters.push_back(world.CreateObject("Counter")->AddComponent<BenchCoinCounter>());
        Messenger::RegisterAll(*counters.back());
    }
    Messenger::Invoke(Events::OnCoinCollected);
    size_t allocationsBefore = gv::test::HeapAllocations();
    for (auto _ : state) {
        Messenger::Invoke(Events::OnCoinCollected);
    }
    size_t allocations = gv::test::HeapAllocations() - allocationsBefore;
    benchmark::DoNotOptimize(counters.back()->coins);
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Time per raise divided by one 60 Hz frame.
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MessengerRaiseTenListeners);

}  // namespace
