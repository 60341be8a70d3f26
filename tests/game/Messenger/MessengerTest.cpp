/*
 * These tests pin down the rules of the static Messenger bus: who is called, in which order, and
 * what happens with destroyed, inactive, mismatched or re-entrant handlers. Small listener
 * components append text to one shared list, so comparing that list checks both the calls and
 * their order. The usual path is to create a component in the fixture's world, register its marked
 * methods with RegisterAll, raise an event with Invoke and read the list. The bus outlives each
 * test's world, and entries of destroyed listeners stay until a raise of their event purges them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "game/Messenger/Messenger.h"
#include "game/Support/LogCapture.h"

namespace {

// Shared by all the listeners below, so it must be cleared before each test and between the raises
// that are compared separately.
std::vector<std::string> g_calls;

// Counts coins like a run manager and can be told to raise events from inside its handler.
class CoinListener : public gv::Component {
    GV_COMPONENT(CoinListener)
    MESSENGER_LISTENER(CoinListener)
public:
    std::string label = "coin";
    // The default is the very event that triggers the handler, so setting raiseFromHandler alone
    // is enough to produce a loop.
    Events raiseInside = Events::OnCoinCollected;
    bool raiseFromHandler = false;
    // Decides whether the loop error is caught inside the handler or travels out through the outer
    // raise.
    bool catchLoop = false;

    void OnCoinCollected() {
        // Recorded before the nested raise, so the outer call stands ahead of whatever the nested
        // one adds.
        g_calls.push_back(label);
        if (!raiseFromHandler) return;
        if (!catchLoop) {
            Messenger::Invoke(raiseInside);
            return;
        }
        try {
            Messenger::Invoke(raiseInside);
        } catch (const MessengerLoopedError&) {
            g_calls.push_back(label + " looped");
        }
    }
    void OnUIUpdated() { g_calls.push_back(label + " ui"); }
};

// Pairs each method with its event. RegisterAll works from these marks, so a handler without one
// has to be bound and registered by hand.
void CoinListener::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&CoinListener::OnCoinCollected>(Events::OnCoinCollected);
    marks.Add<&CoinListener::OnUIUpdated>(Events::OnUIUpdated);
}

class SettingsListener : public gv::Component {
    GV_COMPONENT(SettingsListener)
    MESSENGER_LISTENER(SettingsListener)
public:
    void OnSettingsUpdated() { g_calls.push_back(gameObject().name()); }
};

void SettingsListener::DeclareMessengerHandlers(HandlerMarks& marks) {
    // The extra flag lets this handler be called while its own object is inactive; the coin
    // handlers above go without it.
    marks.Add<&SettingsListener::OnSettingsUpdated>(Events::OnSettingsUpdated, PlayThenDisabled);
}

class RelicListener : public gv::Component {
    GV_COMPONENT(RelicListener)
    MESSENGER_LISTENER(RelicListener)
public:
    void OnRelicCollected(int32_t id) { g_calls.push_back("relic " + std::to_string(id)); }
    // Carries no mark and takes no parameter. The mismatch test binds it by hand to an event
    // raised with one argument.
    void Counted() { g_calls.push_back("counted"); }
};

void RelicListener::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&RelicListener::OnRelicCollected>(Events::OnRelicCollected);
}

// Marks spread over a class and its base, with one method carrying two marks.
class BaseListener : public gv::Component {
    GV_COMPONENT(BaseListener)
    MESSENGER_LISTENER(BaseListener)
public:
    void OnPlayerDied() { g_calls.push_back("base public"); }

protected:
    void OnPlayerRespawned() { g_calls.push_back("base protected"); }

private:
    void OnLevelEnded() { g_calls.push_back("base private"); }
};

void BaseListener::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&BaseListener::OnPlayerDied>(Events::OnPlayerDied);
    marks.Add<&BaseListener::OnPlayerRespawned>(Events::OnPlayerRespawned);
    // AddPrivate keeps the mark to objects registered as BaseListener itself. A DerivedListener
    // takes over the two marks above but not this one.
    marks.AddPrivate<&BaseListener::OnLevelEnded>(Events::OnLevelEnded);
}

class DerivedListener : public BaseListener {
    GV_COMPONENT(DerivedListener)
    MESSENGER_LISTENER_DERIVED(DerivedListener, BaseListener)
private:
    void OnAnyCollectible() { g_calls.push_back("derived private"); }
};

// Lists only the class's own marks, since those of the base are collected as well. One method may
// carry several marks and is then called once for each event.
void DerivedListener::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&DerivedListener::OnAnyCollectible>(Events::OnCoinCollected);
    marks.Add<&DerivedListener::OnAnyCollectible>(Events::OnModuleCollected);
}

// Registers a new coin listener from inside its own coin handler.
class Spawner : public gv::Component {
    GV_COMPONENT(Spawner)
public:
    void OnCoinCollected() {
        g_calls.push_back("spawner");
        auto* late = world().CreateObject("Late")->AddComponent<CoinListener>();
        late->label = "late";
        // Runs while the coin event is still being dispatched, so the handler list grows under the
        // loop that walks it. Each raise adds one more listener.
        Messenger::Register(Events::OnCoinCollected, Messenger::Bind<&CoinListener::OnCoinCollected>(*late), false);
    }
};

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    // The world owns the component, so the returned pointer is good only until its object is
    // destroyed. Registration comes last, and calling Listener in sequence therefore sets the call
    // order.
    template <class T>
    T* Listener(const std::string& name) {
        T* listener = world.CreateObject(name)->AddComponent<T>();
        Messenger::RegisterAll(*listener);
        return listener;
    }
    // Gives 0 both for an unknown event and for one without entries. Dead entries count until a
    // raise removes them, so the tests call this after Invoke.
    static size_t EntryCount(Events event) {
        const GameEvent* gameEvent = Messenger::FindEvent(EventName(event));
        return gameEvent ? gameEvent->eventHandlers().size() : 0;
    }

    gv::World world;
    LogCapture log;
};

TEST(EventsTest, NamesFollowTheEnumerationAndOutOfRangeFails) {
    EXPECT_EQ(EventName(Events::OnPlayerDied), "OnPlayerDied");
    EXPECT_EQ(EventName(Events::OnAdsChestShowed), "OnAdsChestShowed");
    EXPECT_EQ(EventName(Events::OnRelicCollected), "OnRelicCollected");
    // Pins the last value. With 14 as the end, 15 and -1 are the nearest values outside the range
    // and must throw instead of reading past the names.
    EXPECT_EQ(static_cast<int>(Events::OnRelicCollected), 14);
    EXPECT_THROW(EventName(static_cast<Events>(15)), std::out_of_range);
    EXPECT_THROW(EventName(static_cast<Events>(-1)), std::out_of_range);
}

// Neither raising nor unregistering may create a record for an unknown name, and neither counts as
// an error worth logging.
TEST_F(MessengerTest, AnEventNobodyRegisteredDoesNothing) {
    Messenger::Invoke("NeverRegisteredEvent");
    Messenger::Unregister("NeverRegisteredEvent", {});
    EXPECT_EQ(Messenger::FindEvent("NeverRegisteredEvent"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// Uses an event name of its own, so entries from other tests cannot disturb the count.
TEST_F(MessengerTest, RegisteringTwiceKeepsOneEntryAndTheFirstFlag) {
    auto* listener = world.CreateObject("Effects")->AddComponent<CoinListener>();
    MessengerCallback callback = Messenger::Bind<&CoinListener::OnCoinCollected>(*listener);
    Messenger::Register("DuplicateRegistration", callback, false);
    Messenger::Register("DuplicateRegistration", callback, true);
    ASSERT_EQ(Messenger::FindEvent("DuplicateRegistration")->eventHandlers().size(), 1u);

    // The entry was first registered with false, so an inactive object must be skipped. Had the
    // second call's true won, "coin" would appear in the list.
    listener->gameObject().SetActive(false);
    Messenger::Invoke("DuplicateRegistration");
    EXPECT_TRUE(g_calls.empty()) << "the second registration's PlayThenDisabled must be ignored";

    // Removing the last handler empties the event's list but keeps the event record, which is why
    // FindEvent can still be dereferenced.
    Messenger::Unregister("DuplicateRegistration", callback);
    EXPECT_TRUE(Messenger::FindEvent("DuplicateRegistration")->eventHandlers().empty());
}

TEST_F(MessengerTest, DestroyedListenersArePurgedAndTheOthersCalledInOrder) {
    Listener<CoinListener>("A")->label = "a";
    auto* b = Listener<CoinListener>("B");
    Listener<CoinListener>("C")->label = "c";
    b->label = "b";
    // The listener is never unregistered. The raise itself has to notice that it is gone, which
    // brings the entries from three to two without disturbing the order of the others.
    world.Destroy(&b->gameObject());
    world.Frame(0.0f);

    Messenger::Invoke(Events::OnCoinCollected);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(EntryCount(Events::OnCoinCollected), 2u);
}

TEST_F(MessengerTest, InactiveListenersAreSkippedButKeptAndPlayThenDisabledIsReached) {
    auto* coins = Listener<CoinListener>("Coins");
    auto* settings = Listener<SettingsListener>("SkinEffects");
    coins->gameObject().SetActive(false);
    settings->gameObject().SetActive(false);

    Messenger::Invoke(Events::OnCoinCollected);
    Messenger::Invoke(Events::OnSettingsUpdated);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"SkinEffects"}));
    // Being skipped is not being purged: the entry survives the raise, so the listener is reached
    // again once active, with no new registration.
    EXPECT_EQ(EntryCount(Events::OnCoinCollected), 1u);

    coins->gameObject().SetActive(true);
    Messenger::Invoke(Events::OnCoinCollected);
    EXPECT_EQ(g_calls.back(), "coin");
}

TEST_F(MessengerTest, OnlyTheListenersOwnActiveFlagGates) {
    gv::GameObject* parent = world.CreateObject("Canvas");
    auto* coins = Listener<CoinListener>("Counter");
    coins->transform().SetParent(&parent->transform());
    // The counter's own flag stays true under the inactive parent, and the handler is still
    // called. The bus does not look up the hierarchy.
    parent->SetActive(false);

    Messenger::Invoke(Events::OnCoinCollected);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"coin"}));
}

TEST_F(MessengerTest, ArgumentMismatchLogsAndEndsTheDispatch) {
    struct Case {
        const char* what;
        std::vector<Boxed> args;
    };
    // Arguments must match in number and type; the text "7" is not converted to an integer.
    const Case cases[] = {
        {"no argument", {}},
        {"text instead of an integer", {Boxed("7")}},
        {"two arguments", {Boxed(7), Boxed(8)}},
    };
    Listener<RelicListener>("LevelManager");
    auto* second = Listener<RelicListener>("Second");
    // Registered third, behind both relic handlers. It would fit the case without arguments, yet
    // is not reached, because the first handler's mismatch ends the dispatch.
    Messenger::Register(Events::OnRelicCollected, Messenger::Bind<&RelicListener::Counted>(*second), false);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        log.Clear();
        Messenger::Invoke(Events::OnRelicCollected, Messenger::Args(c.args));
        EXPECT_TRUE(g_calls.empty()) << "no handler after the mismatching one is called";
        // A single line, naming LevelManager, shows that Second was not even tried.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].first, gv::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].second,
                  "GameEvent::Type mismatch! Event: OnRelicCollected Handler: LevelManager (RelicListener) "
                  "GameObject: LevelManager");
    }

    g_calls.clear();
    // Both relic handlers accept the 7 and run. Counted comes next, takes no parameter, and so
    // ends the raise without adding "counted".
    Messenger::Invoke(Events::OnRelicCollected, {Boxed(7)});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"relic 7", "relic 7"}))
        << "the bus stays usable, and the parameterless handler ends this raise at its own mismatch";
}

TEST_F(MessengerTest, AHandlerMayRaiseADifferentEventNested) {
    auto* coins = Listener<CoinListener>("GeneratorManager");
    coins->raiseFromHandler = true;
    // Only a repeat of an event that is still running counts as a loop, so a different one is
    // dispatched at once, inside the outer handler.
    coins->raiseInside = Events::OnUIUpdated;

    Messenger::Invoke(Events::OnCoinCollected);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"coin", "coin ui"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MessengerTest, RaisingTheSameEventFromItsHandlerFailsAndTheNextRaiseWorks) {
    auto* coins = Listener<CoinListener>("LevelManager");
    coins->raiseFromHandler = true;

    // Nothing catches the error in the handler, so it passes through the outer Invoke too. The
    // event must still be marked as finished afterwards, or every later raise would look like a
    // loop.
    EXPECT_THROW(Messenger::Invoke(Events::OnCoinCollected), MessengerLoopedError);
    ASSERT_EQ(log.Texts(), (std::vector<std::string>{"Messenger::Event=OnCoinCollected was invoke multiple times"}));
    EXPECT_FALSE(Messenger::IsExecuting("OnCoinCollected"));

    coins->catchLoop = true;
    g_calls.clear();
    Messenger::Invoke(Events::OnCoinCollected);
    // The inner raise fails before calling any handler, so "coin" appears once, followed by the
    // text from the catch block.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"coin", "coin looped"}));

    coins->raiseFromHandler = false;
    g_calls.clear();
    Messenger::Invoke(Events::OnCoinCollected);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"coin"}));
}

TEST_F(MessengerTest, RegisterAllTakesOwnMarksAndTheInheritedOnesOfBases) {
    Listener<DerivedListener>("Derived");
    Listener<BaseListener>("Base");
    for (Events event : {Events::OnPlayerDied, Events::OnPlayerRespawned, Events::OnLevelEnded,
                         Events::OnCoinCollected, Events::OnModuleCollected}) {
        Messenger::Invoke(event);
    }
    // The first two events reach both objects, giving two entries each. OnLevelEnded reaches only
    // Base, since its mark is private to that class. The last two come from Derived alone, one for
    // each mark on its single method.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base public", "base public", "base protected", "base protected",
                                                 "base private", "derived private", "derived private"}));
}

TEST_F(MessengerTest, AListenerRegisteredDuringADispatchIsReachedInIt) {
    auto* spawner = world.CreateObject("Spawner")->AddComponent<Spawner>();
    Messenger::Register(Events::OnCoinCollected, Messenger::Bind<&Spawner::OnCoinCollected>(*spawner), false);

    Messenger::Invoke(Events::OnCoinCollected);
    // The new entry goes behind the running one and is called in the same raise, so the dispatch
    // cannot work from a copy or a length taken at its start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawner", "late"}));
}

TEST_F(MessengerTest, TheObserverSeesEveryRaiseAndDebugLogsIt) {
    std::vector<std::string> seen;
    // The lambda holds a reference to the local list, so it must be removed before the test
    // returns. The name is copied into a string because a string_view does not own its text.
    Messenger::SetObserver([&](std::string_view name, Messenger::Args args) {
        std::string line(name);
        for (const Boxed& arg : args) line += " " + arg.ToString();
        seen.push_back(line);
    });
    Messenger::debug = true;
    Messenger::Invoke(Events::OnAdsChestShowed, {Boxed(25)});
    // Both the observer and the debug log report a raise even when no handler is registered for
    // it.
    Messenger::Invoke("NobodyListens");
    // Both settings are static and would carry over into later tests, so they are put back before
    // the checks.
    Messenger::debug = false;
    Messenger::SetObserver(nullptr);

    EXPECT_EQ(seen, (std::vector<std::string>{"OnAdsChestShowed 25", "NobodyListens"}));
    // The log carries only the event name; the argument 25 reaches the observer alone.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Messenger: OnAdsChestShowed", "Messenger: NobodyListens"}));
}

}  // namespace
