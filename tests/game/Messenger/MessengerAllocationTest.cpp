// Raising an event must not touch the heap: coins, deaths and interface updates are raised inside
// the frame. This file counts every allocation of the test program while a raise runs.

#include <gtest/gtest.h>

#include "Support/CountingAllocator.h"
#include "engine/Core/World.h"
#include "game/Messenger/Messenger.h"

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

    const size_t before = gv::test::HeapAllocations();
    Messenger::Invoke(Events::OnModuleCollected);
    Messenger::Invoke(Events::OnRelicCollected, {Boxed(12)});
    const size_t allocations = gv::test::HeapAllocations() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(counters.back()->modules, 2);
    EXPECT_EQ(counters.back()->lastRelic, 12);
}

}  // namespace
