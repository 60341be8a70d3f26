// Generated levels bring the items in through their tile brushes; on the real loop every terminal
// then holds its first item still at its spot.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Tilemap/SceneTileObjectFactory.h"
#include "game/GameComponents.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/World/Items/BasicItem.h"
#include "game/World/Items/Terminal.h"

namespace {

// Six seeded levels are built in turn, each in a world of its own, and the terminal and crate
// counts add up across them. One level may lack either kind, but the rules for a docked item are
// checked on every terminal found.
TEST(GeneratedItemsTest, GeneratedLevelsCarryCratesAndTerminalsHoldingTheirItems) {
    const std::filesystem::path assets = GRIMVALE_SOURCE_ASSETS;
    const std::filesystem::path previousRoot = gv::Resources::Root();
    gv::Resources::SetRoot(assets);
    gv::Layers::LoadFromAssets();
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    GeneratorContent content = GeneratorContent::LoadFromAssets(assets);
    // With the seed in use, the values 1 to 6 set in the loop pick the levels.
    content.drawing.useSeed = true;

    size_t terminals = 0;
    size_t crates = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // Locals die in reverse order, so the physics goes first, then the world with its objects,
        // and the factory last.
        gv::SceneTileObjectFactory factory;  // outlives the level's objects
        gv::World world;
        gv::PhysicsWorld physics(world);
        content.drawing.seed = seed;
        GeneratorLevel::Create(world, content, &factory)->GetComponent<GeneratorPresets>()->Init(60);
        // Terminals are looked at after three frames, 0.06 s of game time, which gives them time
        // to fetch and dock an item.
        for (int frame = 0; frame < 3; ++frame) world.Frame(0.02f);
        std::vector<Terminal*> found;
        world.FindObjectsOfType(found);
        for (Terminal* terminal : found) {
            ASSERT_NE(terminal->currentItem(), nullptr);
            // Docked means out of the simulation and parented to the spot, so the item neither
            // falls nor drifts.
            EXPECT_FALSE(terminal->currentItem()->simulated());
            EXPECT_EQ(terminal->currentItem()->transform().parent(), &terminal->spot()->transform());
        }
        terminals += found.size();
        std::vector<BasicItem*> loose;
        world.FindObjectsOfType(loose);
        crates += loose.size();
    }
    EXPECT_GT(terminals, 0u);
    EXPECT_GT(crates, 0u);
    gv::Layers::ResetToBuiltIn();
    gv::Resources::SetRoot(previousRoot);
}

}  // namespace
