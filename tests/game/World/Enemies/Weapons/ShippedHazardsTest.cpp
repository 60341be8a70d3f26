/*
 * Plays the shipped bomb, barrel, laser pair and mine over a plain floor and checks whom they hurt
 * and when they vanish. The values come from the game's own assets, so most checks use fields read
 * from the object or simple bounds instead of fixed damage numbers. Victims are placed by layer
 * name, the hazard is triggered the way play would do it, and Lost tells the damage taken. Hazards
 * destroy themselves, so each test keeps a Ref to see that happen and reads what it needs from the
 * components beforehand.
 */
#include <gtest/gtest.h>

#include "WeaponTestWorld.h"
#include "engine/Core/Instantiate.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"
#include "game/World/Health/Health.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Items/BombItem.h"
#include "game/World/Items/MineItem.h"

namespace {

using gv::Vec2;
using gv::Vec3;
using weapons_test::EventCounts;
using weapons_test::kFrameSeconds;

// Bombs, barrels and laser pairs as the levels ship them.
class ShippedHazardsTest : public weapons_test::ShippedContentWorld {
protected:
    // The floor's top is at y = 0 (centre -0.5, height 1), so the heights used in the tests are
    // heights above the ground.
    ShippedHazardsTest() {
        gv::GameObject* floor = world.CreateObject("Floor");
        floor->SetLayer(Layer("Ground"));
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<gv::BoxCollider2D>()->SetSize({40, 1});
    }

