// Raising an event must not touch the heap: coins, deaths and interface updates are raised inside
// the frame. This file counts every allocation of the test program while a raise runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/Core/World.h"
#include "game/Messenger/Messenger.h"

namespace {
bool g_counting = false;
size_t g_allocations = 0;
}  // namespace

// Every replaceable form of new and delete, so that all of them pair with malloc and free.
namespace {
void* CountedAllocation(size_t size) noexcept {
    if (g_counting) ++g_allocations;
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

class ModuleCounter : public gv::Component {
    GV_COMPONENT(ModuleCounter)
    MESSENGER_LISTENER(ModuleCounter)
public:
    int modules = 0;
    int lastRelic = -1;
    void OnModuleCollected() { ++modules; }
    void OnRelicCollected(int32_t id) { lastRelic = id; }
};

void ModuleCounter::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&ModuleCounter::OnModuleCollected>(Events::OnModuleCollected);
    marks.Add<&ModuleCounter::OnRelicCollected>(Events::OnRelicCollected);
}

TEST(MessengerAllocationTest, RaisingAllocatesNothingOnceListenersAreRegistered) {
    gv::World world;
    std::vector<ModuleCounter*> counters;
    for (int i = 0; i < 10; ++i) {
        counters.push_back(world.CreateObject("Counter")->AddComponent<ModuleCounter>());
        Messenger::RegisterAll(*counters.back());
    }
    Messenger::Invoke(Events::OnModuleCollected);  // purges whatever earlier tests left behind

    g_allocations = 0;
    g_counting = true;
    Messenger::Invoke(Events::OnModuleCollected);
    Messenger::Invoke(Events::OnRelicCollected, {Boxed(12)});
    g_counting = false;

    EXPECT_EQ(g_allocations, 0u);
    EXPECT_EQ(counters.back()->modules, 2);
    EXPECT_EQ(counters.back()->lastRelic, 12);
}

}  // namespace
