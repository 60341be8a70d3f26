/*
 * Sets off a bomb built from a JSON template in a small physics world and checks whom the blast
 * hurts, whom it pushes and when it comes. The fixture writes the template and places victims and
 * walls on the layers its masks name. A test then fires the weapon, runs the frame loop past the
 * delay and reads health, velocity or the event counts. The frames must run between Fire and the
 * checks, because the blast waits for its delay.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WeaponTestWorld.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/TempAssets.h"
#include "engine/Math/Random.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/GameComponents.h"
#include "game/World/Enemies/Weapons/ExplosionWeapon.h"
#include "game/World/Health/Health.h"

namespace {

using gv::Vec2;
using gv::Vec3;
using weapons_test::EventCounts;
using weapons_test::kFrameSeconds;

constexpr int kVictimLayer = 4;
constexpr int kWallLayer = 1;

class ExplosionTest : public weapons_test::WeaponTestWorld {
protected:
    ExplosionTest() {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        // The fuse delays are random; a fixed seed gives the same draws on each run, so the check
        // that neighbouring delays differ cannot fail by chance.
        gv::Random::SeedRandom(7);
        // Damage 10 within 3 units to layer 4 (mask 16), walls of layer 1 (mask 2) shield; push 5 within 5.
        assets.Write("templates/Bomb.json", R"({"name": "Bomb", "components": [
            {"type": "DamageDealer", "fields": {"damage": 10, "damageType": "Explosive"}},
            {"type": "ExplosionWeapon", "fields": {"activationDelay": 2, "explodeRadius": 3,
                "explosionMask": 16, "obstacleMask": 2, "repulsionRadius": 5, "repulsionForce": 5,
                "repulsionMask": 16}}]})");
        // Makes the next Instantiate read the Bomb file just written and not a template cached by
        // an earlier test; the destructor clears it again for the tests that follow.
        gv::Resources::ClearCache();
        physics.SetGravity({0, 0});
    }
    ~ExplosionTest() override { gv::Resources::ClearCache(); }

    // All the colliders sit on the same spot, so a victim with two of them is fully in reach
    // twice: 100 - 2 * 10 = 80.
    Health* Victim(Vec2 position, int colliders = 1) {
        gv::GameObject* o = world.CreateObject("Victim");
        o->SetLayer(kVictimLayer);
        o->transform().SetPosition(Vec3(position));
        auto* body = o->AddComponent<gv::Body>();
        body->SetFreezeRotation(true);
        for (int i = 0; i < colliders; ++i) o->AddComponent<gv::CircleCollider2D>()->SetRadius(0.3f);
        auto* health = o->AddComponent<Health>();
        health->SetMaxValue(100);
        return health;
    }
    void Wall(Vec2 position, Vec2 size) {
        gv::GameObject* o = world.CreateObject("Wall");
        o->SetLayer(kWallLayer);
        o->transform().SetPosition(Vec3(position));
        o->AddComponent<gv::BoxCollider2D>()->SetSize(size);
    }

    TempAssets assets;
};

TEST_F(ExplosionTest, ItHurtsWhatItSeesPushesWhatIsNearCoverOrNotAndCountsEveryCollider) {
    Health* open = Victim({2, 0});
    Health* covered = Victim({0, 2});
    // The wall spans x from -1.5 to 1.5 at y from 0.9 to 1.1. It cuts the line from the bomb to
    // the victim at (0, 2) and leaves the victims along y = 0 in plain view.
    Wall({0, 1}, {3, 0.2f});
    Health* twoColliders = Victim({-2, 0}, 2);
    Health* outOfReach = Victim({4, 0});  // pushed, not hurt
    gv::Instantiate("Bomb", nullptr, Vec3(0, 0, 0))->GetComponent<WeaponBase>()->Fire();
    // Longer than the latest possible blast, 2.1 s after Fire.
    Run(2.2);

    EXPECT_EQ(open->Value(), 90);
    EXPECT_EQ(covered->Value(), 100) << "the wall shields it";
    EXPECT_EQ(twoColliders->Value(), 80) << "each collider in reach is a hit";
    EXPECT_EQ(outOfReach->Value(), 100);
    auto velocityOf = [](Health* h) { return h->gameObject().GetComponent<gv::Body>()->velocity(); };
    EXPECT_GT(velocityOf(open).x, 0.5f);
    EXPECT_GT(velocityOf(covered).y, 0.5f) << "the push needs no line of sight";
    EXPECT_LT(velocityOf(twoColliders).x, -0.5f);
    EXPECT_GT(velocityOf(outOfReach).x, 0.1f);
}

TEST_F(ExplosionTest, GoesOffWithinATenthOfASecondOfItsDelayDrawnAnewAfterEveryShot) {
    auto* bomb = gv::Instantiate("Bomb")->GetComponent<ExplosionWeapon>();
    EventCounts counts;
    counts.Listen(*bomb);
    // The delay for a shot is already drawn before Fire, so each entry is read ahead of the shot
    // it belongs to.
    std::vector<float> delays{bomb->activationDelay};
    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        const double firedAt = Now();
        bomb->Fire();
        Run(2.2);
        ASSERT_EQ(counts.activated, shot);
        EXPECT_GE(counts.activatedAt - firedAt, 1.9 - kFrameSeconds);
        EXPECT_LE(counts.activatedAt - firedAt, 2.1 + kFrameSeconds);
        EXPECT_NEAR(counts.activatedAt - firedAt, delays.back(), 1.5 * kFrameSeconds);
        Run(1.0);  // the reload
        delays.push_back(bomb->activationDelay);
        EXPECT_NE(delays[delays.size() - 2], delays.back());
        // The base value stays at 2 while activationDelay changes, so the spread remains 1.9 to
        // 2.1 s however many shots are fired.
        EXPECT_EQ(bomb->startActivationDelay(), 2.0f);
    }
}

}  // namespace