    // Something with plenty of health on `layer`, floating where it is put.
    Health* Victim(const char* layer, Vec2 position) {
        gv::GameObject* o = world.CreateObject(layer);
        // The name must exist in the shipped layer table, since Layer dereferences the lookup's
        // result.
        o->SetLayer(Layer(layer));
        o->transform().SetPosition(Vec3(position));
        o->AddComponent<gv::CircleCollider2D>()->SetRadius(0.3f);
        auto* body = o->AddComponent<gv::Body>();
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        auto* health = o->AddComponent<Health>();
        // Lost counts from this same 10000; change both together. The large pool keeps the whole
        // damage readable, as health that ran out would hide the rest.
        health->SetMaxValue(10000);
        return health;
    }
    static int Lost(const Health* h) { return 10000 - h->Value(); }
};

TEST_F(ShippedHazardsTest, ABombThrownAwayFromTargetsGoesOffItsFuseTimeAfterTheThrow) {
    gv::GameObject* bomb = gv::Instantiate("Items/Bomb", nullptr, Vec3(0, 0.3f, 0));
    auto* item = bomb->GetComponent<BombItem>();
    const float fuseSeconds = item->activationDelay;  // the bomb is gone after its blast
    EventCounts counts;
    counts.Listen(*bomb->GetComponent<WeaponBase>());
    gv::Ref<gv::GameObject> alive = bomb;
    Health* farEnemy = Victim("Enemy", {-12, 0.5f});
    Frames(1);
    const double thrownAt = Now();
    ASSERT_TRUE(item->Use());
    // The 0.3 s leaves room for the random tenth of a second on the fuse and for the frames around
    // it.
    Run(fuseSeconds + 0.3);
    ASSERT_EQ(counts.activated, 1);
    EXPECT_NEAR(counts.activatedAt - thrownAt, fuseSeconds, 0.1 + 2 * kFrameSeconds);
    EXPECT_FALSE(alive) << "used up by its blast";
    EXPECT_EQ(Lost(farEnemy), 0);
}

TEST_F(ShippedHazardsTest, AShotBarrelExplodesHurtsItsNeighboursAndSetsOffTheNextBarrel) {
    // Each barrel is watched on its own, because the second must go off through the first one's
    // blast: the bullet comes from the right and meets the barrel at x = 0 first.
    gv::Ref<gv::GameObject> barrel = gv::Instantiate("Traps/Barrel", nullptr, Vec3(0, 0.5f, 0));
    gv::Ref<gv::GameObject> nextBarrel = gv::Instantiate("Traps/Barrel", nullptr, Vec3(-2, 0.5f, 0));
    Health* enemy = Victim("Enemy", {1.2f, 0.5f});
    Health* player = Victim("Player", {0, 2});
    Health* farPlayer = Victim("Player", {9, 0.5f});
    Frames(2);
    // A bullet from the right passes the enemy (bullets do not touch enemies) and meets the barrel.
    gv::GameObject* bullet = gv::Instantiate("Projectiles/Bullet", nullptr, Vec3(3, 0.5f, 0));
    // From x = 3 at 12 units a second the bullet needs about a quarter of a second, which leaves
    // most of the one-second run for the second barrel.
    bullet->GetComponent<gv::Body>()->SetVelocity({-12, 0});
    EventCounts counts;
    // Only the first barrel is counted, so the expected 1 does not include the second blast.
    counts.Listen(*barrel->GetComponent<WeaponBase>());
    Run(1.0);
    EXPECT_EQ(counts.activated, 1);
    EXPECT_FALSE(barrel);
    EXPECT_FALSE(nextBarrel) << "caught in the first blast, it went off too";
    EXPECT_GT(Lost(enemy), 0);
    EXPECT_GT(Lost(player), 0);
    EXPECT_EQ(Lost(farPlayer), 0);
}

TEST_F(ShippedHazardsTest, ALaserPairHurtsWhatCrossesItsBeamWhileItLastsAndNothingBefore) {
    gv::GameObject* pair = gv::Instantiate("Traps/LaserPairBeam", nullptr, Vec3(0, 4, 0));
    gv::Ref<gv::GameObject> pairObject = pair;
    auto* weapon = pair->GetComponent<LaserPairWeapon>();
    // The beam is a separate object that goes before the pair does, so it gets its own Ref, taken
    // while the weapon can still be asked for it.
    gv::Ref<gv::GameObject> beam = &weapon->laserBody()->gameObject();
    EventCounts counts;
    counts.Listen(*weapon);
    Frames(1);
    weapon->Fire();

    // Runs across x = 0 at the height of the beam's middle, from the left, in 0.5 s.
    auto crossing = [&](Health* runner) {
        // 8 units a second for 0.5 s carries the runner from x = -2 to x = 2, right through the
        // beam's line; it is then stopped clear of it.
        runner->gameObject().GetComponent<gv::Body>()->SetVelocity({8, 0});
        Run(0.5);
        runner->gameObject().GetComponent<gv::Body>()->SetVelocity({0, 0});
    };
    Health* early = Victim("Player", {-2, 2.5f});
    crossing(early);
    EXPECT_EQ(counts.activated, 0) << "the emitters warn before the beam joins them";
    EXPECT_EQ(Lost(early), 0);

    // Fire was 1 s ago when this ends. The beam must come in the second half of that second, after
    // the early runner has passed.
    Run(0.5);
    ASSERT_EQ(counts.activated, 1);
    ASSERT_TRUE(beam);
    // The far emitter rests on the floor (its centre a quarter cell above it), the beam between the two.
    EXPECT_NEAR(beam->transform().position().x, 0.0f, 1e-4f);
    // The emitters are at 4 and 0.25, so the beam's centre is at 2.125. The runners at 2.5 cross
    // close to it.
    EXPECT_NEAR(beam->transform().position().y, (4.0f + 0.25f) * 0.5f, 1e-3f) << "between the two emitters";
    Health* crosser = Victim("Player", {-2, 2.5f});
    crossing(crosser);
    // An exact amount, so a change in the beam's damage or a further hit during the crossing shows
    // here.
    EXPECT_EQ(Lost(crosser), 1000);

    Run(0.8);
    EXPECT_FALSE(beam) << "gone after its connection time";
    Run(1.0);
    EXPECT_FALSE(pairObject) << "and the pair a second later";
}

TEST_F(ShippedHazardsTest, AMineTakenAndSetDownReactsOnlyToItsOwnTargetLayers) {
    gv::GameObject* mine = gv::Instantiate("Traps/Mine", nullptr, Vec3(0, 0.5f, 0));
    gv::Ref<gv::GameObject> alive = mine;
    gv::GameObject* hand = world.CreateObject("Hand");
    Frames(1);
    auto* item = mine->GetComponent<MineItem>();
    // Put follows Take as it does in play; afterwards the detector's mask holds the enemy layer
    // alone.
    item->Take(hand->transform());
    item->Put();
    EXPECT_EQ(mine->GetComponent<DetectorBase>()->targetMask, gv::LayerSet::Of({Layer("Enemy")}));

    Health* player = Victim("Player", {0.4f, 0.5f});
    Run(1.0);
    EXPECT_TRUE(alive) << "the player who set it down walks past it";
    Health* enemy = Victim("Enemy", {0.5f, 0.6f});
    Run(1.0);
    EXPECT_FALSE(alive);
    EXPECT_GT(Lost(enemy), 0);
    // The detector's mask decides only who triggers the mine. The blast has its own reach and also
    // hurts the player standing beside it.
    EXPECT_GT(Lost(player), 0) << "a blast spares no one";
}

}  // namespace
