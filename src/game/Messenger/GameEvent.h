#pragma once
// One event name on the bus and its subscribers, in order of registration.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Common/Boxed.h"
#include "game/Messenger/HandlerMethod.h"

struct EventHandlerData {
    bool playThenDisabled = false;      // delivered even while the listener's object is inactive
    gv::Ref<gv::Component> handle;      // weak: the bus never keeps a listener alive
    HandlerMethod method;
};

class GameEvent {
public:
    static constexpr std::string_view kTypeName = "GameEvent";

    explicit GameEvent(std::string eventName) : m_eventName(std::move(eventName)) {}

    const std::string& eventName() const { return m_eventName; }
    const std::vector<EventHandlerData>& eventHandlers() const { return m_eventHandlers; }

    // A listener and method already registered keep their entry and flag.
    void RegisterHandler(gv::Component& listener, const HandlerMethod& method, bool playThenDisabled);
    // Removes the first matching entry only.
    void UnregisterHandler(const gv::Ref<gv::Component>& listener, const HandlerMethod& method);
    // Delivers to every live entry in order, dropping entries of destroyed listeners on the way.
    void Invoke(std::span<const Boxed> args);

private:
    void LogTypeMismatch(const gv::Component& listener) const;

    std::string m_eventName;
    std::vector<EventHandlerData> m_eventHandlers;
};
