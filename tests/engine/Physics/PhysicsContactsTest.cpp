/*
 * Runs small physics scenes for a fixed number of steps and checks which contact notices reach the
 * objects, how often and in what order. Each scene attaches a ContactLog, which turns notices into
 * strings such as "enter Zone", and compares the list with the expected one. Enter notices come
 * while the world steps, whereas a trigger exit caused by disabling or destroying one side arrives
 * inside that very call. A log therefore has to be attached before the step that starts the
 * contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Physics/Collision2D.h"
#include "engine/Physics/SolidGrid.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Physics/PhysicsTestWorld.h"

namespace gv {
namespace {

// Writes down every contact notice its object hears.
class ContactLog : public Component {
    GV_COMPONENT(ContactLog)
public:
    std::vector<std::string> events;
    std::vector<Collision2D> collisions;
    int stays = 0;
    std::function<void(Collider2D&)> onEnter;

    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("enter " + other.gameObject().name());
        // Runs after the entry is stored, because a hook that destroys the other object causes an
        // exit notice within this call. Storing first keeps the list in the order enter, exit.
        // Nothing here uses the other collider afterwards.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.gameObject().name()); }
    void OnCollisionEnter2D(const Collision2D& collision) override {
        events.push_back("collision " + collision.gameObject()->name());
        collisions.push_back(collision);
    }
};

class PhysicsContactsTest : public testing::PhysicsTestWorld {
protected:
    // A body falling from above through a trigger zone onto the floor.
    GameObject* Faller(Vec2 position) {
        GameObject* o = DynamicBox("Faller", position);
        log = o->AddComponent<ContactLog>();
        return o;
    }
    // Null until Faller runs; each call points it at the newest faller's log.
    ContactLog* log = nullptr;
};

TEST_F(PhysicsContactsTest, TriggerEnterAndExitComeOncePerContactWithStaysBetween) {
    GameObject* zone = StaticBox("Zone", {0, 0}, {4, 1}, 0, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Faller({0, 3});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, -5});
    // Without gravity the speed stays at 5, so the time spent in the zone follows from distance
    // alone.
    physics.SetGravity({0, 0});

    // The centres start 3 apart and the box edges meet at 1, so contact begins near step 20 and
    // ends near step 40, well before the run stops.
    Steps(60);  // 6 units down at 5 units/s: through the zone and out below
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Faller", "exit Faller"}));
    // Two units of overlap (1 + 1) at 0.1 per step: about 20 steps inside, the first one an enter.
    EXPECT_GT(log->stays, 15);
    EXPECT_LT(log->stays, 22);
}

TEST_F(PhysicsContactsTest, TriggerExitsWhenEitherSideIsDisabledOrDestroyed) {
    physics.SetGravity({0, 0});
    struct Case {
        const char* what;
        std::function<void(GameObject& zone, GameObject& visitor)> leave;
    };
    const Case cases[] = {
        {"zone collider disabled", [](GameObject& zone, GameObject&) { zone.GetComponent<Collider2D>()->SetEnabled(false); }},
        {"zone destroyed", [this](GameObject& zone, GameObject&) { world.Destroy(&zone); }},
        {"visitor deactivated", [](GameObject&, GameObject& visitor) { visitor.SetActive(false); }},
        {"visitor body switched off", [](GameObject&, GameObject& v) { v.GetComponent<Rigidbody2D>()->SetSimulated(false); }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* zone = StaticBox("Zone", {x, 0}, {2, 2}, 0, true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* visitor = DynamicBox("Visitor", {x, 0});
        Steps(2);
        ASSERT_EQ(zoneLog->events, std::vector<std::string>{"enter Visitor"});
        c.leave(*zone, *visitor);
        // No step runs between the change and this check, so the exit must be sent from within the
        // call. In the destroyed case the log is read after Destroy, which relies on the object
        // staying in memory until FlushDestroyed.
        EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Visitor", "exit Visitor"}));
        Steps(2);
        EXPECT_EQ(zoneLog->events.size(), 2u);
        world.FlushDestroyed();
        // Puts the next case 10 units along, clear of the objects that earlier cases leave in the
        // world.
        x += 10;
    }
}

TEST_F(PhysicsContactsTest, ATriggerAppearingOnABodyAsleepOnTheFloorStillMeetsIt) {
    const struct {
        const char* what;
        bool byActivating;
    } cases[] = {{"zone switched on", true}, {"zone made there", false}};
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StaticBox("Floor", {x, -0.5f}, {4, 1});
        GameObject* resting = DynamicBox("Resting", {x, 0.5f});
        GameObject* zone = nullptr;
        if (c.byActivating) {
            zone = StaticBox("Zone", {x, 0.5f}, {0.2f, 3}, 0, true);
            zone->SetActive(false);
        }
        Steps(120);  // settled and asleep after half a second at rest
        // A box still awake would find the zone by its ordinary movement, and the case would prove
        // nothing about sleeping bodies.
        ASSERT_FALSE(resting->GetComponent<Rigidbody2D>()->b2()->IsAwake());
        if (c.byActivating) {
            zone->SetActive(true);
        } else {
            zone = StaticBox("Zone", {x, 0.5f}, {0.2f, 3}, 0, true);
        }
        // Added after the zone appears, which is early enough because the enter comes with a later
        // step. The zone spans y -1 to 2 and so overlaps the floor too, yet two colliders without
        // bodies give no notice.
        auto* zoneLog = zone->AddComponent<ContactLog>();
        Steps(2);
        EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter Resting"});
        x += 10;
    }
}

TEST_F(PhysicsContactsTest, CollisionEnterTellsBothSidesOnceWithNormalAndImpactSpeed) {
    GameObject* floor = StaticBox("Floor", {0, -0.5f}, {20, 1});
    auto* floorLog = floor->AddComponent<ContactLog>();
    Faller({0, 2});

    Steps(100);  // lands (about 0.5 s) and rests
    ASSERT_EQ(log->events, std::vector<std::string>{"collision Floor"});
    ASSERT_EQ(floorLog->events, std::vector<std::string>{"collision Faller"});
    // relativeVelocity is the other side's velocity minus the receiver's: 0 - (-5.4) gives about
    // +5.4 for the faller, and the floor gets the same with the sign turned. The 1.5 in the
    // estimate is the gap between the box's bottom and the floor.
    const Collision2D& landing = log->collisions[0];
    EXPECT_EQ(landing.otherCollider, log->gameObject().GetComponent<Collider2D>());
    EXPECT_EQ(landing.rigidbody, nullptr);  // the floor has no body
    // A box face lying flat on another touches at both ends of the shared edge.
    ASSERT_EQ(landing.contactCount, 2);
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1e-4f);   // from the floor up toward the faller
    EXPECT_GT(landing.relativeVelocity.y, 4.0f);             // the floor comes at it from below at ~sqrt(2 g 1.5)
    EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.05f);
    const Collision2D& struck = floorLog->collisions[0];
    EXPECT_NEAR(struck.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_LT(struck.relativeVelocity.y, -4.0f);
    EXPECT_EQ(struck.rigidbody, log->gameObject().GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsContactsTest, NoticesReachTheBodysObjectForAColliderOnAChild) {
    GameObject* zone = StaticBox("Zone", {0, 0}, {2, 2}, 0, true);
    (void)zone;
    GameObject* player = world.CreateObject("Player");
    player->transform().SetPosition({0, 5, 0});
    player->AddComponent<Rigidbody2D>();
    auto* bodyLog = player->AddComponent<ContactLog>();
    GameObject* feet = world.CreateObject("Feet");
    feet->transform().SetParent(&player->transform(), false);
    feet->AddComponent<BoxCollider2D>();
    auto* feetLog = feet->AddComponent<ContactLog>();
    ASSERT_EQ(feet->GetComponent<Collider2D>()->attachedRigidbody(), player->GetComponent<Rigidbody2D>());

    // Only the parent is moved; the child's box comes along and must be found at its new place
    // within the single step below.
    player->transform().SetPosition({0, 0, 0});  // teleported into the zone
    Steps(1);
    EXPECT_EQ(bodyLog->events, std::vector<std::string>{"enter Zone"});
    EXPECT_EQ(feetLog->events, std::vector<std::string>{"enter Zone"});
}

TEST_F(PhysicsContactsTest, SlidingAcrossMergedGroundShapesIsOneContact) {
    // Two rectangles (a step in the ground's outline) under one collider: one collision notice.
    GameObject* ground = world.CreateObject("Ground");
    auto* tiles = ground->AddComponent<TilemapCollider2D>();
    SolidGrid grid(-10, -2, 20, 2);
    // With the origin at (-10, -2), row 1 is the layer from y = -1 to 0 that the box slides on,
    // solid from x = -10 to 10. Row 0 lies beneath it and is solid only up to x = 0.
    for (int x = 0; x < 20; ++x) grid.SetSolid(x, 1, true);
    for (int x = 0; x < 10; ++x) grid.SetSolid(x, 0, true);
    tiles->SetSolidGrid(grid);
    ASSERT_EQ(tiles->shapeCount(), 2u);
    tiles->SetFriction(0);
    GameObject* slider = Faller({-5, 0.5f});
    slider->GetComponent<Collider2D>()->SetFriction(0);
    slider->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});

    // 100 steps at 5 units/s cover about 10 units, from x = -5 to 5. Friction is zero on both
    // colliders so that the speed holds.
    Steps(100);
    EXPECT_GT(slider->transform().position().x, 4.0f);  // across the seam at x = 0
    EXPECT_EQ(log->events, std::vector<std::string>{"collision Ground"});
    // A ground rebuilt while the body stands on it is not a new contact either.
    tiles->SetSolidGrid(grid);
    Steps(2);
    EXPECT_EQ(log->events, std::vector<std::string>{"collision Ground"});
}

TEST_F(PhysicsContactsTest, ListenersMayDestroyWhatTheyTouch) {
    // A coin picked up on touch: destroyed from inside its enter notice, told its exit at once.
    GameObject* coin = StaticBox("Coin", {0, 0}, {1, 1}, 0, true);
    auto* coinLog = coin->AddComponent<ContactLog>();
    Faller({0, 0.2f});
    log->onEnter = [this](Collider2D& other) { world.Destroy(&other.gameObject()); };
    Steps(1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Coin", "exit Coin"}));
    EXPECT_EQ(coinLog->events, std::vector<std::string>{"enter Faller"});  // its own object is gone
    // The steps after this show that a contact already ended sends no second exit once the coin is
    // really removed.
    world.FlushDestroyed();
    Steps(3);
    EXPECT_EQ(log->events.size(), 2u);
}

}  // namespace
}  // namespace gv
