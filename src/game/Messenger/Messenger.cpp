/*
 * Keeps one GameEvent per event name and routes registrations, removals and raises to it. The
 * overloads taking an Events value turn it into a name first, so both forms reach the same entry.
 * A raise passes the observer, then the loop check, then the event's handlers, and its name stays
 * on the executing list until they return or throw. One shared state object without a lock backs
 * it all, so calls must stay on a single thread.
 */
#include "game/Messenger/Messenger.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Core/Log.h"
#include "game/Common/GVDebug.h"

namespace {

// Deep enough for any nesting the game does (a coin raising the interface update), so that a raise
// never has to grow the stack.
constexpr size_t kExpectedNestingDepth = 16;

struct MessengerState {
    // Nodes never move, so names in executingEvents may point into the keys' events.
    std::map<std::string, GameEvent, std::less<>> eventsDictionary;
    // Events being delivered, outermost first; there are several when a handler raises a different
    // event.
    std::vector<std::string_view> executingEvents;
    Messenger::Observer observer;

    MessengerState() { executingEvents.reserve(kExpectedNestingDepth); }
};

// Built on first use, so a registration made during another source file's static initialisation
// still finds it constructed.
MessengerState& State() {
    static MessengerState state;
    return state;
}

// Takes the name off the executing list however the dispatch ends.
class ExecutingScope {
public:
    explicit ExecutingScope(std::string_view name) : m_name(name) { State().executingEvents.push_back(name); }
    ~ExecutingScope() {
        auto& executing = State().executingEvents;
        auto it = std::find(executing.rbegin(), executing.rend(), m_name);
        // A reverse iterator's base() is one past its element, hence std::next: for the last of
        // three names, it.base() is index 3 and std::next(it).base() is index 2.
        if (it != executing.rend()) executing.erase(std::next(it).base());
    }
    ExecutingScope(const ExecutingScope&) = delete;
    ExecutingScope& operator=(const ExecutingScope&) = delete;

private:
    std::string_view m_name;
};

}  // namespace

void Messenger::RegisterHandler(std::string_view eventName, gv::Component& listener, const HandlerMethod& method,
                                bool playThenDisabled) {
    auto& events = State().eventsDictionary;
    auto it = events.find(eventName);
    // Entries are created here and never erased, so pointers from FindEvent and names on the
    // executing list stay valid.
    if (it == events.end()) it = events.emplace(std::string(eventName), GameEvent(std::string(eventName))).first;
    it->second.RegisterHandler(listener, method, playThenDisabled);
}

void Messenger::RegisterMarks(gv::Component& listener, const HandlerMarks& marks) {
    for (const HandlerMark& mark : marks.marks()) {
        RegisterHandler(mark.eventName, listener, mark.method, mark.playThenDisabled);
    }
}

void Messenger::Register(std::string_view eventName, const MessengerCallback& callback, bool playThenDisabled) {
    gv::Component* listener = callback.listener.Get();
    if (!listener) return;  // nothing to deliver to, ever
    RegisterHandler(eventName, *listener, callback.method, playThenDisabled);
}

void Messenger::Register(Events event, const MessengerCallback& callback, bool playThenDisabled) {
    Register(EventName(event), callback, playThenDisabled);
}

// A name without an entry is ignored. Unlike Register, this does not resolve the listener first.
void Messenger::Unregister(std::string_view eventName, const MessengerCallback& callback) {
    auto& events = State().eventsDictionary;
    auto it = events.find(eventName);
    if (it == events.end()) return;
    it->second.UnregisterHandler(callback.listener, callback.method);
}

void Messenger::Unregister(Events event, const MessengerCallback& callback) {
    Unregister(EventName(event), callback);
}

void Messenger::Invoke(std::string_view eventName, Args args) {
    MessengerState& state = State();
    if (debug) gv::Log::Info("Messenger: " + std::string(eventName));
    if (state.observer) state.observer(eventName, args);
    // Catches indirect loops too: when A raises B and B raises A, the list holds A and B, so the
    // second A throws before anything is delivered.
    if (std::find(state.executingEvents.begin(), state.executingEvents.end(), eventName) !=
        state.executingEvents.end()) {
        GVDebug::LogError<Messenger>("Event=" + std::string(eventName) + " was invoke multiple times");
        throw MessengerLoopedError();
    }
    auto it = state.eventsDictionary.find(eventName);
    if (it == state.eventsDictionary.end()) return;
    // The reference survives handlers that register new events, because inserting into a std::map
    // moves no existing entry.
    GameEvent& event = it->second;
    ExecutingScope executing(event.eventName());
    event.Invoke(args);
}

void Messenger::SetObserver(Observer observer) { State().observer = std::move(observer); }

// Null until something has been registered under the name.
const GameEvent* Messenger::FindEvent(std::string_view eventName) {
    auto& events = State().eventsDictionary;
    auto it = events.find(eventName);
    return it == events.end() ? nullptr : &it->second;
}

// Also true for an outer event while a nested one is being delivered.
bool Messenger::IsExecuting(std::string_view eventName) {
    const auto& executing = State().executingEvents;
    return std::find(executing.begin(), executing.end(), eventName) != executing.end();
}
