#include "engine/Platform/MainThreadQueue.h"

#include <utility>

#include "engine/Core/Assert.h"

namespace gv {

void MainThreadQueue::Post(Task task) {
    if (!GV_VERIFY(task, "an empty task was posted to the main thread")) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.push_back(std::move(task));
    m_pending.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
    if (!HasPending()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running.swap(m_posted);
        m_pending.store(false, std::memory_order_release);
    }
    // A task may drain again (a callback that pumps the services); it then finds its own batch gone.
    std::vector<Task> batch;
    batch.swap(m_running);
    for (Task& task : batch) task();
    batch.clear();
    if (m_running.empty()) m_running.swap(batch);  // keep the capacity for the next frame
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.clear();
    m_pending.store(false, std::memory_order_release);
}

namespace {
// Static initialisation runs on the thread that starts the process, before any worker exists.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

std::thread::id MainThreadQueue::MainThreadId() { return g_mainThread; }

}  // namespace gv
