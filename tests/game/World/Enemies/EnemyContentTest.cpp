// The shipped enemy templates on the real loop: each one left alone on a floor keeps to it, each
// one hurts a character it can reach, and each one's death is counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/GameComponents.h"
#include "game/Messenger/Messenger.h"
#include "game/World/Health/Health.h"
#include "game/World/Items/MineItem.h"

namespace {

using gv::Vec2;
using gv::Vec3;

int LayerIndex(const char* name) { return *gv::Layers::NameToIndex(name); }

class EnemyContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousRoot = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
    }
    void TearDown() override {
        Messenger::SetObserver(nullptr);
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousRoot);
    }

    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50.0f); ++i) world.Frame(0.02f);
    }
    gv::GameObject* Ground(Vec2 center, Vec2 size) {
        gv::GameObject* ground = world.CreateObject("Ground");
        ground->SetLayer(LayerIndex("Ground"));
        ground->transform().SetPosition(Vec3(center));
        ground->AddComponent<gv::BoxCollider2D>()->SetSize(size);
        return ground;
    }
    // Where a brush would put it: centred on the cell whose lower left corner is `cell`.
    gv::GameObject* Enemy(const std::string& name, Vec2 cell) {
        return gv::Instantiate("Enemies/" + name, nullptr, Vec3(cell.x + 0.5f, cell.y + 0.5f, 0));
    }
    // Stands like the character: the object's place is at its feet, its box above them.
    Health* Character(Vec2 feet) {
        gv::GameObject* o = world.CreateObject("Player");
        o->SetLayer(LayerIndex("Player"));
        o->transform().SetPosition(Vec3(feet));
        o->AddComponent<gv::Rigidbody2D>()->SetBodyType(gv::BodyType::Kinematic);
        auto* box = o->AddComponent<gv::BoxCollider2D>();
        box->SetSize({0.7f, 1.4f});
        box->SetOffset({0, 0.7f});
        auto* health = o->AddComponent<Health>();
        health->SetMaxValue(1000);
        return health;
    }

    gv::World world;
    gv::PhysicsWorld physics{world};
    std::filesystem::path m_previousRoot;
};

TEST_F(EnemyContentTest, WalkersAndTheGunshipKeepToTheirPlatformWhenLeftAlone) {
    for (const char* name : {"Runner", "Jumper", "Gunship"}) {
        SCOPED_TRACE(name);
        // A platform from x -4 to 4 over a drop, with a step in the middle for the frog to hop onto.
        std::vector<gv::GameObject*> level{Ground({0, -0.5f}, {8, 1}), Ground({-100, -20}, {400, 1})};
        gv::GameObject* enemy = Enemy(name, {1, 0});
        gv::Ref<gv::GameObject> ref(enemy);
        float lowest = 1e9f;
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < 15 * 50; ++i) {
            world.Frame(0.02f);
            ASSERT_TRUE(ref);
            const Vec3 p = enemy->transform().position();
            lowest = std::min(lowest, p.y);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        EXPECT_GT(lowest, -0.1f) << "never fell off";
        EXPECT_LT(left, -2.0f) << "walks the platform";
        EXPECT_GT(right, 2.0f) << "walks the platform";
        world.DestroyImmediate(enemy);
        for (gv::GameObject* g : level) world.DestroyImmediate(g);
    }
}

// Levels put barrels in the walkers' patrols; touching one must not blow up barrel and walker.
TEST_F(EnemyContentTest, WalkersBumpingIntoABarrelLeaveItStanding) {
    for (const char* name : {"Runner", "Jumper", "Gunship"}) {
        SCOPED_TRACE(name);
        std::vector<gv::GameObject*> level{Ground({0, -0.5f}, {12, 1}), Ground({-6.5f, 2}, {1, 6}),
                                           Ground({6.5f, 2}, {1, 6})};
        gv::Ref<gv::GameObject> barrel = gv::Instantiate("Traps/Barrel", nullptr, Vec3(2.5f, 0.5f, 0));
        gv::Ref<gv::GameObject> enemy = Enemy(name, {0, 0});
        Seconds(8);
        EXPECT_TRUE(barrel) << "set off by a touch";
        EXPECT_TRUE(enemy);
        for (gv::Ref<gv::GameObject>* o : {&barrel, &enemy}) {
            if (*o) world.DestroyImmediate(o->Get());
        }
        for (gv::GameObject* g : level) world.DestroyImmediate(g);
    }
}

