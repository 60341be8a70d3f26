/*
 * Loads small scene files from a temporary assets folder and checks when the switch happens, in
 * which order the old scene goes and the new one wakes, and what survives. SceneProbe's hooks and
 * the fixture's subscriptions write into one shared event list, so destruction, notices and Awake
 * can be compared as a single sequence. Loads are asked for at once, for the end of the frame, or
 * in slices over several frames; the tests step world.Frame to move the latter two along.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Log.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/RoutineWaits.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TempAssets.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"

using namespace gv;

namespace {

std::vector<std::string> g_events;

// Notes its lifecycle with the scene that is active at the time.
class SceneProbe : public Component {
    GV_COMPONENT(SceneProbe)
public:
    std::string label = "probe";
    // Stored in the file as an object's name and already resolved when Awake runs, which is why
    // Awake can print it.
    Ref<GameObject> partner;
    void Reflect(Reflector& r) override {
        r.Field("label", label);
        r.Field("partner", partner);
    }
    void Awake() override {
        g_events.push_back(label + ".Awake in " + world().scenes().activeSceneName() +
                           (partner ? " with " + partner->name() : ""));
    }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

std::string SceneFile(const std::string& name, const std::string& objects) {
    // Plain concatenation with no escaping, so names must be free of quotes. SceneFile("Other",
    // "") gives a scene named Other with an empty objects list.
    return R"({"name": ")" + name + R"(", "version": 1, "objects": [)" + objects + "]}";
}

std::string ProbeObject(const std::string& name, const std::string& partner = "") {
    // ProbeObject("hero", "exit") yields an object named hero whose SceneProbe has label hero and
    // partner exit; without a partner the key is left out and the reference stays null.
    std::string fields = R"("label": ")" + name + R"(")";
    if (!partner.empty()) fields += R"(, "partner": ")" + partner + R"(")";
    return R"({"name": ")" + name + R"(", "components": [{"type": "SceneProbe", "fields": {)" + fields + "}}]}";
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        g_events.clear();
        ComponentRegistry::Instance().Register<SceneProbe>();
        assets.Write("scenes/Menu.json", SceneFile("Menu", ProbeObject("menu")));
        // The hero refers to an object that comes later in the file, so references have to be
        // resolved after the objects are made.
        assets.Write("scenes/Game.json", SceneFile("Game", ProbeObject("hero", "exit") + "," + ProbeObject("exit")));
        scenes.sceneUnloaded.Subscribe([](const Scene& s) { g_events.push_back("unloaded " + s.name); });
        scenes.activeSceneChanged.Subscribe(
            [](const Scene& from, const Scene& to) { g_events.push_back("active " + from.name + " -> " + to.name); });
    }
    // Collects the Error lines logged while the action runs. The sink refers to the local vector,
    // so it is removed before returning.
    std::vector<std::string> ErrorsDuring(const std::function<void()>& action) {
        std::vector<std::string> errors;
        int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        action();
        Log::RemoveSink(sink);
        return errors;
    }
    TempAssets assets;
    World world;
    // Declared after world because members are initialised in declaration order and this binds to
    // the world's own manager.
    SceneManager& scenes = world.scenes();
};

TEST_F(SceneTest, ReplaceLoadAtFrameEndKeepsSurvivorsAndNotifiesOnce) {
    ASSERT_TRUE(scenes.LoadSceneNow("Menu"));
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
    GameObject* service = world.CreateObject("service");
    service->AddComponent<SceneProbe>()->label = "service";
    GameObject* child = world.CreateObject("child");
    child->transform().SetParent(&service->transform());
    scenes.DontDestroyOnLoad(child);  // keeps the whole tree it is in
    GameObject* spawned = world.CreateObject("spawned");
    EXPECT_EQ(spawned->sceneHandle(), scenes.activeScene().handle) << "objects made during a scene belong to it";
    Ref<GameObject> spawnedRef(spawned);
    // Drops the events so far, so that the list below holds the switch alone.
    g_events.clear();

    ASSERT_TRUE(scenes.LoadScene("Game"));
    EXPECT_EQ(scenes.activeSceneName(), "Menu") << "a replace-load waits for the end of the frame";
    world.Frame(0.02f);
    EXPECT_EQ(scenes.activeSceneName(), "Game");
    // The service probe is absent from the list: as a survivor it is neither destroyed nor woken
    // again.
    EXPECT_EQ(g_events, (std::vector<std::string>{"menu.OnDestroy", "unloaded Menu", "active Menu -> Game",
                                                  "hero.Awake in Game with exit", "exit.Awake in Game"}));
    EXPECT_FALSE(spawnedRef);
    EXPECT_NE(world.FindObjectByName("service"), nullptr);
    EXPECT_NE(world.FindObjectByName("child"), nullptr);
    EXPECT_NE(world.FindObjectByName("hero"), nullptr);
    std::vector<SceneProbe*> probes;
    world.FindObjectsOfType(probes);
    EXPECT_EQ(probes.size(), 3u) << "finds cover the active scene and the survivors";
}

TEST_F(SceneTest, BackgroundLoadRisesOverFramesAndActivatesAtTheEnd) {
    // Five objects at two per slice take three slices (2, 2, 1). Object "a" falls in the first and
    // its partner "e" in the last, so the reference spans slices.
    scenes.SetObjectsPerBackgroundSlice(2);
    std::string objects = ProbeObject("a", "e");
    for (const char* name : {"b", "c", "d", "e"}) objects += "," + ProbeObject(name);
    assets.Write("scenes/Level.json", SceneFile("Level", objects));
    ASSERT_TRUE(scenes.LoadSceneNow("Menu"));
    g_events.clear();

    auto load = scenes.LoadSceneAsync("Level");
    std::vector<float> progress{load->progress()};
    // The bound of ten frames lets a stuck load fail at the assert below instead of hanging.
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame) {
        world.Frame(0.02f);
        progress.push_back(load->progress());
        if (!load->isDone()) {
            EXPECT_EQ(scenes.activeSceneName(), "Menu");
            EXPECT_EQ(world.FindObjectByName("a"), nullptr);
            std::vector<SceneProbe*> sleeping;
            world.FindObjectsOfType(sleeping, true);
            EXPECT_EQ(sleeping.size(), 1u) << "a scene still loading is hidden from finds";
        }
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(scenes.activeSceneName(), "Level");
    EXPECT_GE(progress.size(), 5u) << "read, three slices, activation";
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_LT(progress[progress.size() - 2], 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // The reference crosses slices; Awake runs only at activation, after the old scene is gone.
    EXPECT_EQ(g_events.front(), "menu.OnDestroy");
    // Entries 0 to 2 are the old probe's OnDestroy, the unloaded notice and the change of active
    // scene; the first Awake follows them.
    EXPECT_EQ(g_events[3], "a.Awake in Level with e");
}

TEST_F(SceneTest, ActivationCanBeHeldAndARoutineCanWaitForTheLoad) {
    GameObject* loader = world.CreateObject("loader");
    auto* host = loader->AddComponent<SceneProbe>();
    // The waiting routine runs on this object, which has to survive the switch or the routine
    // would end with it.
    scenes.DontDestroyOnLoad(loader);
    auto load = scenes.LoadSceneAsync("Game");
    load->SetAllowSceneActivation(false);
    bool sawDone = false;
    auto wait = [&]() -> Routine {
        while (!load->isDone()) co_await NextFrame();
        sawDone = scenes.activeSceneName() == "Game";
    };
    host->StartRoutine(wait());
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    EXPECT_FALSE(load->isDone());
    // While activation is held, progress stops at 0.9; the last step belongs to activation.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    load->SetAllowSceneActivation(true);
    world.Frame(0.02f);
    // A second frame leaves room for the routine to resume once the scene is active.
    world.Frame(0.02f);
    EXPECT_TRUE(sawDone);
}

TEST_F(SceneTest, MissingOrBrokenScenesAreErrorsAndKeepTheOldScene) {
    ASSERT_TRUE(scenes.LoadSceneNow("Menu"));
    auto errors = ErrorsDuring([&] { EXPECT_FALSE(scenes.LoadScene("Nowhere")); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);

    std::shared_ptr<SceneLoadOperation> missing;
    ErrorsDuring([&] { missing = scenes.LoadSceneAsync("Nowhere"); });
    // A missing scene still yields an operation, already done and failed, so this path gives
    // callers no null.
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->failed());

    // The valid object comes first, so the lookup of "ok" further down shows that what precedes
    // the failure is thrown away too. LoadScene still returns true for this file, as its contents
    // fail only during the frame.
    assets.Write("scenes/Broken.json", SceneFile("Broken", ProbeObject("ok") + R"(, {"name": "bad", "components": [{"type": "Missing"}]})"));
    g_events.clear();
    errors = ErrorsDuring([&] {
        EXPECT_TRUE(scenes.LoadScene("Broken"));
        world.Frame(0.02f);
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("object 'bad'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("components[0].type"), std::string::npos) << errors[0];
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
    EXPECT_TRUE(g_events.empty()) << "no notice, no hook: the old scene is untouched";
    world.Frame(0.02f);
    EXPECT_EQ(world.FindObjectByName("ok"), nullptr);
    EXPECT_NE(world.FindObjectByName("menu"), nullptr);

    assets.Write("scenes/Misnamed.json", SceneFile("Other", ""));
    errors = ErrorsDuring([&] { EXPECT_FALSE(scenes.LoadSceneNow("Misnamed")); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("names its scene 'Other'"), std::string::npos) << errors[0];
}

TEST_F(SceneTest, LoadsRunInTheOrderTheyWereAsked) {
    auto first = scenes.LoadSceneAsync("Menu");
    // True means accepted here, not loaded: the active name is still empty.
    EXPECT_TRUE(scenes.LoadSceneNow("Game")) << "queued behind the background load";
    EXPECT_EQ(scenes.activeSceneName(), "");
    std::vector<std::string> actives;
    scenes.activeSceneChanged.Subscribe([&](const Scene&, const Scene& to) { actives.push_back(to.name); });
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(actives, (std::vector<std::string>{"Menu", "Game"}));
}

TEST_F(SceneTest, RoutinesOfTheOldSceneEndWithIt) {
    ASSERT_TRUE(scenes.LoadSceneNow("Menu"));
    auto* probe = world.FindObjectOfType<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    probe->StartRoutine(forever());
    scenes.LoadScene("Game");
    world.Frame(0.02f);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    world.Frame(0.02f);
    // The replace-load runs at the end of the frame, after NextFrame has resumed, so the old
    // scene's routine gets one last tick.
    EXPECT_EQ(ticks, 1);
}

}  // namespace
