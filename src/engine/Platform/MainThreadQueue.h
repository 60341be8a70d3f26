#pragma once
// Hands work from any thread to the main thread. Outside services (advertising, cloud saves) finish
// their requests wherever they like; their results touch scene objects, dialogs and the event bus, so
// they are posted here and run when the owner drains the queue during its frame.
//
// Posting takes a short lock; draining an empty queue takes none, so a drain every frame costs one
// atomic read when nothing is waiting.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gv {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Safe from any thread.
    void Post(Task task);
    // Runs everything posted so far, in posting order, on the calling thread. Tasks posted while
    // draining wait for the next drain, so a task that posts again cannot starve the frame.
    void Drain();
    bool HasPending() const { return m_pending.load(std::memory_order_acquire); }
    // Drops what is waiting (the owner is going away).
    void Clear();

    // The thread that runs the game loop (the one that started the process).
    static std::thread::id MainThreadId();
    static bool IsMainThread() { return std::this_thread::get_id() == MainThreadId(); }

private:
    std::mutex m_mutex;
    std::vector<Task> m_posted;
    std::vector<Task> m_running;
    std::atomic<bool> m_pending{false};
};

}  // namespace gv
