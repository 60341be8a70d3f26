#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Core/LoadError.h"
#include "engine/Physics/HingeJoint2D.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/SolidGrid.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Physics/WheelJoint2D.h"
#include "engine/Physics/PhysicsTestWorld.h"

namespace gv {
namespace {

class PhysicsBodiesTest : public testing::PhysicsTestWorld {};

TEST_F(PhysicsBodiesTest, BodyDrivesTheTransformAndCodeMovesTeleportIt) {
    GameObject* box = DynamicBox("Box", {0, 10});
    auto* body = box->GetComponent<Rigidbody2D>();
    Steps(50);  // one second of free fall
    EXPECT_NEAR(box->transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.05f);

    // Placed by code: the body jumps there and keeps falling from there at its speed.
    box->transform().SetPosition({100, 50, 3});
    Steps(1);
    EXPECT_NEAR(box->transform().position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 50.0f - 9.9f * 0.02f, 0.02f);
    EXPECT_EQ(box->transform().position().z, 3.0f);  // depth is the drawing order's, not the body's

    // Out of the simulation it stays where code holds it; back in, it goes on from there.
    body->SetSimulated(false);
    box->transform().SetPosition({0, 0, 0});
    Steps(10);
    EXPECT_EQ(box->transform().position(), Vec3(0, 0, 0));
    EXPECT_FALSE(physics.Raycast({-5, 0}, {1, 0}, 10.0f));
    body->SetSimulated(true);
    Steps(1);
    EXPECT_LT(box->transform().position().y, 0.0f);
}

// A thrown item gets its speed while it is still held out of the simulation.
TEST_F(PhysicsBodiesTest, VelocitySetOutOfTheSimulationIsKeptUntilItComesBack) {
    GameObject* box = DynamicBox("Box", {0, 10});
    auto* body = box->GetComponent<Rigidbody2D>();
    body->SetSimulated(false);
    body->SetVelocity({3, 4});
    Steps(5);
    EXPECT_EQ(box->transform().position(), Vec3(0, 10, 0));
    EXPECT_EQ(body->velocity(), Vec2(3, 4));
    body->SetSimulated(true);
    Steps(1);
    EXPECT_NEAR(box->transform().position().x, 3.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 4.0f - 9.81f * 0.02f, 1e-3f);
}

// A guard on its own kinematic body rides on a falling carrier, whichever body steps first.
TEST_F(PhysicsBodiesTest, ABodyAtRestUnderAMovingOneIsCarriedAlong) {
    GameObject* carrier = DynamicBox("Carrier", {0, 10});
    GameObject* guard = world.CreateObject("Guard");
    guard->transform().SetParent(&carrier->transform(), false);
    guard->transform().SetLocalPosition({3, 0, 0});
    guard->AddComponent<BoxCollider2D>();
    auto* guardBody = guard->AddComponent<Rigidbody2D>();
    guardBody->SetBodyType(BodyType::Kinematic);
    Steps(25);
    EXPECT_LT(carrier->transform().position().y, 9.0f);
    EXPECT_NEAR(guard->transform().localPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(guard->transform().localPosition().y, 0.0f, 1e-4f);
    // The body itself is taken there at the start of each step.
    const float stepTravel = -carrier->GetComponent<Rigidbody2D>()->velocity().y * 0.02f;
    EXPECT_NEAR(guardBody->position().y, carrier->transform().position().y, stepTravel + 1e-3f);
}

TEST_F(PhysicsBodiesTest, MassImpulsesDampingAndDegrees) {
    physics.SetGravity({0, 0});
    GameObject* box = DynamicBox("Box", {0, 0}, {2, 1});
    auto* body = box->GetComponent<Rigidbody2D>();
    body->SetMass(4.0f);
    body->AddForce({8, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);  // 8 / 4, whatever the box's area

    body->SetFreezeRotation(false);
    body->SetAngularDamping(0);
    body->SetAngularVelocity(90.0f);
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
    Steps(50);
    EXPECT_NEAR(box->transform().rotation(), 90.0f, 0.1f);
    EXPECT_NEAR(box->transform().position().x, 2.0f, 1e-3f);

    body->SetLinearDamping(5.0f);
    Steps(50);
    EXPECT_LT(body->velocity().x, 0.05f);

    // Gravity scale 0 floats; a kinematic body ignores gravity and pushes.
    GameObject* floater = DynamicBox("Floater", {10, 0});
    physics.SetGravity({0, -10});
    floater->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Steps(10);
    EXPECT_EQ(floater->transform().position().y, 0.0f);
}

TEST_F(PhysicsBodiesTest, KinematicLiftCarriesABodyStandingOnIt) {
    GameObject* lift = StaticBox("Lift", {0, 0}, {4, 0.5f});
    auto* liftBody = lift->AddComponent<Rigidbody2D>();
    liftBody->SetBodyType(BodyType::Kinematic);
    GameObject* rider = DynamicBox("Rider", {0, 0.75f});
    Steps(25);  // settle
    const float gap = rider->transform().position().y - lift->transform().position().y;

    // Up 3 units and right 1 over 1.5 s, as a tween would drive it.
    for (int i = 1; i <= 75; ++i) {
        liftBody->MovePosition({i / 75.0f, 3.0f * i / 75.0f});
        world.PhysicsStep();
    }
    EXPECT_NEAR(lift->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(lift->transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(liftBody->velocity(), Vec2(0, 0));  // moves do not leave a velocity behind
    EXPECT_NEAR(rider->transform().position().y - lift->transform().position().y, gap, 0.05f);
    EXPECT_NEAR(rider->transform().position().x, 1.0f, 0.1f);  // friction took it along
}

TEST_F(PhysicsBodiesTest, CollisionMatrixLetsIgnoredLayersPassThrough) {
    constexpr int kPlayer = 8;
    constexpr int kPickup = 12;
    Layers::SetCollide(kPlayer, kPickup, false);
    StaticBox("Floor", {0, -0.5f}, {40, 1});
    GameObject* player = DynamicBox("Player", {0, 3}, {1, 1}, kPlayer);
    GameObject* pickup = DynamicBox("Pickup", {0, 1}, {1, 1}, kPickup);
    GameObject* crate = DynamicBox("Crate", {5, 1}, {1, 1}, 0);
    GameObject* stacked = DynamicBox("Stacked", {5, 3}, {1, 1}, kPlayer);
    Steps(100);
    // The player falls through the pickup onto the floor; on the crate it stacks.
    EXPECT_NEAR(player->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(pickup->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(stacked->transform().position().y, 1.5f, 0.05f);

    // Told again after a change of the table, pairs already resting on each other separate.
    Layers::SetCollide(kPlayer, 0, false);
    physics.RefilterAll();
    Steps(30);
    EXPECT_LT(stacked->transform().position().y, 1.0f);
    Layers::ResetToBuiltIn();
}

TEST(PhysicsSettingsTest, ReadsTheContentFileAndRefusesMistakes) {
    const auto settings = PhysicsSettings::FromJson(
        nlohmann::json::parse(R"({"version": 1, "gravity": [0, -20], "queriesHitTriggers": false})"), "settings.json");
    EXPECT_EQ(settings.gravity, Vec2(0, -20));
    EXPECT_FALSE(settings.queriesHitTriggers);
    EXPECT_TRUE(settings.queriesStartInColliders);

    const char* bad[] = {
        R"({"gravity": [0, -9.81]})",
        R"({"version": 2})",
        R"({"version": 1, "gravity": 9.81})",
        R"({"version": 1, "autoSimulation": "yes"})",
        R"({"version": 1, "queriesHitTrigger": false})",
    };
    for (const char* text : bad) {
        EXPECT_THROW(PhysicsSettings::FromJson(nlohmann::json::parse(text), "settings.json"), LoadError) << text;
    }

    const auto shipped = PhysicsSettings::LoadFile(std::filesystem::path(GRIMVALE_SOURCE_ASSETS) / PhysicsSettings::kAssetPath);
    EXPECT_TRUE(shipped.autoSimulation);
    EXPECT_THROW(PhysicsSettings::LoadFile("/nonexistent/settings.json"), LoadError);
}

TEST_F(PhysicsBodiesTest, SteppingByCodeOnlyWhenAutomaticSimulationIsOff) {
    GameObject* box = DynamicBox("Box", {0, 0});
    physics.SetAutoSimulation(false);
    world.Frame(0.1f);
    EXPECT_EQ(box->transform().position().y, 0.0f);
    physics.Simulate(0.1f);
    EXPECT_LT(box->transform().position().y, 0.0f);
    physics.SetAutoSimulation(true);
    const float before = box->transform().position().y;
    world.Frame(0.02f);
    EXPECT_LT(box->transform().position().y, before);
}

TEST_F(PhysicsBodiesTest, HingeHoldsItsPinAndLimits) {
    // A door hanging on a hinge at its left end, limited to 30 degrees of swing.
    GameObject* door = DynamicBox("Door", {1, 0}, {2, 0.2f});
    door->GetComponent<Rigidbody2D>()->SetFreezeRotation(false);
    auto* hinge = door->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    Steps(100);
    ASSERT_TRUE(hinge->IsInSimulation());
    EXPECT_NEAR(hinge->connectedAnchor().x, 0.0f, 1e-4f);  // the world point of the pin
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 1.0f);
    EXPECT_NEAR(door->transform().rotation(), -30.0f, 1.0f);
    // The free end swung down, the pinned end stayed.
    Vec3 pin = door->transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(pin.x, 0.0f, 0.02f);
    EXPECT_NEAR(pin.y, 0.0f, 0.02f);
}

TEST_F(PhysicsBodiesTest, WheelSpringMapsFrequencyAndDampingRatioOntoStiffness) {
    // A rope chunk on a stiff, critically damped spring to a fixed anchor, as the rope builds it.
    GameObject* anchor = world.CreateObject("Anchor");
    auto* anchorBody = anchor->AddComponent<Rigidbody2D>();
    anchorBody->SetBodyType(BodyType::Kinematic);
    GameObject* chunk = DynamicBox("Chunk", {0.5f, 0}, {0.25f, 0.1f});
    chunk->GetComponent<Rigidbody2D>()->SetMass(2.0f);
    auto* wheel = chunk->AddComponent<WheelJoint2D>();
    wheel->SetConnectedBody(anchorBody);
    wheel->SetAnchor({-0.5f, 0});
    wheel->SetConnectedAnchor({0, 0});
    wheel->SetSuspension({1.0f, 25.0f, 0.0f});
    Steps(1);
    ASSERT_TRUE(wheel->IsInSimulation());
    const float omega = 2.0f * b2_pi * 25.0f;
    EXPECT_NEAR(wheel->stiffness(), 2.0f * omega * omega, 1.0f);
    EXPECT_NEAR(wheel->damping(), 2.0f * 2.0f * 1.0f * omega, 0.01f);
    // Rotation stays free: the chunk hangs down from the anchor point.
    chunk->GetComponent<Rigidbody2D>()->SetFreezeRotation(false);
    Steps(150);
    Vec3 end = chunk->transform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(end.y, 0.0f, 0.05f);
    EXPECT_LT(chunk->transform().position().y, -0.3f);

    // The joint goes with its connected body, and does not dangle.
    world.Destroy(anchor);
    world.FlushDestroyed();
    EXPECT_FALSE(wheel->IsInSimulation());
    Steps(2);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// The character controller feels for ground and walls with rays reaching 0.015 beyond its box: a
// body resting on the merged tile ground, or pressed against a wall, must sit within that reach.
TEST_F(PhysicsBodiesTest, RestingContactsSitWithinTheControllersProbeReach) {
    constexpr float kSkinWidth = 0.015f;
    constexpr int kGround = 1;
    GameObject* ground = world.CreateObject("Ground");
    ground->SetLayer(kGround);
    auto* tiles = ground->AddComponent<TilemapCollider2D>();
    SolidGrid grid(-10, -1, 20, 6);
    for (int x = 0; x < 20; ++x) grid.SetSolid(x, 0, true);   // floor, top at y = 0
    for (int y = 0; y < 6; ++y) grid.SetSolid(15, y, true);   // wall, face at x = 5
    tiles->SetSolidGrid(grid);
    GameObject* player = DynamicBox("Player", {3, 0.6f}, {0.8f, 1.2f});
    auto* body = player->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 100; ++i) {
        body->SetVelocity({4, body->velocity().y});  // running into the wall
        world.PhysicsStep();
    }
    const Bounds2D box = player->GetComponent<Collider2D>()->bounds();
    const LayerSet solid = LayerSet::Of({kGround});
    const Vec2 bottom{box.center().x, box.min.y + kSkinWidth};
    const Vec2 side{box.max.x - kSkinWidth, box.center().y};
    EXPECT_TRUE(physics.Raycast(bottom, {0, -1}, 2 * kSkinWidth, solid)) << "gap below " << box.min.y;
    EXPECT_TRUE(physics.Raycast(side, {1, 0}, 2 * kSkinWidth, solid)) << "gap beside " << 5.0f - box.max.x;
    // The box's own bounds, not Box2D's skin around it.
    EXPECT_NEAR(box.size().x, 0.8f, 1e-4f);
    EXPECT_NEAR(box.size().y, 1.2f, 1e-4f);
}

}  // namespace
}  // namespace gv
