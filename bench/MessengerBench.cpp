// A raise on the event bus with ten listeners, the size of the busiest game events (coins and
// deaths reach every run counter and widget). Reports the share of a 60 Hz frame per raise and the
// heap allocations per raise, which must stay 0.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Core/World.h"
#include "game/Messenger/Messenger.h"

namespace {
size_t g_benchAllocations = 0;
constexpr double kFramesPerSecond = 60.0;
constexpr int kListenerCount = 10;
}  // namespace

// Every replaceable form of new and delete, so that all of them pair with malloc and free.
namespace {
void* CountedAllocation(size_t size) noexcept {
    ++g_benchAllocations;
    return std::malloc(size ? size : 1);
}
void* CountedAllocationOrThrow(size_t size) {
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) { return CountedAllocationOrThrow(size); }
void* operator new[](size_t size) { return CountedAllocationOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
// GCC pairs the replaced new with free() in its inlining analysis and warns; the pairing is right.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    size_t allocationsBefore = g_benchAllocations;
    for (auto _ : state) {
        Messenger::Invoke(Events::OnCoinCollected);
    }
    size_t allocations = g_benchAllocations - allocationsBefore;
    benchmark::DoNotOptimize(counters.back()->coins);
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Time per raise divided by one 60 Hz frame.
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MessengerRaiseTenListeners);

}  // namespace
