/*
 * Checks the layer table from both sides: the game's own file must load with a symmetric collision
 * matrix, and malformed tables must be refused with an error naming the exact field. Layers is
 * static, process-wide state, so the fixture returns it to the built-in table after each test, and
 * the second test relies on starting from that table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Core/Layers.h"
#include "engine/Core/LoadError.h"

using namespace gv;

namespace {

class LayersTest : public ::testing::Test {
protected:
    void TearDown() override { Layers::ResetToBuiltIn(); }
};

TEST_F(LayersTest, TheGamesTableLoadsAndItsCollisionsAreSymmetric) {
    Layers::LoadFromFile(std::filesystem::path(GRIMVALE_SOURCE_ASSETS) / Layers::kFile);
    for (const char* name : {"Default", "Ground", "Platform", "Player", "Enemy", "Item", "Trigger", "Projectile", "UI"}) {
        EXPECT_TRUE(Layers::NameToIndex(name).has_value()) << name;
    }
    int player = *Layers::NameToIndex("Player");
    int enemy = *Layers::NameToIndex("Enemy");
    int ground = *Layers::NameToIndex("Ground");
    int trigger = *Layers::NameToIndex("Trigger");
    int projectile = *Layers::NameToIndex("Projectile");
    EXPECT_TRUE(Layers::Collide(player, ground));
    EXPECT_TRUE(Layers::Collide(ground, player));
    EXPECT_TRUE(Layers::Collide(player, trigger));
    EXPECT_FALSE(Layers::Collide(enemy, trigger)) << "only the player enters checkpoints and exits";
    EXPECT_FALSE(Layers::Collide(enemy, enemy));
    EXPECT_FALSE(Layers::Collide(projectile, enemy));
    // Runs over the whole index range, so layers without a name are compared too.
    for (int a = 0; a < Layers::kCount; ++a) {
        for (int b = 0; b < Layers::kCount; ++b) EXPECT_EQ(Layers::Collide(a, b), Layers::Collide(b, a));
    }
}

TEST_F(LayersTest, AMalformedTableIsRefusedAndChangesNothing) {
    struct Case {
        const char* json;
        const char* field;
    };
    // In order: an index out of range, a repeated index, a repeated name, a collision with an
    // undeclared layer, and an unknown top-level key. Entries count from zero, so the second of
    // two clashing ones is layers[1].
    const Case cases[] = {
        {R"({"layers": [{"index": 40, "name": "Far"}]})", "layers[0].index"},
        {R"({"layers": [{"index": 1, "name": "A"}, {"index": 1, "name": "B"}]})", "layers[1].index"},
        {R"({"layers": [{"index": 1, "name": "A"}, {"index": 2, "name": "A"}]})", "layers[1].name"},
        {R"({"layers": [{"index": 1, "name": "A"}], "collisions": {"A": ["B"]}})", "collisions.A"},
        {R"({"layers": [], "matrix": {}})", "matrix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Layers::Load(nlohmann::json::parse(c.json), "layers.json");
            ADD_FAILURE() << "no LoadError";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.file(), "layers.json");
        }
        // Checked after each refusal, as some cases begin with a valid entry that must not take
        // effect.
        EXPECT_EQ(Layers::IndexToName(0), "Default");
        EXPECT_TRUE(Layers::Collide(0, 0));
    }
}

}  // namespace
