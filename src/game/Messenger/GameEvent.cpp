#include "game/Messenger/GameEvent.h"

#include <cstddef>

#include "engine/Core/GameObject.h"
#include "game/Common/GVDebug.h"

void GameEvent::RegisterHandler(gv::Component& listener, const HandlerMethod& method, bool playThenDisabled) {
    gv::Ref<gv::Component> handle(&listener);
    for (const EventHandlerData& entry : m_eventHandlers) {
        if (entry.handle == handle && entry.method == method) return;
    }
    m_eventHandlers.push_back({playThenDisabled, handle, method});
}

void GameEvent::UnregisterHandler(const gv::Ref<gv::Component>& listener, const HandlerMethod& method) {
    for (auto it = m_eventHandlers.begin(); it != m_eventHandlers.end(); ++it) {
        if (it->handle == listener && it->method == method) {
            m_eventHandlers.erase(it);
            return;
        }
    }
}

void GameEvent::Invoke(std::span<const Boxed> args) {
    // By position, re-reading the length every step: handlers may register more listeners for this
    // very event (reached in this dispatch), and the vector may move while they do.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(m_eventHandlers.size()); ++i) {
        gv::Component* listener = m_eventHandlers[static_cast<size_t>(i)].handle.Get();
        if (!listener) {
            m_eventHandlers.erase(m_eventHandlers.begin() + i);
            --i;  // the entry that slid into this place is next
            continue;
        }
        const EventHandlerData entry = m_eventHandlers[static_cast<size_t>(i)];
        // The listener's own flag, not its parents': a handler that switches its own object back on
        // (PlayThenDisabled) must be reachable while that object is off.
        if (!listener->gameObject().activeSelf() && !entry.playThenDisabled) continue;
        if (entry.method.parameterCount != args.size() || !entry.method.call(*listener, args)) {
            LogTypeMismatch(*listener);
            return;
        }
    }
}

void GameEvent::LogTypeMismatch(const gv::Component& listener) const {
    const std::string& objectName = listener.gameObject().name();
    std::string message = "Type mismatch! Event: " + m_eventName + " Handler: " + objectName + " (" +
                          std::string(listener.TypeName()) + ")" + " GameObject: " + objectName;
    GVDebug::LogError(*this, message);
}
