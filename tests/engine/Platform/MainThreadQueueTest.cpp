/*
 * Drives one queue from both sides: worker threads post closures that this thread later drains,
 * and a closure posts itself again while it is being drained.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/Platform/MainThreadQueue.h"

namespace {

TEST(MainThreadQueueTest, WorkPostedFromWorkersRunsOnTheDrainingThreadInPostingOrder) {
    gv::MainThreadQueue queue;
    std::vector<int> ran;
    bool allOnMain = true;
    constexpr int kPerWorker = 200;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // Workers only post; the closures touch ran and allOnMain later, on the draining thread,
        // so neither needs a lock.
        workers.emplace_back([&queue, &ran, &allOnMain, w] {
            for (int i = 0; i < kPerWorker; ++i) {
                queue.Post([&ran, &allOnMain, value = w * kPerWorker + i] {
                    ran.push_back(value);
                    allOnMain = allOnMain && gv::MainThreadQueue::IsMainThread();
                });
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until drained";
    queue.Drain();
    ASSERT_EQ(ran.size(), 4u * kPerWorker);
    EXPECT_TRUE(allOnMain);
    // Workers interleave freely, so order is checked within each one. Value 437 belongs to worker
    // 437 / 200 = 2.
    for (int w = 0; w < 4; ++w) {
        int last = -1;
        for (int value : ran) {
            if (value / kPerWorker != w) continue;
            EXPECT_GT(value, last) << "one worker's posts keep their order";
            last = value;
        }
    }
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    gv::MainThreadQueue queue;
    int runs = 0;
    // The closure refers to itself, so it has to outlive each drain. A drain that also took new
    // work would never return.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    queue.Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(queue.HasPending());
    queue.Drain();
    EXPECT_EQ(runs, 2);
    queue.Clear();
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
