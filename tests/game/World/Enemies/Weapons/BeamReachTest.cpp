#include <gtest/gtest.h>

#include <vector>

#include "WeaponTestWorld.h"
#include "engine/Core/Instantiate.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/LineRenderer.h"
#include "game/Generator/OptimizationCore.h"
#include "game/World/Enemies/Weapons/BeamReach.h"
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"
#include "game/World/Health/Health.h"

namespace {

using gv::Vec2;
using gv::Vec3;

// Ceilings hang at this height; a trap sits in the cell right under one, as the levels put it.
constexpr float kCeilingY = 10.0f;
constexpr float kTrapY = kCeilingY - 0.5f;
// Rooms side by side, this far apart, so that one world holds every case.
constexpr float kRoomSpacing = 6.0f;
constexpr float kHealth = 10000.0f;
// The pair's far emitter rests on the floor: half its height above it.
constexpr float kPairEmitterRestCells = 0.25f;
constexpr float kTolerance = 1e-3f;

// Lays a floor when it starts, as a level lays its ground only after its tile objects have started.
class LaysFloorOnStart : public gv::Component {
    GV_COMPONENT(LaysFloorOnStart)
public:
    float topY = 0.0f;
    int layer = 0;
    void Start() override {
        gameObject().SetLayer(layer);
        transform().SetPosition({0, topY - 0.5f, 0});
        gameObject().AddComponent<gv::BoxCollider2D>()->SetSize({3, 1});
    }
};

struct Room {
    float floorDepthCells;  // from the ceiling down to the floor's top
    bool triggerOnGroundLayerInTheWay;
};

// Laser traps and laser pairs as the levels ship them, under ceilings of several heights.
class BeamReachTest : public weapons_test::ShippedContentWorld {
protected:
    BeamReachTest() {
        // Traps switch themselves off far from the player; here everything is near.
        auto* core = world.CreateObject("Core")->AddComponent<OptimizationCore>();
        core->activeDistance = 100.0f;
    }

    void Slab(float x, float topY, bool trigger = false) {
        gv::GameObject* slab = world.CreateObject("Slab");
        slab->SetLayer(Layer("Ground"));
        slab->transform().SetPosition({x, topY - 0.5f, 0});
        auto* box = slab->AddComponent<gv::BoxCollider2D>();
        box->SetSize({3, 1});
        box->SetTrigger(trigger);
    }

    // A ceiling over column `x` and, for a room, its floor; returns the floor's top.
    float Build(float x, const Room& room) {
        Slab(x, kCeilingY + 1.0f);
        const float floorTop = kCeilingY - room.floorDepthCells;
        Slab(x, floorTop);
        if (room.triggerOnGroundLayerInTheWay) Slab(x, kCeilingY - 1.5f, true);
        return floorTop;
    }

    // A player-sized character standing on the floor.
    Health* Standing(float x, float floorTop) {
        gv::GameObject* o = world.CreateObject("Character");
        o->SetLayer(Layer("Player"));
        o->transform().SetPosition({x, floorTop + 0.6f, 0});
        o->AddComponent<gv::BoxCollider2D>()->SetSize({0.6f, 1.2f});
        auto* body = o->AddComponent<gv::Body>();
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        auto* health = o->AddComponent<Health>();
        health->SetMaxValue(static_cast<int>(kHealth));
        return health;
    }
    static int Lost(const Health* h) { return static_cast<int>(kHealth) - h->Value(); }

    static gv::Transform& Child(gv::GameObject* o, const char* name) { return *o->transform().Find(name); }

