/*
 * Drives a World by hand through Frame(dt) and reads what happened from the order of strings in
 * g_calls. Recorder components append "label.Hook" to that one list from their hooks, so a single
 * vector comparison covers both which hooks ran and in what sequence. Tests clear the list between
 * steps, so an expectation sees just the calls made since the last clear. The Transform test at
 * the end needs no log and checks parent and child coordinates by number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/ExecutionOrder.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"

using namespace gv;

namespace {

// Shared by the components of every object, so entries from different objects interleave in true
// call order. It outlives each test's world, which is why SetUp has to empty it.
std::vector<std::string> g_calls;

class Recorder : public Component {
    GV_COMPONENT(Recorder)
public:
    explicit Recorder(std::string label = "r", int order = 0) : m_label(std::move(label)), m_order(order) {}
    int ExecutionOrder() const override { return m_order; }
    void Awake() override { g_calls.push_back(m_label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_label + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_label + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(m_label + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(m_label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_label + ".OnDestroy"); }

private:
    std::string m_label;
    int m_order;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is global state that would carry over from one test to the next. The world member
        // is already constructed when this runs.
        Time::Reset();
        g_calls.clear();
    }
    World world;
};

TEST_F(WorldTest, HooksRunInFrameOrderAndDestructionAtFrameEnd) {
    GameObject* object = world.CreateObject("A");
    object->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the next
    // Frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();

    // One fixed step is 0.02 s, so this frame holds exactly one FixedUpdate, and Start comes ahead
    // of it.
    world.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();

    Ref<GameObject> ref(object);
    world.Destroy(object);
    EXPECT_TRUE(ref) << "a destroyed object lives until the end of the frame";
    // Removal happens in this frame, and the doomed object gets no further Update. The Ref then
    // reads false, while the raw pointer must not be used any more.
    world.Frame(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(WorldTest, DelayedDestroyWaitsForGameTime) {
    GameObject* object = world.CreateObject();
    Ref<GameObject> ref(object);
    world.Destroy(object, 0.1f);
    // Four frames make 0.08 s, still short of the 0.1 s delay.
    for (int i = 0; i < 4; ++i) world.Frame(0.02f);
    EXPECT_TRUE(ref);
    // The fifth frame lands on 0.1 s and the sixth goes past it, so float rounding of the sum
    // can't decide the result.
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, ExecutionOrderDecidesUpdateOrder) {
    world.CreateObject()->AddComponent<Recorder>("late", 10);
    world.CreateObject()->AddComponent<Recorder>("early", ExecutionOrder::kController2D);
    // Takes the Start calls out of the way. "late" is created first, so plain creation order would
    // fail the expectation below.
    world.Frame(0.0f);
    g_calls.clear();
    world.Frame(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

// Switches other components on or off from its own Update.
class Switcher : public Component {
    GV_COMPONENT(Switcher)
public:
    std::vector<std::pair<Component*, bool>> switches;
    void Update() override {
        g_calls.push_back("switch.Update");
        // SetEnabled calls OnEnable or OnDisable at once, so those entries follow "switch.Update"
        // in the order of the list.
        for (auto [target, on] : switches) target->SetEnabled(on);
        // Each request acts once; without this it would be repeated in every later frame.
        switches.clear();
    }
};

// A component without per-frame hooks, counted when it wakes.
class Quiet : public Component {
    GV_COMPONENT(Quiet)
};

TEST_F(WorldTest, ComponentsSwitchedOffAndOnKeepTheirPlaceInTheHooksOrder) {
    auto* a = world.CreateObject("A")->AddComponent<Recorder>("a");
    auto* s = world.CreateObject("S")->AddComponent<Switcher>();
    auto* b = world.CreateObject("B")->AddComponent<Recorder>("b");
    auto* late = world.CreateObject("L")->AddComponent<Recorder>("late", 10);
    world.CreateObject("Q")->AddComponent<Quiet>();
    world.Frame(0.0f);
    // Both have started by now and then sit out a whole frame, so switching them on again must
    // restore their old places without a second Start.
    b->SetEnabled(false);
    late->SetEnabled(false);
    world.Frame(0.0f);
    g_calls.clear();

    // Switched on ahead of the walk: runs in this pass; behind it: from the next one.
    s->switches = {{b, true}, {late, true}, {a, false}};
    world.Frame(0.0f);
    // "a" had its Update before the switcher ran, so it loses only LateUpdate. "b" and "late" were
    // still ahead and get both hooks.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "switch.Update", "b.OnEnable", "late.OnEnable", "a.OnDisable",
                                                 "b.Update", "late.Update", "b.LateUpdate", "late.LateUpdate"}));
    g_calls.clear();
    s->switches = {{a, true}};
    world.Frame(0.0f);
    // The Update walk has already passed "a", so it misses that hook. LateUpdate is a separate
    // walk that begins afterwards, and there "a" is first again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"switch.Update", "a.OnEnable", "b.Update", "late.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "late.LateUpdate"}));
    g_calls.clear();
    world.Frame(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "switch.Update", "b.Update", "late.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "late.LateUpdate"}))
        << "the order they started in, whatever happened since";
}

TEST_F(WorldTest, DeactivatingAParentDisablesChildrenAndDestroyTakesThem) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>("c");
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child is never switched itself; it goes inactive through its parent, and its component
    // hears of it immediately.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    Ref<GameObject> childRef(child);
    world.Destroy(parent);
    world.Frame(0.0f);
    EXPECT_FALSE(childRef);
}

TEST_F(WorldTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* object = world.CreateObject();
    // Must come before AddComponent: on an active object Awake would run right there.
    object->SetActive(false);
    object->AddComponent<Recorder>("x");
    EXPECT_TRUE(g_calls.empty());
    object->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(WorldTest, PhysicsStepsFollowAccumulatedGameTime) {
    world.CreateObject()->AddComponent<Recorder>("p");
    world.Frame(0.0f);
    g_calls.clear();
    world.Frame(0.05f);  // two steps, 0.01 s carried over
    world.Frame(0.01f);  // one more
    int steps = 0;
    // The comparison counts as 0 or 1, so the other hooks in the log add nothing.
    for (const auto& call : g_calls) steps += call == "p.FixedUpdate";
    EXPECT_EQ(steps, 3);
}

TEST(TransformTest, WorldAndLocalConversionsFollowTheParent) {
    World world;
    GameObject* parent = world.CreateObject();
    GameObject* child = world.CreateObject();
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalRotation(90.0f);
    parent->transform().SetLocalScale({2, 2, 1});
    // With false the child's local values stay as they are and are read relative to the parent.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 0, 0});
    Vec3 p = child->transform().position();
    // Local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by (10, 0) to
    // (10, 2).
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    Vec3 back = parent->transform().InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    // With true the world position survives the change of parent, so y is still 2.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-5f);
}

}  // namespace
