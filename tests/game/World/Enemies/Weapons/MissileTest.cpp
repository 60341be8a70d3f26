/*
 * Checks how a homing missile steers, when its own timer sets it off and when its detector may do
 * so. The fixture writes a missile template and offers Launch and Target to place the two sides.
 * Steering is read from the body's velocities after one physics step, and blasts from the missile
 * object vanishing and the target losing health. A missile is gone after its blast, so the tests
 * watch it through a Ref and leave the raw pointer alone from then on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WeaponTestWorld.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/TempAssets.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/World/Enemies/Weapons/HomingMissile.h"
#include "game/World/Health/Health.h"

namespace {

using gv::Vec2;
using gv::Vec3;

// Bit 3 is the 8 in the template's targetMask and explosionMask; change them together.
constexpr int kPlayerLayer = 3;

class MissileTest : public weapons_test::WeaponTestWorld {
protected:
    MissileTest() {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        // Its detector sees layer 3 (mask 8) within 1 unit, every physics step.
        assets.Write("templates/Missile.json", R"({"name": "Missile", "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "angularDamping": 0}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.1, "isTrigger": true}},
            {"type": "CircleDetector", "fields": {"radius": 1, "targetMask": 8, "tickRate": 1}},
            {"type": "DamageDealer", "fields": {"damage": 5}},
            {"type": "HomingMissile", "fields": {"speed": 4, "rotatingSpeed": 200, "autoExplosionTime": 5,
                "explodeRadius": 2, "explosionMask": 8, "combatDelay": 0.25}}]})");
        gv::Resources::ClearCache();
        physics.SetGravity({0, 0});
    }
    ~MissileTest() override { gv::Resources::ClearCache(); }

    HomingMissile* Launch(Vec2 at, float headingDegrees) {
        return gv::Instantiate(gv::Resources::LoadTemplate("Missile"), nullptr, Vec3(at), headingDegrees)->GetComponent<HomingMissile>();
    }
    // The body is kinematic, so nothing pushes the target about and it stays where a test puts it.
    // One blast takes its health from 20 to 15.
    gv::GameObject* Target(Vec2 at) {
        gv::GameObject* o = world.CreateObject("Target");
        o->SetLayer(kPlayerLayer);
        o->transform().SetPosition(Vec3(at));
        o->AddComponent<gv::CircleCollider2D>()->SetRadius(0.3f);
        o->AddComponent<gv::Body>()->SetBodyType(gv::BodyType::Kinematic);
        o->AddComponent<Health>()->SetMaxValue(20);
        return o;
    }
    static gv::Body& BodyOf(HomingMissile* m) { return *m->gameObject().GetComponent<gv::Body>(); }

    TempAssets assets;
};

TEST_F(MissileTest, TurnsAtFullRateAtRightAnglesNotAtAllWhenPointingAwayAndFliesAlongItsHeading) {
    struct Case {
        const char* what;
        float headingDegrees;     // 0: up
        float angularVelocity;    // degrees per second, counter-clockwise
    };
    // The turning rate is 200 times the sine of the angle between heading and target. At 45
    // degrees the missile points up and left, 135 degrees from a target on the +x side, which
    // gives -200 * 0.707 = -141.4. Pointing straight away the sine is 0, hence no turn at all.
    const Case cases[] = {
        {"target on its right", 0.0f, -200.0f},
        {"target on its left", 180.0f, 200.0f},
        {"pointing straight away", 90.0f, 0.0f},
        {"half way round", 45.0f, -200.0f * std::sin(3.14159265f * 0.75f)},
    };
    // Far outside the detector's radius of 1, and so distant that the missile's first small moves
    // hardly change the angle.
    gv::GameObject* target = Target({20, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomingMissile* missile = Launch({0, 0}, c.headingDegrees);
        missile->SetTarget(target);
        Frames(2);  // its first frame, then a physics step
        EXPECT_NEAR(BodyOf(missile).angularVelocity(), c.angularVelocity, 0.5f);
        EXPECT_NEAR(BodyOf(missile).velocity().Length(), 4.0f, 1e-3f) << "at its speed along its heading";
        world.DestroyImmediate(&missile->gameObject());
    }
}

TEST_F(MissileTest, WithoutATargetItNeitherSteersNorFliesAndGoesOffAtItsTime) {
    // With its radius of 0.3 the bystander's near edge is 1.2 from the missile: beyond the
    // detector's 1, within the blast's 2.
    gv::GameObject* bystander = Target({1.5f, 0});
    // Out of the detector's reach, inside the blast's.
    HomingMissile* missile = Launch({0, 0}, 30.0f);
    gv::Ref<gv::GameObject> missileObject = &missile->gameObject();
    Run(4.9);
    ASSERT_TRUE(missileObject);
    EXPECT_EQ(BodyOf(missile).velocity(), Vec2(0, 0));
    EXPECT_EQ(BodyOf(missile).angularVelocity(), 0.0f);
    Run(0.2);
    EXPECT_FALSE(missileObject) << "gone off after five seconds";
    EXPECT_EQ(bystander->GetComponent<Health>()->Value(), 15);
}

TEST_F(MissileTest, ATargetInReachBeforeTheFuseIsArmedDoesNotSetItOffUntilSeenAgain) {
    gv::GameObject* target = Target({0.5f, 0});
    HomingMissile* missile = Launch({0, 0}, 0.0f);
    gv::Ref<gv::GameObject> missileObject = &missile->gameObject();
    // The fuse is armed at 0.25 s, so the target has been in view both before and well after that.
    // Staying in view is not enough; a new sighting is needed.
    Run(0.5);
    EXPECT_TRUE(missile->isCombat());
    ASSERT_TRUE(missileObject) << "seen while unarmed: no blast";
    // Lost, then seen again with the fuse armed.
    target->transform().SetPosition({10, 0, 0});
    // Ten frames are five physics steps, and the detector looks at each step, so it has time to
    // notice the loss.
    Run(0.1);
    // Placed relative to the missile, so the distance is 0.5 wherever the missile is by now.
    target->transform().SetPosition(missile->transform().position() + Vec3(0.5f, 0, 0));
    Run(0.1);
    EXPECT_FALSE(missileObject);
    EXPECT_EQ(target->GetComponent<Health>()->Value(), 15);
}

}  // namespace