// A mine lying in a patrol is an obstacle: walkers used to shove it along the floor and over the edge
// into a pit, far from the player.
TEST_F(EnemyContentTest, WalkersTurnAtAMineInsteadOfShovingIt) {
    for (const char* name : {"Runner", "Jumper"}) {
        SCOPED_TRACE(name);
        std::vector<gv::GameObject*> level{Ground({0, -0.5f}, {12, 1}), Ground({-6.5f, 2}, {1, 6}),
                                           Ground({6.5f, 2}, {1, 6})};
        gv::Ref<gv::GameObject> mine = gv::Instantiate("Traps/Mine", nullptr, Vec3(2.5f, 0.5f, 0));
        gv::Ref<gv::GameObject> enemy = Enemy(name, {0, 0});
        Seconds(8);
        ASSERT_TRUE(mine);
        EXPECT_NEAR(mine->transform().position().x, 2.5f, 0.25f) << "pushed along the floor";
        EXPECT_TRUE(enemy);
        for (gv::Ref<gv::GameObject>* o : {&mine, &enemy}) {
            if (*o) world.DestroyImmediate(o->Get());
        }
        for (gv::GameObject* g : level) world.DestroyImmediate(g);
    }
}

// Turning at mines must not make the player's own mines harmless: one set down in a patrol still
// catches the walker that comes to it.
TEST_F(EnemyContentTest, AMineThePlayerSetDownStillCatchesAWalker) {
    for (const char* name : {"Runner", "Jumper"}) {
        SCOPED_TRACE(name);
        std::vector<gv::GameObject*> level{Ground({0, -0.5f}, {12, 1}), Ground({-6.5f, 2}, {1, 6}),
                                           Ground({6.5f, 2}, {1, 6})};
        gv::Ref<gv::GameObject> mine = gv::Instantiate("Traps/Mine", nullptr, Vec3(2.5f, 0.5f, 0));
        gv::GameObject* hand = world.CreateObject("Hand");
        Seconds(0.1f);
        auto* item = mine->GetComponent<MineItem>();
        item->Take(hand->transform());
        item->Put();
        gv::Ref<gv::GameObject> enemy = Enemy(name, {0, 0});
        Seconds(8);
        EXPECT_FALSE(mine) << "never went off";
        EXPECT_FALSE(enemy) << "the walker survived";
        for (gv::Ref<gv::GameObject>* o : {&mine, &enemy}) {
            if (*o) world.DestroyImmediate(o->Get());
        }
        world.DestroyImmediate(hand);
        for (gv::GameObject* g : level) world.DestroyImmediate(g);
    }
}

TEST_F(EnemyContentTest, EveryEnemyHurtsACharacterStandingWithinItsReach) {
    struct Case {
        const char* name;
        Vec2 cell;
    };
    // The character stands at x 4.5 on the floor (top at y 0) of a room 4 cells high.
    const Case cases[] = {{"Runner", {0, 0}},  {"Jumper", {2, 0}}, {"Gunship", {-1, 0}},
                          {"Sentry", {-1, 0}}, {"Turret", {4, 3}}, {"MissileLauncher", {-3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<gv::GameObject*> level{Ground({0, -0.5f}, {20, 1}), Ground({0, 4.5f}, {20, 1}),
                                           Ground({-10.5f, 2}, {1, 6}), Ground({10.5f, 2}, {1, 6})};
        Health* character = Character({4.5f, 0.02f});
        gv::GameObject* enemy = Enemy(c.name, c.cell);
        Seconds(6);
        EXPECT_LT(character->Value(), 1000) << "never hurt";
        world.DestroyImmediate(enemy);
        world.DestroyImmediate(&character->gameObject());
        for (gv::GameObject* g : level) world.DestroyImmediate(g);
        Seconds(0.1f);
    }
}

TEST_F(EnemyContentTest, EveryEnemyDiesOfEnoughDamageAndIsCountedOnce) {
    int counted = 0;
    Messenger::SetObserver([&](std::string_view event, Messenger::Args) { counted += event == "OnEnemyDied"; });
    for (const char* name : {"Runner", "Jumper", "Gunship", "Sentry", "Turret", "MissileLauncher"}) {
        SCOPED_TRACE(name);
        counted = 0;
        gv::GameObject* enemy = Enemy(name, {0, 0});
        gv::Ref<gv::GameObject> ref(enemy);
        Seconds(0.1f);
        auto* health = enemy->GetComponent<Health>();
        ASSERT_NE(health, nullptr);
        for (int hit = 0; hit < 10; ++hit) health->ApplyDamage(1, DamageType::Explosive);
        Seconds(0.1f);
        EXPECT_FALSE(ref) << "removed";
        EXPECT_EQ(counted, 1);
    }
}

}  // namespace
