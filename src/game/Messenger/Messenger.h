#pragma once
// The game's process-wide event bus. Gameplay objects raise events without knowing who reacts;
// listeners (components) register their marked handler methods once, when they are created, and
// never unregister: entries of destroyed listeners are dropped the next time their event is raised.
// Everything here is static, lives for the whole run and runs on the main thread.

#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Common/Boxed.h"
#include "game/Messenger/Events.h"
#include "game/Messenger/GameEvent.h"
#include "game/Messenger/HandlerMarks.h"
#include "game/Messenger/HandlerMethod.h"

// Raised when an event is raised again from inside one of its own handlers.
class MessengerLoopedError : public std::runtime_error {
public:
    MessengerLoopedError() : std::runtime_error("Messenger was looped") {}
};

// A handler method bound to its listener, for Register and Unregister.
struct MessengerCallback {
    gv::Ref<gv::Component> listener;
    HandlerMethod method;
};

class Messenger {
public:
    static constexpr std::string_view kTypeName = "Messenger";
    using Args = std::span<const Boxed>;
    // Sees every raise (name and arguments) before it is delivered; the headless run report uses it.
    using Observer = std::function<void(std::string_view eventName, Args args)>;

    // When set, every raise is written to the engine log.
    static inline bool debug = false;

    // Registers every marked method of the listener's own class and the inherited marks of its bases.
    template <class T>
    static void RegisterAll(T& listener) {
        static_assert(std::is_base_of_v<gv::Component, T>, "only components can listen on the bus");
        RegisterMarks(listener, listener.MessengerHandlerMarks());
    }

    template <auto Method, class T>
    static MessengerCallback Bind(T& listener) {
        return {gv::Ref<gv::Component>(static_cast<gv::Component*>(&listener)), MakeHandlerMethod<Method>()};
    }
    static void Register(std::string_view eventName, const MessengerCallback& callback, bool playThenDisabled);
    static void Register(Events event, const MessengerCallback& callback, bool playThenDisabled);
    static void Unregister(std::string_view eventName, const MessengerCallback& callback);
    static void Unregister(Events event, const MessengerCallback& callback);

    // Delivers synchronously, in registration order, before returning. Throws MessengerLoopedError
    // when the event is already being delivered further up the stack.
    static void Invoke(std::string_view eventName, Args args);
    static void Invoke(std::string_view eventName, std::initializer_list<Boxed> args = {}) {
        Invoke(eventName, Args(args.begin(), args.size()));
    }
    static void Invoke(Events event, Args args) { Invoke(EventName(event), args); }
    static void Invoke(Events event, std::initializer_list<Boxed> args = {}) {
        Invoke(EventName(event), Args(args.begin(), args.size()));
    }

    static void SetObserver(Observer observer);

    // Read-only views for diagnostics and tests.
    static const GameEvent* FindEvent(std::string_view eventName);
    static bool IsExecuting(std::string_view eventName);

private:
    static void RegisterMarks(gv::Component& listener, const HandlerMarks& marks);
    static void RegisterHandler(std::string_view eventName, gv::Component& listener, const HandlerMethod& method,
                                bool playThenDisabled);
};
