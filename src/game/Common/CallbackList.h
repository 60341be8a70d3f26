#pragma once
// A component's event: listeners called synchronously, in subscription order. A list starts with one
// empty listener, so raising it never needs a check. A listener may be tied to the component that
// owns it; it is then skipped once that component is gone, so a lambda never outlives its `this`.
//
// Listeners may subscribe or unsubscribe from inside a call: the ones added during a raise are first
// called by the next raise, the ones removed are not called again.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Handle = uint32_t;

    CallbackList() {
        Subscribe([](Args...) {});
    }

    Handle Subscribe(Callback callback) { return Add(std::move(callback), {}, false); }
    Handle Subscribe(gv::Component& owner, Callback callback) {
        return Add(std::move(callback), gv::Ref<gv::Component>(&owner), true);
    }
    void Unsubscribe(Handle handle) {
        for (Entry& entry : m_entries) {
            if (entry.handle == handle) entry.callback = nullptr;
        }
        if (m_raising == 0) Compact();
    }

    void Invoke(Args... args) {
        ++m_raising;
        const size_t count = m_entries.size();  // listeners added meanwhile wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            if (!m_entries[i].callback) continue;
            if (m_entries[i].owned && !m_entries[i].owner) continue;
            // Copied: the listener may unsubscribe itself or add others, which can move the vector.
            Callback callback = m_entries[i].callback;
            callback(args...);
        }
        if (--m_raising == 0) Compact();
    }

    // Listeners still subscribed, the initial empty one included.
    size_t size() const {
        size_t live = 0;
        for (const Entry& entry : m_entries) live += entry.callback ? 1 : 0;
        return live;
    }

private:
    struct Entry {
        Handle handle;
        Callback callback;
        gv::Ref<gv::Component> owner;
        bool owned;
    };

    Handle Add(Callback callback, gv::Ref<gv::Component> owner, bool owned) {
        const Handle handle = ++m_lastHandle;
        m_entries.push_back({handle, std::move(callback), owner, owned});
        return handle;
    }
    void Compact() {
        std::erase_if(m_entries,
                      [](const Entry& entry) { return !entry.callback || (entry.owned && !entry.owner); });
    }

    std::vector<Entry> m_entries;
    Handle m_lastHandle = 0;
    int m_raising = 0;
};
