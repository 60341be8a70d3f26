#pragma once
// A list of listeners that engine code raises and game code subscribes to (scene unloaded, active scene
// changed...). Listeners run in subscription order. Subscribing or unsubscribing while the notice is
// being raised is safe: a listener added then waits for the next raise, one removed is not called.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace gv {

template <class... Args>
class Notice {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Listener listener) {
        m_listeners.push_back({m_nextId, std::move(listener)});
        return m_nextId++;
    }
    void Unsubscribe(int id) {
        for (auto& entry : m_listeners) {
            if (entry.id == id) entry.listener = nullptr;
        }
        if (m_raising == 0) Compact();
    }
    void Raise(Args... args) {
        ++m_raising;
        size_t count = m_listeners.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied: the listener may unsubscribe itself while it runs.
            if (m_listeners[i].listener) {
                Listener listener = m_listeners[i].listener;
                listener(args...);
            }
        }
        if (--m_raising == 0) Compact();
    }
    size_t listenerCount() const {
        size_t count = 0;
        for (const auto& entry : m_listeners) count += entry.listener ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    void Compact() {
        std::erase_if(m_listeners, [](const Entry& entry) { return !entry.listener; });
    }

    std::vector<Entry> m_listeners;
    int m_nextId = 1;
    int m_raising = 0;
};

}  // namespace gv
