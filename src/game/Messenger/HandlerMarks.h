#pragma once
// The Handler marks of a listener class: which methods react to which bus events, and whether they
// are reached while the listener's object is inactive (PlayThenDisabled).
//
// A listener class declares its marks once, in a static function that Messenger::RegisterAll finds
// through a virtual call, so the marks of the listener's own (most derived) class are used:
//
//     class Respawner : public gv::Component {
//         GV_COMPONENT(Respawner)
//         MESSENGER_LISTENER(Respawner)
//     ...
//     };
//     void Respawner::DeclareMessengerHandlers(HandlerMarks& marks) {
//         marks.Add<&Respawner::OnPlayerDied>(Events::OnPlayerDied);
//         marks.Add<&Respawner::OnPlayerSkinSelected>(Events::OnPlayerSkinSelected);
//     }
//
// A class whose base is itself a listener writes MESSENGER_LISTENER_DERIVED(Class, Base): its marks
// come first, then those of its bases. One method may carry several marks (several Add lines).
// Like any derived class, a listener inherits only the public and protected handlers of its
// bases: mark a private handler with AddPrivate, and derived classes leave it out.

#include <string>
#include <string_view>
#include <vector>

#include "game/Messenger/Events.h"
#include "game/Messenger/HandlerMethod.h"

inline constexpr bool PlayThenDisabled = true;

struct HandlerMark {
    std::string eventName;
    bool playThenDisabled = false;
    HandlerMethod method;
};

class HandlerMarks {
public:
    template <auto Method>
    void Add(Events event, bool playThenDisabled = false) {
        Add<Method>(EventName(event), playThenDisabled);
    }
    template <auto Method>
    void Add(std::string_view eventName, bool playThenDisabled = false) {
        m_marks.push_back({std::string(eventName), playThenDisabled, MakeHandlerMethod<Method>()});
    }
    template <auto Method>
    void AddPrivate(Events event, bool playThenDisabled = false) {
        if (m_baseDepth == 0) Add<Method>(event, playThenDisabled);
    }

    const std::vector<HandlerMark>& marks() const { return m_marks; }

    // Used by the listener macros.
    template <class T>
    static HandlerMarks Collect() {
        HandlerMarks marks;
        T::CollectMessengerHandlers(marks);
        return marks;
    }
    template <class Base>
    void CollectBase() {
        ++m_baseDepth;
        Base::CollectMessengerHandlers(*this);
        --m_baseDepth;
    }

private:
    std::vector<HandlerMark> m_marks;
    int m_baseDepth = 0;  // > 0 while the marks of a base class are gathered
};

// Put inside the class body of a listener whose bases have no marks.
#define MESSENGER_LISTENER(ClassName)                                             \
public:                                                                           \
    static void CollectMessengerHandlers(HandlerMarks& marks) { DeclareMessengerHandlers(marks); } \
    virtual const HandlerMarks& MessengerHandlerMarks() const {                   \
        static const HandlerMarks marks = HandlerMarks::Collect<ClassName>();      \
        return marks;                                                             \
    }                                                                             \
                                                                                  \
private:                                                                          \
    static void DeclareMessengerHandlers(HandlerMarks& marks);

// Put inside the class body of a listener derived from another listener class.
#define MESSENGER_LISTENER_DERIVED(ClassName, BaseName)                           \
public:                                                                           \
    static void CollectMessengerHandlers(HandlerMarks& marks) {                   \
        DeclareMessengerHandlers(marks);                                          \
        marks.CollectBase<BaseName>();                                            \
    }                                                                             \
    const HandlerMarks& MessengerHandlerMarks() const override {                  \
        static const HandlerMarks marks = HandlerMarks::Collect<ClassName>();      \
        return marks;                                                             \
    }                                                                             \
                                                                                  \
private:                                                                          \
    static void DeclareMessengerHandlers(HandlerMarks& marks);