    static std::vector<Room> Rooms() { return {{2, false}, {5, false}, {9, false}, {5, true}}; }
};

TEST_F(BeamReachTest, ATrapLaserReachesTheFloorOfRoomsOfAnyHeightAndHurtsWhoStandsThere) {
    struct Placed {
        gv::GameObject* laser;
        Health* character;
        float floorTop;
    };
    std::vector<Placed> placed;
    float x = 0.0f;
    for (const Room& room : Rooms()) {
        const float floorTop = Build(x, room);
        placed.push_back({gv::Instantiate("Traps/Laser", nullptr, Vec3(x, kTrapY, 0)), Standing(x, floorTop), floorTop});
        x += kRoomSpacing;
    }
    Run(0.2);  // the beam is on from the start
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        SCOPED_TRACE(testing::Message() << "room " << Rooms()[i].floorDepthCells << " deep, trigger in the way "
                                        << Rooms()[i].triggerOnGroundLayerInTheWay);
        gv::Transform& beam = Child(p.laser, "Beam");
        const auto* box = beam.gameObject().GetComponent<gv::BoxCollider2D>();
        EXPECT_NEAR(beam.position().y - box->size().y * 0.5f, p.floorTop, kTolerance) << "the hurting part";
        const auto* line = beam.gameObject().GetComponent<gv::LineRenderer>();
        EXPECT_NEAR(beam.TransformPoint(line->GetPosition(line->positionCount() - 1)).y, p.floorTop, kTolerance)
            << "the drawn part";
        EXPECT_NEAR(Child(p.laser, "Sparkles").position().y, p.floorTop, kTolerance);
        EXPECT_EQ(Lost(p.character), 1000);
    }
}

TEST_F(BeamReachTest, ALaserPairJoinsCeilingAndFloorOfRoomsOfAnyHeightAndHurtsWhoStandsThere) {
    struct Placed {
        LaserPairWeapon* pair;
        Health* character;
        float floorTop;
    };
    std::vector<Placed> placed;
    float x = 0.0f;
    for (const Room& room : Rooms()) {
        const float floorTop = Build(x, room);
        gv::GameObject* pair = gv::Instantiate("Traps/LaserPairBeam", nullptr, Vec3(x, kTrapY, 0));
        placed.push_back({pair->GetComponent<LaserPairWeapon>(), Standing(x, floorTop), floorTop});
        x += kRoomSpacing;
    }
    Frames(1);
    for (const Placed& p : placed) p.pair->Fire();
    Run(1.0);  // past the warning
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        SCOPED_TRACE(testing::Message() << "room " << Rooms()[i].floorDepthCells << " deep, trigger in the way "
                                        << Rooms()[i].triggerOnGroundLayerInTheWay);
        const gv::LineRenderer* line = p.pair->laserBody();
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->GetPosition(0).y, kTrapY, kTolerance);
        EXPECT_NEAR(line->GetPosition(1).y, p.floorTop + kPairEmitterRestCells, kTolerance);
        EXPECT_EQ(Lost(p.character), 1000);
    }
}

TEST_F(BeamReachTest, WithNothingBelowWithinReachBothBeamsTakeTheirMaximumLength) {
    Slab(0, kCeilingY + 1.0f);
    Slab(0, kCeilingY - 30.0f);  // too deep to reach
    gv::GameObject* laser = gv::Instantiate("Traps/Laser", nullptr, Vec3(0, kTrapY, 0));
    gv::GameObject* pair = gv::Instantiate("Traps/LaserPairBeam", nullptr, Vec3(0, kTrapY, 0));
    Run(0.05);  // past the first physics step
    for (gv::GameObject* o : {laser, pair}) {
        const auto* reach = o->GetComponent<BeamReach>();
        ASSERT_NE(reach, nullptr) << o->name();
        EXPECT_FALSE(reach->stopped()) << o->name();
        EXPECT_FLOAT_EQ(reach->lengthCells(), 14.0f) << o->name();
    }
    gv::Transform& beam = Child(laser, "Beam");
    const float beamBottom = beam.position().y - beam.gameObject().GetComponent<gv::BoxCollider2D>()->size().y * 0.5f;
    EXPECT_NEAR(Child(laser, "Sparkles").position().y, beamBottom, kTolerance);
    EXPECT_NEAR(Child(pair, "EndB").position().y, kTrapY - 14.0f, kTolerance) << "no gap without a floor";
    EXPECT_TRUE(physics.queriesHitTriggers()) << "the game's query settings are left as they were";
    EXPECT_TRUE(physics.queriesStartInColliders());
}

TEST_F(BeamReachTest, GroundLaidAfterTheTrapStartedStillStopsTheBeam) {
    Slab(0, kCeilingY + 1.0f);
    gv::GameObject* laser = gv::Instantiate("Traps/Laser", nullptr, Vec3(0, kTrapY, 0));
    auto* floor = world.CreateObject("Late floor")->AddComponent<LaysFloorOnStart>();
    floor->topY = kCeilingY - 5.0f;
    floor->layer = Layer("Ground");
    Run(0.05);
    EXPECT_NEAR(Child(laser, "Sparkles").position().y, floor->topY, kTolerance);
}

}  // namespace
