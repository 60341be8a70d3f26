/*
 * Exercises the sensing and movement parts of enemies one at a time, in small scenes built in code
 * rather than from shipped templates. A test assembles an enemy with its fields set before it
 * wakes, adds targets or ground, runs whole frames of one physics step each, then reads flags,
 * events or velocities. Table-driven tests reuse one world, so each case destroys what it built
 * before the next begins. Layer names and the frame notes are shared static state, which is why
 * the fixture resets the names and the timing test clears its notes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Core/Layers.h"
#include "game/World/Enemies/AIs/AIBase.h"
#include "game/World/Enemies/AutoDestroy.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/CircleDetector.h"
#include "game/World/Enemies/Detectors/FieldDetector.h"
#include "game/World/Enemies/Detectors/LineDetector.h"
#include "game/World/Enemies/Detectors/RayDetector.h"
#include "game/World/Enemies/EnemyTestWorld.h"
#include "game/World/Enemies/Movements/BasicMovement.h"
#include "game/World/Enemies/Movements/GravityPillow.h"

using namespace enemytest;

namespace {

// Masks are given as lists of layer names, so even a single layer is spelled as a one-element
// array.
const nlohmann::json kPlayerLayer = nlohmann::json::array({"Player"});

class EnemySensingTest : public EnemyTestWorld {
protected:
    EnemySensingTest() {
        // The game's layer names, so that masks read as content writes them.
        gv::Layers::SetName(kGround, "Ground");
        gv::Layers::SetName(kPlayer, "Player");
        gv::Layers::SetName(kEnemy, "Enemy");
    }
    // Layer names outlive the fixture, so they are put back here or later tests in the same
    // process would see the game's names.
    ~EnemySensingTest() override { gv::Layers::ResetToBuiltIn(); }

    // Records the detector's events as "Detected A" / "Missed B" ("Missed -" for a gone target).
    void Record(DetectorBase& detector) {
        detector.TargetDetected.Subscribe([this](gv::Ref<gv::Body> b) { events.push_back("Detected " + NameOf(b)); });
        detector.TargetMissed.Subscribe([this](gv::Ref<gv::Body> b) { events.push_back("Missed " + NameOf(b)); });
    }
    // A Ref tests false once its object is gone, so the name is only read while the body still
    // exists.
    static std::string NameOf(const gv::Ref<gv::Body>& body) { return body ? body->gameObject().name() : "-"; }
    // Empties the log as it returns it, so each expectation covers only the events since the
    // previous take.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

using EventLog = std::vector<std::string>;

// With tickRate 1 the detector searches in each step, so one frame after a change is enough to see
// its effect. The checks are ordered: each stage starts from the target that the stage before left
// behind.
TEST_F(EnemySensingTest, TargetIsKeptWhileVisibleSwappedSilentlyAndEventsComeOnlyOnTheTwoTransitions) {
    // A tripwire lists its candidates nearest first, which lets the test choose the order.
    LineDetector* detector = nullptr;
    Assemble("Wire", {0, 0}, [&](gv::GameObject& o) {
        detector = With(o.AddComponent<LineDetector>(),
                        {{"start", {0, 0}}, {"end", {10, 0}}, {"targetMask", kPlayerLayer}, {"tickRate", 1}});
    });
    Record(*detector);

    // No target was ever held, so finding nothing must not be reported as a miss.
    Frames(2);  // nothing in sight
    EXPECT_EQ(TakeEvents(), EventLog{});

    gv::GameObject* a = Target("A", {6, 0});
    Frames(1);
    EXPECT_EQ(TakeEvents(), EventLog{"Detected A"});

    // B is nearer (3 against 6) and so heads the candidate list, which proves that a held target
    // is not dropped for a closer one.
    gv::GameObject* b = Target("B", {3, 0});
    Frames(1);
    ASSERT_EQ(detector->targetsList().size(), 2u);
    EXPECT_EQ(NameOf(detector->targetsList()[0]), "B");
    EXPECT_EQ(NameOf(detector->target), "A");  // still visible: stays the target
    EXPECT_EQ(TakeEvents(), EventLog{});

    a->SetActive(false);
    Frames(1);
    EXPECT_EQ(NameOf(detector->target), "B");  // lost, replaced by what is still seen
    EXPECT_EQ(TakeEvents(), EventLog{});

    b->SetActive(false);
    // Three searches find nothing, yet one event is expected: the miss belongs to the transition
    // and is not repeated while the view stays empty.
    Frames(3);
    EXPECT_EQ(TakeEvents(), EventLog{"Missed B"});
    EXPECT_FALSE(detector->isTargetDetected());
    EXPECT_FALSE(detector->IsDetected());

    // A destroyed target with another in sight is replaced without an event...
    a->SetActive(true);
    b->SetActive(true);
    Frames(1);
    // No target is held at this point, so the nearest candidate wins: B at 3, not A at 6.
    EXPECT_EQ(TakeEvents(), EventLog{"Detected B"});
    world.Destroy(b);
    Frames(2);
    EXPECT_EQ(NameOf(detector->target), "A");
    EXPECT_EQ(TakeEvents(), EventLog{});

    // ...and with nothing else in sight it ends tracking at the next search, naming the dying target.
    world.Destroy(a);
    Frames(1);
    EXPECT_EQ(TakeEvents(), EventLog{"Missed A"});
    EXPECT_FALSE(detector->isTargetDetected());
    Frames(2);
    EXPECT_EQ(TakeEvents(), EventLog{});
}

TEST_F(EnemySensingTest, FieldOfViewIsAnOpenConeThatTurnsWithTheMirroredObject) {
    struct Case {
        // The first six offsets are at most 2.9 long, inside the radius of 3, so the angle alone
        // decides them. The last lies on the axis, and even the near edge of its 0.5 box, at 3.25,
        // is out of range.
        gv::Vec2 offset;
        float scaleX;
        bool seen;
    };
    // Defaults: radius 3, 90 degrees, looking along +x.
    const Case cases[] = {
        {{2.0f, 1.9f}, 1.0f, true},    // 43.5 degrees off the axis
        {{2.0f, 2.1f}, 1.0f, false},   // 46.4 degrees
        {{2.0f, 2.0f}, 1.0f, false},   // exactly on the edge
        {{-2.0f, 1.9f}, 1.0f, false},  // behind
        {{-2.0f, 1.9f}, -1.0f, true},  // flipped: now in front
        {{2.0f, 1.9f}, -1.0f, false},  // flipped: now behind
        {{3.5f, 0.0f}, 1.0f, false},   // beyond the radius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset (" << c.offset.x << ", " << c.offset.y << ") scale " << c.scaleX);
        FieldDetector* detector = nullptr;
        gv::GameObject* enemy = Assemble("Eye", {10, 10}, [&](gv::GameObject& o) {
            o.transform().SetLocalScale({c.scaleX, 1, 1});
            detector = With(o.AddComponent<FieldDetector>(), {{"targetMask", kPlayerLayer}});
        });
        gv::GameObject* target = Target("T", gv::Vec2(10, 10) + c.offset);
        // The first search falls in the first step, so a single frame is enough even at the
        // default tick rate.
        Frames(1);
        EXPECT_EQ(detector->IsDetected(), c.seen);
        world.DestroyImmediate(enemy);
        world.DestroyImmediate(target);
    }
}

TEST_F(EnemySensingTest, ObstaclesHideTargetsFromEveryDetectorButTheTripwire) {
    // tickRate 1 matters here: each case needs a search before the wall appears and another in the
    // very next step.
    const nlohmann::json common = {{"targetMask", kPlayerLayer}, {"obstacleMask", {"Ground"}}, {"tickRate", 1}};
    auto circle = [&](gv::GameObject& o) -> DetectorBase* {
        nlohmann::json f = common;
        f["radius"] = 5;
        return With(o.AddComponent<CircleDetector>(), f);
    };
    auto field = [&](gv::GameObject& o) -> DetectorBase* {
        nlohmann::json f = common;
        f["radius"] = 5;
        return With(o.AddComponent<FieldDetector>(), f);
    };
    auto ray = [&](gv::GameObject& o) -> DetectorBase* {
        nlohmann::json f = common;
        f["length"] = 6;
        f["direction"] = {1, 0};
        return With(o.AddComponent<RayDetector>(), f);
    };
    // Gets the same obstacleMask as the others, so its different result comes from the detector
    // and not from its settings.
    auto line = [&](gv::GameObject& o) -> DetectorBase* {
        nlohmann::json f = common;
        f["worldSpace"] = false;
        f["start"] = {0, 0};
        f["end"] = {5, 0};
        return With(o.AddComponent<LineDetector>(), f);
    };
    struct Case {
        const char* name;
        std::function<DetectorBase*(gv::GameObject&)> add;
        bool seenThroughWall;
    };
    const Case cases[] = {{"circle", circle, false}, {"field", field, false}, {"ray", ray, false}, {"line", line, true}};

    Target("T", {4, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorBase* detector = nullptr;
        gv::GameObject* enemy = Assemble("Enemy", {0, 0}, [&](gv::GameObject& o) { detector = c.add(o); });
        Frames(1);
        EXPECT_TRUE(detector->IsDetected()) << "open view";

        // Spans x 1.75 to 2.25 and y -2 to 2, which cuts the straight view from the enemy at 0 to
        // the target at 4.
        gv::GameObject* wall = Ground({2, 0}, {0.5f, 4});
        Frames(1);
        EXPECT_EQ(detector->IsDetected(), c.seenThroughWall) << "behind a wall";
        // The detector's own setting for rays starting inside colliders does not leak out.
        EXPECT_TRUE(physics.queriesStartInColliders());

        // The target is shared by all cases, but a wall left standing would spoil the next case's
        // open view.
        world.DestroyImmediate(wall);
        world.DestroyImmediate(enemy);
    }
}

// Notes the frame or step in which the base class asks it to search or decide.
int g_frame = 0;
std::vector<int> g_searches;
std::vector<int> g_decisions;

class StepNotingDetector : public DetectorBase {
    GV_COMPONENT(StepNotingDetector)
protected:
    // Leaves the candidate list untouched, so nothing is ever detected and only the timing of the
    // calls is noted.
    void DetectIteration(std::vector<gv::Ref<gv::Body>>&) override { g_searches.push_back(g_frame); }
};

class FrameNotingAI : public AIBase {
    GV_COMPONENT(FrameNotingAI)
protected:
    void AIIteration() override { g_decisions.push_back(g_frame); }
};

TEST_F(EnemySensingTest, DetectionRunsInTheFirstStepAndDecisionsInTheFifthFrameThenEveryFifth) {
    g_searches.clear();
    g_decisions.clear();
    Assemble("Enemy", {0, 0}, [](gv::GameObject& o) {
        o.AddComponent<StepNotingDetector>();
        o.AddComponent<FrameNotingAI>();
    });
    // The loop counts in the global itself, so the overrides note the current frame. Searching
    // starts at once and then waits five steps (1, 6, 11), while deciding waits five frames first
    // (5, 10, 15).
    for (g_frame = 1; g_frame <= 15; ++g_frame) world.Frame(kFrameSeconds);  // one step per frame
    EXPECT_EQ(g_searches, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(g_decisions, (std::vector<int>{5, 10, 15}));
}

TEST_F(EnemySensingTest, CheckersReportEachRayAndTheNearestHitAndFollowTheFacing) {
    ForwardChecker* forward = nullptr;
    HorizontalChecker* below = nullptr;
    gv::GameObject* enemy = Assemble("Enemy", {0, 0}, [&](gv::GameObject& o) {
        // The three rays run at y 0.5, 0 and -0.5, so blocks 0.2 high can be hit by one ray
        // without touching its neighbours.
        forward = With(o.AddComponent<ForwardChecker>(), {{"offset", {0, 0}},
                                                          {"rayLength", 1},
                                                          {"verticalSeparation", 1},
                                                          {"collisionMask", {"Ground"}}});
        below = With(o.AddComponent<HorizontalChecker>(), {{"collisionMask", {"Ground"}}});  // defaults
    });
    int forwardEvents = 0;
    int belowEvents = 0;
    forward->Detected.Subscribe([&] { ++forwardEvents; });
    below->Detected.Subscribe([&] { ++belowEvents; });
    // Read before any frame has run: until the first check a checker reports hits on all its rays
    // at distance 0.
    EXPECT_TRUE(forward->All());  // all flags start set
    EXPECT_EQ(forward->distance, 0.0f);

    // Ahead: a wall at 0.4 for the top ray and one at 0.7 for the bottom ray; nothing at the centre.
    Ground({0.6f, 0.5f}, {0.4f, 0.2f});
    Ground({0.9f, -0.5f}, {0.4f, 0.2f});
    // Below (rays start at y -0.5, 1 long): the front foot finds ground at 0.4, the centre at 0.7.
    Ground({0.5f, -1.0f}, {0.2f, 0.2f});
    // The block's top is at -1.2, and -0.5 - (-1.2) gives 0.7. The front block's top at -0.9 gives
    // 0.4, the smaller value that distance must report.
    Ground({0.0f, -1.3f}, {0.2f, 0.2f});
    Frames(2);
    EXPECT_TRUE(forward->top);
    EXPECT_FALSE(forward->center);
    EXPECT_TRUE(forward->bottom);
    EXPECT_NEAR(forward->distance, 0.4f, 1e-3f);
    EXPECT_TRUE(below->right);
    EXPECT_TRUE(below->center);
    EXPECT_FALSE(below->left);
    EXPECT_NEAR(below->distance, 0.4f, 1e-3f);
    // Two steps give two events although two rays hit in each, so the event is counted per check
    // and not per ray.
    EXPECT_EQ(forwardEvents, 2);
    EXPECT_EQ(belowEvents, 2);

    // Turned round: nothing ahead any more, and the front foot is now over the gap.
    enemy->transform().SetLocalScale({-1, 1, 1});
    Frames(1);
    EXPECT_FALSE(forward->Any());
    // With no hit the distance is the largest float, so a comparison such as "closer than" fails
    // without a separate flag test.
    EXPECT_EQ(forward->distance, std::numeric_limits<float>::max());
    EXPECT_EQ(forwardEvents, 2);
    EXPECT_FALSE(below->right);
    EXPECT_TRUE(below->left);
    EXPECT_EQ(belowEvents, 3);
}

TEST_F(EnemySensingTest, WalkEasesToTheFacingSpeedAndCoastsAfterStop) {
    // Without gravity the body neither falls nor rubs on a floor, so its speed shows the
    // movement's work alone.
    physics.SetGravity({0, 0});
    BasicMovement* movement = nullptr;
    gv::GameObject* enemy = Assemble("Walker", {0, 0}, [&](gv::GameObject& o) {
        o.AddComponent<gv::Rigidbody2D>();
        o.AddComponent<gv::BoxCollider2D>();
        movement = With(o.AddComponent<BasicMovement>(), {{"speed", 3}});
    });
    auto* body = enemy->GetComponent<gv::Rigidbody2D>();
    Frames(5);
    EXPECT_EQ(body->velocity().x, 0.0f) << "not moving until asked";

    movement->Move();
    Frames(2);
    EXPECT_GT(body->velocity().x, 0.0f);
    EXPECT_LT(body->velocity().x, 3.0f) << "eased, not set";
    Frames(50);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-3f);

    // Facing speed is speed times scale x: 3 * -2 = -6.
    enemy->transform().SetLocalScale({-2, 1, 1});  // the scale's sign turns it, its size scales the speed
    Frames(50);
    EXPECT_NEAR(body->velocity().x, -6.0f, 1e-3f);

    movement->Stop();
    Frames(10);
    EXPECT_NEAR(body->velocity().x, -6.0f, 1e-3f) << "nothing here brakes the body";
}

TEST_F(EnemySensingTest, HoverPushGrowsAsTheGroundComesCloserAndStopsWhenDisabled) {
    physics.SetGravity({0, 0});
    constexpr float kRepulsion = 2.0f;
    struct Case {
        float groundBelowRays;  // from the rays' origins to the ground's top
        bool enabled;
        float expectedVelocityY;
    };
    // The push fades linearly along the ray, which is 2 long: ground at 1 leaves 1 - 1/2 = 0.5 of
    // the repulsion, so 2 * 0.5 = 1 before damping.
    const Case cases[] = {
        {1.0f, true, kRepulsion * 0.5f * (1.0f - GravityPillow::kVerticalDamping)},  // half the ray: half the push
        {3.0f, true, 0.0f},                                                           // no ground in reach
        {1.0f, false, 0.0f},                                                          // switched off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground at " << c.groundBelowRays << (c.enabled ? "" : " disabled"));
        GravityPillow* pillow = nullptr;
        gv::GameObject* drone = Assemble("Drone", {0, 0}, [&](gv::GameObject& o) {
            o.SetLayer(kEnemy);
            o.AddComponent<gv::Rigidbody2D>();
            o.AddComponent<gv::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            With(o.AddComponent<HorizontalChecker>(), {{"offset", {0, 0}}, {"rayLength", 2}, {"collisionMask", {"Ground"}}});
            pillow = With(o.AddComponent<GravityPillow>(), {{"repulsion", kRepulsion}});
        });
        pillow->SetEnabled(c.enabled);
        // The block is 1 high, so its centre goes half a unit lower to put its top at the wanted
        // distance: for 1 the centre is at -1.5 and the top at -1.
        gv::GameObject* ground = Ground({0, -c.groundBelowRays - 0.5f}, {4, 1});
        // Exactly one step, because the expected velocity is that of a single push from rest.
        Frames(1);
        EXPECT_NEAR(drone->GetComponent<gv::Rigidbody2D>()->velocity().y, c.expectedVelocityY, 1e-4f);
        world.DestroyImmediate(drone);
        world.DestroyImmediate(ground);
    }
}

TEST_F(EnemySensingTest, AutoDestroyWithNoDelayRemovesTheObjectAfterItsFirstFrame) {
    gv::GameObject* spark = Assemble("Spark", {0, 0}, [](gv::GameObject& o) { o.AddComponent<AutoDestroy>(); });
    // The raw pointer dangles once the object is removed, so the check goes through a Ref, which
    // then tests false.
    gv::Ref<gv::GameObject> ref(spark);
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
