/*
 * Checks how the singleton bases find, make, keep and forget their instance, using small
 * components defined here. Each test asks for an instance in a fresh world, then destroys objects
 * or runs a frame and asks again. The evidence comes from three places: the objects in the world,
 * the captured log lines and g_hooks, where the hook overrides write their names in call order.
 * Both g_hooks and the static state behind the singletons outlast a test, so SetUp clears what the
 * next one depends on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TempAssets.h"
#include "engine/Core/World.h"
#include "game/Singletons/ComponentSceneSingleton.h"
#include "game/Singletons/ComponentSingleton.h"
#include "game/Singletons/ISSingleton.h"
#include "game/Singletons/SceneSingleton.h"
#include "game/Singletons/Singleton.h"
#include "game/Support/LogCapture.h"

namespace {

std::vector<std::string> g_hooks;

namespace Tarn::Audio {
class AudioManager : public Singleton<AudioManager> {
    GV_COMPONENT(AudioManager)
public:
    // The name of the object made for this singleton comes from here, with its dots, and not from
    // the bare class name.
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.AudioManager";
};
}  // namespace Tarn::Audio

class Context : public ISSingleton<Context> {
    GV_COMPONENT(Context)
public:
    int inits = 0;
    // The count tells the two ways to an instance apart: one made on demand reads 1, one found in
    // the scene stays at 0.
    void Init() override { ++inits; }
};

// A service whose settings ship in a resource template named after it.
class DialogCatalogue : public ISSingleton<DialogCatalogue> {
    GV_COMPONENT(DialogCatalogue)
public:
    int dialogCount = 0;
    int inits = 0;
    // The field name has to match the key in the template's "fields", or dialogCount would keep
    // its 0.
    void Reflect(gv::Reflector& r) override { r.Field("dialogCount", dialogCount); }
    void Init() override { ++inits; }
};

class Respawner : public SceneSingleton<Respawner> {
    GV_COMPONENT(Respawner)
public:
    // Registration happens on waking, so with two in a scene the later one takes over.
    void Awake() override { RegisterSceneInstance(); }
};

class Tracker : public ComponentSingleton<Tracker> {
    GV_COMPONENT(Tracker)
public:
    bool failOnDestroy = false;
    void OnSingletonAwake() override { g_hooks.push_back("awake"); }
    void OnSingletonStart() override { g_hooks.push_back("start"); }
    void OnSingletonDestroy() override {
        g_hooks.push_back("destroy");
        // Thrown after the hook is recorded, to check that the base clears its instance even while
        // an exception passes through.
        if (failOnDestroy) throw std::runtime_error("hook failed");
    }
};

struct Scoreboard {
    int score = 0;
};

class ScoreKeeper : public ComponentSceneSingleton<ScoreKeeper, Scoreboard> {
    GV_COMPONENT(ScoreKeeper)
public:
    Scoreboard board;
    // Asks for the instance from inside the awake hook: a base that stored it before this call
    // would leave "instance too early" in the list.
    void OnSingletonAwake() override { g_hooks.push_back(Exists() ? "instance too early" : "awake"); }
    Scoreboard* CreateInstance() override {
        g_hooks.push_back("create");
        // The instance is a member of the component, so it must be forgotten when the component is
        // destroyed.
        return &board;
    }
};

bool SurvivesSceneLoads(const gv::GameObject& object) {
    return object.sceneHandle() == gv::SceneManager::kSurvivorSceneHandle;
}

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_hooks.clear();
        // Destroying the manager makes Instance() answer null from then on; without this reset
        // that refusal would carry over into later tests in the same process.
        Tarn::Audio::AudioManager::ResetAfterShutdown();
    }
    // Declared before the log, so the capture starts after the world is built and stops before it
    // is destroyed.
    gv::World world;
    LogCapture log;
};

TEST_F(SingletonTest, SingletonIsMadeOnceKeptAcrossLoadsAndNotRemadeAfterShutdown) {
    auto* audio = Tarn::Audio::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(Tarn::Audio::AudioManager::Instance(), audio);
    EXPECT_EQ(audio->gameObject().name(), "[S: Tarn.Audio.AudioManager]");
    EXPECT_TRUE(SurvivesSceneLoads(audio->gameObject()));

    // Losing its object counts as shutdown for this kind of singleton.
    world.DestroyImmediate(&audio->gameObject());
    EXPECT_EQ(Tarn::Audio::AudioManager::Instance(), nullptr);
    // The refused lookup must not leave a new object behind either.
    EXPECT_EQ(world.objects().size(), 0u);
}

TEST_F(SingletonTest, ISSingletonMakesOneWhenNoneIsInTheScene) {
    Context* context = Context::Instance();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->gameObject().name(), "[IS: Context]");
    EXPECT_TRUE(SurvivesSceneLoads(context->gameObject()));
    EXPECT_EQ(context->inits, 1);

    // Drops the lines written while the instance was made, so that only the second lookup is
    // judged.
    log.Clear();
    EXPECT_EQ(Context::Instance(), context);
    EXPECT_EQ(context->inits, 1);
    EXPECT_TRUE(log.lines().empty()) << "a second lookup answers the stored instance silently";
}

TEST_F(SingletonTest, ISSingletonMakesItsInstanceFromTheTemplateNamedAfterIt) {
    TempAssets assets;
    // The template names its component as text, and the registry turns that text into the class.
    gv::ComponentRegistry::Instance().Register<DialogCatalogue>();
    assets.Write("templates/DialogCatalogue.json",
                 R"({"name": "Dialogs", "components": [{"type": "DialogCatalogue", "fields": {"dialogCount": 4}}]})");

    DialogCatalogue* catalogue = DialogCatalogue::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->dialogCount, 4);
    EXPECT_EQ(catalogue->inits, 1);
    // The singleton's own name replaces "Dialogs" from the template.
    EXPECT_EQ(catalogue->gameObject().name(), "[IS: DialogCatalogue]");
    EXPECT_TRUE(SurvivesSceneLoads(catalogue->gameObject()));
    world.DestroyImmediate(&catalogue->gameObject());

    // A template that lacks its component would leave callers with nothing: a plain one is made.
    assets.Write("templates/DialogCatalogue.json", R"({"name": "Dialogs"})");
    // The template was already loaded under this name, so the rewritten file is read only once the
    // cache is empty.
    gv::Resources::ClearCache();
    log.Clear();
    catalogue = DialogCatalogue::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->dialogCount, 0);
    // Exactly one object: the copy made from the useless template is not left beside the plain
    // one.
    EXPECT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"DialogCatalogue::the resource template DialogCatalogue has "
                                                     "no DialogCatalogue component"}));
}

TEST_F(SingletonTest, ISSingletonUsesTheOneInTheSceneAndSearchesAgainAfterItIsDestroyed) {
    Context* placed = world.CreateObject("Context")->AddComponent<Context>();
    EXPECT_EQ(Context::Instance(), placed);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[Singleton] Using instance already created: Context"}));
    // An instance found in the scene is taken as it stands: no Init, no new name and no move out
    // of its scene.
    EXPECT_EQ(placed->inits, 0);
    EXPECT_EQ(placed->gameObject().name(), "Context");
    EXPECT_FALSE(SurvivesSceneLoads(placed->gameObject()));

    // Destroying a found instance only empties the slot, unlike Singleton, so the next lookup
    // searches the scene again.
    world.DestroyImmediate(&placed->gameObject());
    Context* next = world.CreateObject("Context (next scene)")->AddComponent<Context>();
    EXPECT_EQ(Context::Instance(), next);
}

TEST_F(SingletonTest, ISSingletonWithTwoInTheSceneLogsAndKeepsTheFirst) {
    Context* first = world.CreateObject("First")->AddComponent<Context>();
    world.CreateObject("Second")->AddComponent<Context>();
    EXPECT_EQ(Context::Instance(), first);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Context::[Singleton] Something went really wrong  - there should never be more than "
                               "1 singleton! Reopening the scene might fix it."}));
}

TEST_F(SingletonTest, SceneSingletonIsClearedOnlyByItsOwnDestruction) {
    Respawner* old = world.CreateObject("Respawner")->AddComponent<Respawner>();
    Respawner* fresh = world.CreateObject("Respawner")->AddComponent<Respawner>();
    EXPECT_EQ(Respawner::SceneInstance(), fresh);
    // The older one no longer holds the slot, so its end must not clear the newer one.
    world.DestroyImmediate(&old->gameObject());
    EXPECT_EQ(Respawner::SceneInstance(), fresh);
    world.DestroyImmediate(&fresh->gameObject());
    EXPECT_EQ(Respawner::SceneInstance(), nullptr);
}

TEST_F(SingletonTest, ComponentSingletonKeepsThePrimaryAndRemovesLaterCopies) {
    Tracker* primary = world.CreateObject("Tracker")->AddComponent<Tracker>();
    Tracker* copy = world.CreateObject("Tracker copy")->AddComponent<Tracker>();
    // A raw pointer could not be tested once the object is gone; this reference turns false
    // instead.
    gv::Ref<gv::GameObject> copyObject(&copy->gameObject());
    EXPECT_TRUE(primary->isPrimary());
    EXPECT_FALSE(copy->isPrimary());
    EXPECT_TRUE(SurvivesSceneLoads(primary->gameObject()));
    // The extra copy is removed in the course of a frame, and a length of zero lets that happen
    // without time passing.
    world.Frame(0.0f);
    EXPECT_FALSE(copyObject) << "a second copy destroys its own object";
    EXPECT_EQ(Tracker::Instance(), primary);
    // One pair of entries for two components: the copy runs neither hook, and its removal adds no
    // "destroy".
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"awake", "start"}));

    primary->failOnDestroy = true;
    EXPECT_THROW(world.Destroy(primary), std::runtime_error);
    EXPECT_FALSE(Tracker::Exists()) << "the instance is cleared even when the destroy hook fails";
}

TEST_F(SingletonTest, TwoParameterFormStoresTheCreatedInstanceAfterAwake) {
    ScoreKeeper* keeper = world.CreateObject("Score")->AddComponent<ScoreKeeper>();
    // Instance() gives the Scoreboard returned by CreateInstance, not the component that owns it.
    EXPECT_EQ(ScoreKeeper::Instance(), &keeper->board);
    EXPECT_FALSE(SurvivesSceneLoads(keeper->gameObject()));
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"awake", "create"}));
    world.DestroyImmediate(&keeper->gameObject());
    EXPECT_FALSE(ScoreKeeper::Exists());
}

}  // namespace
