/*
 * Steps a world frame by frame to check that objects far from a reference point switch off and
 * come back when near, then checks that one tilemap layer is filled as the complement of another.
 * The culling tests share a fixture whose world and core are built before SetUp resets the global
 * clock, so the core exists before a test adds its first handler. Positions change between frames,
 * and the effect is read after the next frame has run.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/TilemapFitter.h"

using gv::GameObject;
using gv::TileData;

namespace {

class CullingTest : public ::testing::Test {
protected:
    void SetUp() override { gv::Time::Reset(); }
    GameObject* Handled(const char* name, float x) {
        GameObject* object = world.CreateObject(name);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        object->AddComponent<OptimizationHandler>();
        return object;
    }
    // Frames of 0.1 s: five physics steps each.
    void RunSeconds(float seconds) {
        // The small margin absorbs the rounding of repeated 0.1f additions, so no extra frame
        // runs: 2.8 s gives 28 frames and 0.5 s gives five.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) world.Frame(0.1f);
    }
    gv::World world;
    // Declared after world because its initialiser uses world, and members are initialised in
    // declaration order.
    OptimizationCore* core = world.CreateObject("Core")->AddComponent<OptimizationCore>();
};

TEST_F(CullingTest, DistantObjectsSwitchOffAfterTheirDelayAndBackOnWhenNear) {
    GameObject* edge = Handled("Edge", 15.0f);  // exactly activeDistance away: outside
    GameObject* near = Handled("Near", 5.0f);
    world.Frame(0.1f);
    EXPECT_FALSE(edge->activeSelf());  // never refreshed: off after its first frame
    EXPECT_TRUE(near->activeSelf());
    // Being switched off does not take a handler off the list: edge is already off here, yet both
    // are counted.
    EXPECT_EQ(core->optimizationHandlers.size(), 2u);

    near->transform().SetPosition({20.0f, 0.0f, 0.0f});
    RunSeconds(2.8f);
    EXPECT_TRUE(near->activeSelf());  // within its 3 s delay
    // Together with the 2.8 s above this makes 3.3 s spent far away, past the 3 s delay.
    RunSeconds(0.5f);
    EXPECT_FALSE(near->activeSelf());

    near->transform().SetPosition({-1.0f, 0.0f, 0.0f});
    world.Frame(0.1f);
    EXPECT_TRUE(near->activeSelf());
    // A frame that finds the object near refills the countdown to 3 s and then takes off its own
    // 0.1 s.
    EXPECT_NEAR(near->GetComponent<OptimizationHandler>()->currentTimeSeconds(), 3.0f - 0.1f, 1e-4f);

    // The active area can follow another point (the camera).
    core->SetReferencePosition([] { return gv::Vec2{15.0f, 1.0f}; });
    // From the new point edge, at (15, 0), is 1 unit away, so it comes back without having moved.
    world.Frame(0.1f);
    EXPECT_TRUE(edge->activeSelf());

    world.Destroy(edge);
    world.Frame(0.1f);
    // Destroying an object, unlike switching it off, does remove its handler from the list.
    EXPECT_EQ(core->optimizationHandlers.size(), 1u);
}

TEST(CullingWithoutCoreTest, HandlerWithoutCoreStaysActive) {
    gv::Time::Reset();
    gv::World world;
    GameObject* object = world.CreateObject("Lonely");
    auto* handler = object->AddComponent<OptimizationHandler>();
    // Ten frames of 0.5 s make 5 s, longer than the 3 s delay seen above.
    for (int i = 0; i < 10; ++i) world.Frame(0.5f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(handler->registered());
}

TEST(TilemapFitterTest, ChildIsTheParentsComplement) {
    gv::World world;
    GameObject* owner = world.CreateObject("Map");
    auto* group = owner->AddComponent<gv::TilemapGroup>();
    gv::TilemapLayer& ground = group->AddLayer("Ground");
    gv::TilemapLayer& back = group->AddLayer("Background");
    ground.SetTile(0, 0, TileData::BrushTile(1));
    ground.SetTile(2, 1, TileData::BrushTile(5));  // another brush: gets backdrop
    ground.SetTile(1, 1, TileData::kEmptyWord);    // inside the extent, empty: gets backdrop
    back.SetTile(9, 9, TileData::BrushTile(3));    // cleared first
    auto* fitter = owner->AddComponent<TilemapFitter>();
    fitter->parent = &ground;
    fitter->child = &back;
    fitter->parentBrushID = 1;
    fitter->childBrushID = 3;
    int rebuilt = 0;
    back.OnMeshRebuild.push_back([&](gv::TilemapLayer&) { ++rebuilt; });
    fitter->Replace();
    // The ground tiles at (0, 0) and (2, 1) span 3 by 2 cells. A leftover tile at (9, 9) would
    // have stretched this extent.
    EXPECT_EQ(back.extent(), gv::RectI(0, 0, 3, 2));
    EXPECT_EQ(back.GetTile(0, 0), TileData::kEmptyWord);
    EXPECT_EQ(back.GetTile(1, 0), TileData::BrushTile(3));
    EXPECT_EQ(back.GetTile(2, 1), TileData::BrushTile(3));
    EXPECT_EQ(back.GetTile(9, 9), TileData::kEmptyWord);
    // One rebuild covers the whole replacement, however many tiles were cleared or set.
    EXPECT_EQ(rebuilt, 1);
}

}  // namespace
