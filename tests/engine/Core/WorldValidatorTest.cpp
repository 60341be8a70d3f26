/*
 * Takes a World through creation, switching, spawning and destruction, and after each step asks
 * WorldValidator::Problems for broken rules, where an empty list means none. Busy makes some of
 * those changes from inside Update, while the world is walking its components. The second test
 * breaks a rule on purpose to show that the check does report.
 */
#include "engine/Core/WorldValidator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"

using namespace gv;

namespace {

// Builds, switches and destroys others from its own hooks, as gameplay code does mid-frame.
class Busy : public Component {
    GV_COMPONENT(Busy)
public:
    explicit Busy(int order = 0) : order(order) {}
    int ExecutionOrder() const override { return order; }
    void Update() override {
        if (spawnOnUpdate) {
            // Cleared first so that one request spawns one object. The newcomer's order 5 is below
            // the 10 of the component spawning it in the test, so it belongs ahead of the current
            // position.
            spawnOnUpdate = false;
            world().CreateObject("Spawned")->AddComponent<Busy>(5);
        }
        // The Ref gives null once its target is destroyed. It is not reset here, so the target is
        // disabled again in every Update.
        if (Component* target = disableOnUpdate.Get()) target->SetEnabled(false);
    }
    // Left writable so that a test can change what ExecutionOrder() returns after the component
    // was added.
    int order;
    bool spawnOnUpdate = false;
    Ref<Component> disableOnUpdate;
};

class WorldValidatorTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void FrameAndCheck(const std::string& step) {
        world.Frame(0.02f);
        EXPECT_EQ(WorldValidator::Problems(world), std::vector<std::string>{}) << "after " << step;
    }
    World world;
};

TEST_F(WorldValidatorTest, EveryStepOfTheLifecycleKeepsTheRules) {
    GameObject* parent = world.CreateObject("Parent");
    auto* first = parent->AddComponent<Busy>(10);
    GameObject* child = world.CreateObject("Child");
    child->transform().SetParent(&parent->transform(), false);
    auto* second = child->AddComponent<Busy>(-10);
    auto* idle = child->AddComponent<Busy>();
    idle->SetEnabled(false);
    EXPECT_EQ(WorldValidator::Problems(world), std::vector<std::string>{}) << "before the first frame";
    FrameAndCheck("the first frame");

    first->spawnOnUpdate = true;
    first->disableOnUpdate = Ref<Component>(second);
    FrameAndCheck("a spawn and a disable from Update");
    idle->SetEnabled(true);
    FrameAndCheck("a component enabled that never started");
    parent->SetActive(false);
    FrameAndCheck("the parent deactivated");
    // This lasts only until the next Update of "first", which still holds its Ref and disables
    // "second" again.
    second->SetEnabled(true);
    parent->SetActive(true);
    FrameAndCheck("the parent active again");
    world.Destroy(idle);
    // The spawned object was made inside Update, so the test can reach it only by name.
    world.Destroy(world.FindObjectByName("Spawned"));
    FrameAndCheck("a component and an object destroyed");
    world.Destroy(parent);
    FrameAndCheck("the parent destroyed with its child");
}

TEST_F(WorldValidatorTest, AComponentWhoseExecutionOrderChangedIsNamed) {
    auto* early = world.CreateObject("Early")->AddComponent<Busy>(0);
    world.CreateObject("Late")->AddComponent<Busy>(1);
    world.Frame(0.02f);
    early->order = 2;  // the world sorted it by the order it had when it was added
    const std::vector<std::string> problems = WorldValidator::Problems(world);
    // Early was sorted with 0 and now answers 2, beyond Late's 1; Late itself is still correct,
    // hence one problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Early/Busy: its cached execution order is stale");
}

}  // namespace
