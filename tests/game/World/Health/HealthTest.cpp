/*
 * Exercises hit points, damage on contact and launch impulses in small worlds built by hand,
 * without assets or templates. The health tests call ApplyDamage directly and count the notices
 * that come back, while the dealer tests let boxes fall so that physics produces the contacts.
 * Objects are configured before their first frame, because that frame fills the points and
 * launches the impulse. Time is reset before each test, since it is shared between worlds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Support/BusRecorder.h"
#include "game/World/Health/DamageDealer.h"
#include "game/World/Health/Health.h"
#include "game/World/Health/Impulse.h"
#include "game/World/Health/PlayerHealth.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

class HealthTest : public ::testing::Test {
protected:
    void SetUp() override { gv::Time::Reset(); }

    // Returns a target that is ready to be hit: the maximum is set first, and the frame then fills
    // the points up to it. The listener adds to the fixture's one death counter, whichever target
    // dies.
    Health* Target(int maxValue, bool destroyOnDie = false) {
        gv::GameObject* object = world.CreateObject("Target");
        auto* health = object->AddComponent<Health>();
        health->SetMaxValue(maxValue);
        health->SetDestroyOnDie(destroyOnDie);
        world.Frame(kFrameSeconds);  // first frame: full points
        health->Died.Subscribe([this] { ++deaths; });
        return health;
    }

    gv::World world;
    int deaths = 0;
};

TEST_F(HealthTest, PointsAtOrBelowZeroKillAndFurtherHitsKillAgain) {
    struct Case {
        int maxValue;
        std::vector<int> hits;
        int value;
        int deaths;
    };
    const Case cases[] = {
        {3, {2}, 1, 0},         // one point left: alive
        {3, {3}, 0, 1},         // exactly zero kills
        {3, {5}, -2, 1},        // no clamping
        {3, {-2, 4}, 1, 0},     // a negative hit heals
        {1, {1, 1, 1}, -2, 3},  // no dead state: every further hit runs the death again
    };
    for (const Case& c : cases) {
        // The counter is shared by all targets of the fixture, so each case starts it from zero.
        deaths = 0;
        Health* health = Target(c.maxValue);
        int damageNotices = 0;
        // The listener refers to a variable of this loop pass, while the target stays in the world
        // after it. A target from an earlier case must therefore not be hit again.
        health->DamageApplied.Subscribe([&] { ++damageNotices; });
        // Hits are plain subtraction. For the healing case, 3 minus -2 gives 5, above the maximum,
        // and 5 minus 4 leaves 1, so zero is never reached and no death is counted.
        for (int hit : c.hits) health->ApplyDamage(hit, DamageType::Kinetic);
        EXPECT_EQ(health->Value(), c.value) << "max " << c.maxValue;
        EXPECT_EQ(deaths, c.deaths) << "max " << c.maxValue;
        // Each hit gives one notice, including the negative one that heals and those after death.
        EXPECT_EQ(damageNotices, static_cast<int>(c.hits.size()));
    }
}

TEST_F(HealthTest, TwoHitsInOneFrameBothRunTheDeathBeforeRemoval) {
    Health* health = Target(1, true);
    gv::Ref<gv::GameObject> object = &health->gameObject();
    // No frame runs between the two hits, so the object marked for removal by the first is still
    // there to take the second.
    health->ApplyDamage(1, DamageType::Energy);
    health->ApplyDamage(1, DamageType::Explosive);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(object);  // removed only at the end of the frame
    world.Frame(kFrameSeconds);
    EXPECT_FALSE(object);
}

TEST_F(HealthTest, HitBeforeTheFirstFrameIsNotHealedAway) {
    auto* health = world.CreateObject("Fresh")->AddComponent<Health>();
    health->SetMaxValue(3);
    world.Frame(kFrameSeconds);
    EXPECT_EQ(health->Value(), 3);

    // Built as a template is: fields read, then woken, then hit before its first frame.
    world.BeginConstruction();
    auto* early = world.CreateObject("Early")->AddComponent<Health>();
    early->SetMaxValue(3);
    world.EndConstruction();
    // The hit lands before the first frame, so 3 minus 1 must still read 2 afterwards; a first
    // frame that simply filled the points would bring it back to 3.
    early->ApplyDamage(1, DamageType::Kinetic);
    world.Frame(kFrameSeconds);
    EXPECT_EQ(early->Value(), 2);
}

TEST_F(HealthTest, PlayerDeathTellsTheBusBeforeItsOwnListeners) {
    auto* recorder = world.CreateObject("Recorder")->AddComponent<BusRecorder>();
    auto* player = world.CreateObject("Player")->AddComponent<PlayerHealth>();
    player->SetMaxValue(1);
    world.Frame(kFrameSeconds);
    // The recorder's own list is used for both sources, so the order of the entries shows which
    // call came first.
    std::vector<std::string>& order = recorder->events;
    player->Died.Subscribe([&] { order.push_back("Died"); });
    player->ApplyDamage(1, DamageType::Kinetic);
    EXPECT_EQ(order, (std::vector<std::string>{"OnPlayerDied", "Died"}));
}

class DamageDealerTest : public ::testing::Test {
protected:
    void SetUp() override { gv::Time::Reset(); }

    // A dynamic box dropped from above onto the dealer.
    gv::GameObject* Faller(const char* name, float x, int maxValue) {
        gv::GameObject* object = world.CreateObject(name);
        object->transform().SetPosition({x, 2.0f, 0.0f});
        object->AddComponent<gv::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        object->AddComponent<gv::Body>()->SetFreezeRotation(true);
        // A maximum of 0 means no Health component at all, which makes a plain crate that a dealer
        // can touch but not hurt.
        if (maxValue > 0) object->AddComponent<Health>()->SetMaxValue(maxValue);
        return object;
    }
    // Both contact switches are left alone here, so each test turns on the one it needs. Notices
    // from all dealers go into one counter.
    DamageDealer* Dealer(float x, bool trigger) {
        gv::GameObject* object = world.CreateObject("Dealer");
        object->transform().SetPosition({x, 0.0f, 0.0f});
        auto* box = object->AddComponent<gv::BoxCollider2D>();
        box->SetSize({1.0f, 1.0f});
        box->SetTrigger(trigger);
        auto* dealer = object->AddComponent<DamageDealer>();
        dealer->damage = 2;
        dealer->DamageApplied.Subscribe([this] { ++dealerNotices; });
        return dealer;
    }
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrameSeconds) world.Frame(kFrameSeconds);
    }

    gv::World world;
    gv::PhysicsWorld physics{world};
    int dealerNotices = 0;
};

TEST_F(DamageDealerTest, TriggerHitsOncePerEntryAndIgnoresBodiesWithoutHealth) {
    Dealer(0.0f, true)->onTriggerEnter2D = true;
    Dealer(5.0f, true)->onTriggerEnter2D = true;
    gv::GameObject* victim = Faller("Victim", 0.0f, 10);
    Faller("Crate", 5.0f, 0);
    gv::GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0.0f, -1.0f, 0.0f});
    // The floor's top is at -0.5, so the box with a half height of 0.4 rests at -0.1, inside the
    // zone from -0.5 to 0.5. It enters once and stays: 10 minus 2 is 8. The crate at x = 5 is
    // beyond the floor and falls on through its zone.
    floor->AddComponent<gv::BoxCollider2D>()->SetSize({3.0f, 1.0f});
    // The victim falls into the trigger zone and comes to rest inside it; the crate has no Health.
    RunSeconds(1.5f);
    EXPECT_NEAR(victim->transform().position().y, -0.1f, 0.05f);
    EXPECT_EQ(victim->GetComponent<Health>()->Value(), 8);
    EXPECT_EQ(dealerNotices, 1);
}

TEST_F(DamageDealerTest, CollisionHitsOnlyWhenSwitchedOnAndWeaponsCanAlwaysCall) {
    DamageDealer* solid = Dealer(0.0f, false);
    DamageDealer* quiet = Dealer(5.0f, false);
    solid->onCollisionEnter2D = true;
    gv::GameObject* landed = Faller("Landed", 0.0f, 10);
    gv::GameObject* resting = Faller("Resting", 5.0f, 10);
    RunSeconds(1.0f);  // both land and rest on their dealers
    EXPECT_EQ(landed->GetComponent<Health>()->Value(), 8);
    EXPECT_EQ(resting->GetComponent<Health>()->Value(), 10);

    // A direct call needs no contact switch and takes the usual 2 points, 10 to 8. The null body
    // adds no notice, so the total is 2: one from the landing and one from this call.
    quiet->ApplyDamage(resting->GetComponent<gv::Body>());
    quiet->ApplyDamage(nullptr);
    EXPECT_EQ(resting->GetComponent<Health>()->Value(), 8);
    EXPECT_EQ(dealerNotices, 2);
}

TEST(ImpulseTest, FixedRangesLaunchStraightUp) {
    gv::Time::Reset();
    gv::World world;
    gv::PhysicsWorld physics{world};
    gv::Random::SeedRandom(7);
    gv::GameObject* piece = world.CreateObject("Piece");
    piece->AddComponent<gv::BoxCollider2D>();
    auto* body = piece->AddComponent<gv::Body>();
    body->SetGravityScale(0.0f);
    auto* impulse = piece->AddComponent<Impulse>();
    // Both ends of each range are equal, so the random draw has only one possible result: 90
    // degrees at 5, which is a velocity of (0, 5). Gravity is off so that the first frame takes
    // nothing from it.
    impulse->angle = {90.0f, 90.0f};
    impulse->force = {5.0f, 5.0f};
    world.Frame(kFrameSeconds);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-5f);
}

}  // namespace
