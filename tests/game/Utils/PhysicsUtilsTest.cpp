/*
 * Checks the helpers for velocity components, explosion pushes and cone sight in a bare world with
 * physics. No scene is loaded and no frame is stepped: bodies are placed, a helper is called, and
 * the velocity or answer is read straight afterwards. The expected numbers can therefore be worked
 * out by hand from positions, force and radius.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Utils/Physics2DUtils.h"
#include "game/Utils/Ray2DUtils.h"
#include "game/Utils/Rigidbody2DExtensions.h"

namespace {

using gv::Vec2;
using gv::Vec3;

class PhysicsUtilsTest : public ::testing::Test {
protected:
    gv::World world;
    // Built from the world, so it has to be declared after it; members are destroyed in reverse
    // order, so the physics also goes first.
    gv::PhysicsWorld physics{world};

    // Makes a small round body at rest. Its mass of 1 makes an impulse and the resulting change of
    // speed the same number.
    gv::Rigidbody2D* Crate(Vec3 position, int layer = 0) {
        gv::GameObject* o = world.CreateObject("Crate");
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<gv::CircleCollider2D>()->SetRadius(0.25f);
        auto* body = o->AddComponent<gv::Rigidbody2D>();
        body->SetMass(1.0f);
        return body;
    }
};

// Each setter must leave the other component alone, which is why the whole vector is compared
// after each call.
TEST_F(PhysicsUtilsTest, VelocityComponentsAreSetAndReadOneAtATime) {
    gv::Rigidbody2D* body = Crate({0, 0, 0});
    body->SetVelocity({3, -4});
    Rigidbody2DExtensions::SetVelocityX(*body, 7);
    EXPECT_EQ(body->velocity(), Vec2(7, -4));
    Rigidbody2DExtensions::SetVelocityY(*body, 1);
    EXPECT_EQ(body->velocity(), Vec2(7, 1));
    EXPECT_EQ(Rigidbody2DExtensions::GetVelocityX(*body), 7.0f);
    EXPECT_EQ(Rigidbody2DExtensions::GetVelocityY(*body), 1.0f);
}

TEST_F(PhysicsUtilsTest, ExplosionPushFadesFromFullNearTheCentreToNoneAtTheRim) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec2 velocity;  // after the impulse: force 10, radius 4, mass 1
    };
    // The push is force x (1 - distance / radius) along the direction outward. Midway that is 10 x
    // (1 - 2 / 4) = 5; at distance 1 it is 10 x 0.75 = 7.5, split evenly between x and y on the
    // diagonal.
    const Case cases[] = {
        {"on the centre: no direction", {0, 0, 0}, {0, 0}},
        {"midway", {2, 0, 0}, {5, 0}},
        {"a quarter out, diagonally", {-0.70710678f, 0.70710678f, 0}, {-0.75f * 10 * 0.70710678f, 0.75f * 10 * 0.70710678f}},
        {"on the rim", {0, -4, 0}, {0, 0}},
        // Its object lies beyond the rim; only its shape reaches in: not pulled toward the centre.
        {"beyond the rim", {4.2f, 0, 0}, {0, 0}},
        // Depth counts in the distance and the direction (its x and y part is pushed): 5 x 0.5.
        {"midway in depth", {0, 1, 1.7320508f}, {0, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gv::Rigidbody2D* body = Crate(c.position);
        Physics2DUtils::ExplosionForce({0, 0, 0}, 10.0f, 4.0f, gv::LayerSet::All());
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-3f);
        // Removed at once, so the next case's explosion meets only its own crate.
        world.DestroyImmediate(&body->gameObject());
    }
}

TEST_F(PhysicsUtilsTest, ExplosionSkipsCollidersWithoutABodyAndLayersOutsideTheMask) {
    gv::GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({1, 0, 0});
    wall->AddComponent<gv::BoxCollider2D>();
    gv::Rigidbody2D* outside = Crate({-1, 0, 0}, 5);
    gv::Rigidbody2D* pushed = Crate({0, 1, 0}, 6);
    // The mask leaves out layer 5, so the first crate stays still although it is as near to the
    // centre as the pushed one.
    Physics2DUtils::ExplosionForce({0, 0, 0}, 10.0f, 2.0f, gv::LayerSet::Of({0, 6}));
    EXPECT_EQ(outside->velocity(), Vec2(0, 0));
    // Distance 1 of radius 2 leaves half the force: 10 x 0.5 = 5.
    EXPECT_NEAR(pushed->velocity().y, 5.0f, 1e-3f);
    // No radius, no explosion (and no division by zero).
    Physics2DUtils::ExplosionForce({0, 0.5f, 0}, 10.0f, 0.0f, gv::LayerSet::All());
    // Still 5 from the first explosion, so the second added nothing.
    EXPECT_NEAR(pushed->velocity().y, 5.0f, 1e-3f);
}

TEST_F(PhysicsUtilsTest, ConeRaycastSeesOnlyWhatIsInsideTheConeAndInReach) {
    // Its centre is about 3.16 units away, the root of 3 x 3 + 1 x 1.
    Crate({3, 1, 0}, 9);  // about 18.4 degrees above the x axis
    const gv::LayerSet targets = gv::LayerSet::Of({9});
    // The angle given is the full width of the cone: 40 leaves 20 on each side, which takes in
    // 18.4.
    EXPECT_TRUE(Ray2DUtils::ConeRaycast({0, 0}, {1, 0}, 40.0f, 5.0f, targets));
    EXPECT_FALSE(Ray2DUtils::ConeRaycast({0, 0}, {1, 0}, 30.0f, 5.0f, targets));   // half-angle 15
    EXPECT_FALSE(Ray2DUtils::ConeRaycast({0, 0}, {-1, 0}, 90.0f, 5.0f, targets));  // behind
    EXPECT_FALSE(Ray2DUtils::ConeRaycast({0, 0}, {1, 0}, 40.0f, 2.5f, targets));   // out of reach
    // Same cone and reach as the first call; only the layer differs, so the mask alone decides.
    EXPECT_FALSE(Ray2DUtils::ConeRaycast({0, 0}, {1, 0}, 40.0f, 5.0f, gv::LayerSet::Of({0})));
    EXPECT_EQ(Ray2DUtils::AngleDegrees({0, 0}, {1, 0}), 0.0f);
    // The result ignores the vectors' lengths and has no sign: a turn downward still gives plus
    // 90.
    EXPECT_NEAR(Ray2DUtils::AngleDegrees({1, 0}, {0, -2}), 90.0f, 1e-4f);
}

}  // namespace
