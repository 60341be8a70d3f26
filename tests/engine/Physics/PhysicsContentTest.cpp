/*
 * Checks two ways in which objects come under physics: built from a JSON template while a
 * PhysicsWorld exists, and built by hand before one is made. The template case follows field
 * values into the components, then the links between them (collider to body, hinge to connected
 * body), and lastly the simulation itself. Template loading looks components up by type name, so
 * they are registered first.
 */
#include <gtest/gtest.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/ObjectTemplate.h"
#include "engine/Physics/HingeJoint2D.h"
#include "engine/Physics/PhysicsTestWorld.h"
#include "engine/Physics/WheelJoint2D.h"

namespace gv {
namespace {

// A swinging lamp as a template file would write it: a kinematic anchor, a body on a hinge, a child
// trigger around the lamp.
const char* kLampTemplate = R"({
  "name": "Lamp", "position": [2, 3],
  "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}
  ],
  "children": [
    {"name": "Shade", "position": [0, -1],
     "components": [
       {"type": "Rigidbody2D", "fields": {"mass": 3, "gravityScale": 0.5, "linearDamping": 0.1}},
       {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.25], "offset": [0, -0.1], "friction": 0.2}},
       {"type": "HingeJoint2D", "fields": {"connectedBody": "Lamp", "anchor": [0, 1], "useLimits": true,
                                           "limits": {"min": -45, "max": 45}}}
     ],
     "children": [
       {"name": "Glow", "components": [{"type": "CircleCollider2D", "fields": {"radius": 2, "isTrigger": true}}]}
     ]}
  ]
})";

TEST(PhysicsContentTest, TemplatesSetPhysicsFieldsByName) {
    RegisterEngineComponents();
    World world;
    PhysicsWorld physics(world);
    ObjectTemplate lampTemplate("Lamp", "Lamp.json", nlohmann::json::parse(kLampTemplate));
    GameObject* lamp = InstantiateIn(world, lampTemplate, nullptr, nullptr);
    ASSERT_NE(lamp, nullptr);
    GameObject* shade = &lamp->transform().Find("Shade")->gameObject();
    GameObject* glow = &lamp->transform().Find("Shade/Glow")->gameObject();

    EXPECT_EQ(lamp->GetComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
    auto* body = shade->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->gravityScale(), 0.5f);
    auto* box = shade->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(box->friction(), 0.2f);
    auto* trigger = glow->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(trigger->isTrigger());
    // The child's trigger moves with the shade's body; the hinge holds on to the lamp's.
    EXPECT_EQ(trigger->attachedRigidbody(), body);
    EXPECT_EQ(box->attachedRigidbody(), body);
    auto* hinge = shade->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody(), lamp->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->limits().max, 45.0f);
    // The hinge is checked for being in the simulation only after a step has run.
    world.PhysicsStep();
    EXPECT_TRUE(hinge->IsInSimulation());
    // The shade sits at (2, 3) + (0, -1) = (2, 2). The point is 1.5 above that, inside the glow's
    // radius of 2 but far above the shade's small box, so the trigger is the only possible answer.
    EXPECT_EQ(physics.OverlapPoint({2, 3.5f}), trigger);

    nlohmann::json bad = nlohmann::json::parse(kLampTemplate);
    // An unknown enum name must stop the load with an error, not fall back to some default body
    // type.
    bad["components"][0]["fields"]["bodyType"] = "Floating";
    EXPECT_THROW(InstantiateIn(world, ObjectTemplate("Lamp", "Lamp.json", bad), nullptr, nullptr), LoadError);
}

TEST(PhysicsContentTest, ObjectsMadeBeforeThePhysicsWorldJoinIt) {
    World world;
    GameObject* crate = world.CreateObject("Crate");
    crate->AddComponent<BoxCollider2D>();
    // The body comes after the collider on purpose: the two must still be joined once physics
    // starts.
    auto* body = crate->AddComponent<Rigidbody2D>();
    GameObject* floor = world.CreateObject("Floor");
    floor->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(body->IsInSimulation());

    // Making the physics world takes in what the world already holds, which is why the checks
    // right below need no step first.
    PhysicsWorld physics(world);
    EXPECT_TRUE(body->IsInSimulation());
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), body);
    EXPECT_TRUE(floor->GetComponent<Collider2D>()->IsInSimulation());
    world.PhysicsStep();
    EXPECT_LT(crate->transform().position().y, 0.0f);
}

}  // namespace
}  // namespace gv
