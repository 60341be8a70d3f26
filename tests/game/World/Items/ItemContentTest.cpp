// The shipped item templates on the real loop: terminals, the carried shield, the crate.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/GameComponents.h"
#include "game/Support/TestCharacter.h"
#include "game/World/Items/ItemBase.h"
#include "game/World/Items/Terminal.h"

namespace {

using gv::Vec2;
using gv::Vec3;

// Runs the shipped templates in a fresh world for each test, stepped by hand at 0.02 s a frame.
// The physics holds on to the world it is built from, so the world must be declared first and is
// destroyed last.
class ItemContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousRoot = gv::Resources::Root();
        // The root has to point at the shipped assets before the layers are read from them.
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
    }
    void TearDown() override {
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousRoot);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02f);
    }
    // A fresh snapshot of docked, carried and loose items alike, so its size shows whether a
    // terminal has made another one.
    std::vector<ItemBase*> Items() const {
        std::vector<ItemBase*> items;
        world.FindObjectsOfType(items);
        return items;
    }
    // The position is the middle of the box: at y -0.5 with height 1, the top lies at y 0.
    gv::GameObject* Ground(Vec2 at, Vec2 size) {
        gv::GameObject* ground = world.CreateObject("Ground");
        ground->SetLayer(test::LayerIndex("Ground"));
        ground->transform().SetPosition(Vec3(at));
        ground->AddComponent<gv::BoxCollider2D>()->SetSize(size);
        return ground;
    }

    gv::World world;
    gv::PhysicsWorld physics{world};
    std::filesystem::path m_previousRoot;
};

// Follows one terminal through dock, take, throw and refill, then through the loss of the second
// item while it is held. The item count tells the stages apart: 1 while the first is docked or
// carried, 2 after the refill, 1 again at the end.
TEST_F(ItemContentTest, TerminalRefillsOnlyOnceItsItemIsTakenAndLetGoAndStopsWhenItIsDestroyedInTheHand) {
    // There is no floor here, so without this the character and the thrown item would fall.
    physics.SetGravity({0, 0});
    gv::GameObject* terminalObject = gv::Instantiate("Items/CanisterTerminal", nullptr, {0, 0.5f, 0});
    auto* terminal = terminalObject->GetComponent<Terminal>();
    Frames(3);
    ASSERT_EQ(Items().size(), 1u);
    ItemBase* docked = Items().front();
    EXPECT_FALSE(docked->rb2D()->simulated());
    // The terminal stands at y 0.5 and its item is held 0.1 above that.
    EXPECT_NEAR(docked->transform().position().y, 0.6f, 1e-4f);

    // The character's hold point on the terminal's spot: it takes the docked item.
    test::TestCharacter character = test::MakeCharacter(world, {-0.75f, -0.4f});
    Frames(1);
    character.hands->Action();
    ASSERT_EQ(character.hands->item(), docked);
    Frames(3);
    EXPECT_EQ(Items().size(), 1u) << "nothing new while the item is carried";

    character.hands->Use();  // thrown: let go, simulated again
    Frames(1);
    ASSERT_EQ(Items().size(), 2u);
    // Fetched through its object as an ItemBase, so that it can be compared with the item docked
    // first.
    ItemBase* next = terminal->currentItem()->gameObject().GetComponent<ItemBase>();
    EXPECT_NE(next, docked);
    EXPECT_FALSE(next->rb2D()->simulated());
    Frames(3);
    EXPECT_EQ(Items().size(), 2u);

    // Taken again and destroyed in the hand (as a bomb goes off): the supply ends.
    character.object->transform().SetPosition({-0.75f, -0.4f, 0});
    Frames(1);
    character.hands->Action();
    ASSERT_EQ(character.hands->item(), next);
    world.Destroy(&next->gameObject());
    // Five frames would be enough for a refill, as one was after the throw. The single item left
    // is the thrown one.
    Frames(5);
    EXPECT_EQ(terminal->currentItem(), nullptr);
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_FALSE(character.hands->hasItem());
}

TEST_F(ItemContentTest, CarriedShieldStillStopsProjectiles) {
    physics.SetGravity({0, 0});
    test::TestCharacter character = test::MakeCharacter(world, {0, 0});
    gv::Instantiate("Items/Shield", nullptr, {0.75f, 1, 0});
    Frames(1);
    character.hands->Action();
    ASSERT_TRUE(character.hands->hasItem());
    // The character walks a little, the shield with it, before the shot comes.
    character.object->GetComponent<gv::Rigidbody2D>()->SetVelocity({1, 0});
    Frames(10);
    // Read after the walk, so the shot starts 4 units to the right of where the shield is now, not
    // where it was picked up.
    const float shieldX = character.hands->item()->transform().position().x;

    gv::GameObject* bullet = world.CreateObject("Bullet");
    bullet->SetLayer(test::LayerIndex("Projectile"));
    bullet->transform().SetPosition({shieldX + 4, 0.85f, 0});
    bullet->AddComponent<gv::CircleCollider2D>()->SetRadius(0.1f);
    bullet->AddComponent<gv::Rigidbody2D>()->SetVelocity({-10, 0});
    // 40 frames are 0.8 s, in which a free bullet at speed 10 flies 8 units, twice the gap. Ending
    // up still to the right of the shield means it was stopped.
    Frames(40);
    EXPECT_GT(bullet->transform().position().x, character.hands->item()->transform().position().x);
}

TEST_F(ItemContentTest, LooseCrateRestsOnTheGroundAndCarriesTheCharacter) {
    Ground({0, -0.5f}, {10, 1});
    gv::GameObject* crate = gv::Instantiate("Items/Crate", nullptr, {0, 0.6f, 0});
    test::TestCharacter character = test::MakeCharacter(world, {0, 2.5f});
    Frames(100);
    // With the ground's top at y 0, the crate's middle rests at half its height, 0.4375. Its top
    // is then at 0.875, and the character's origin sits 0.8 above that, at 1.675.
    EXPECT_NEAR(crate->transform().position().y, 0.4375f, 0.05f);
    EXPECT_NEAR(character.object->transform().position().y, 0.875f + 0.8f, 0.05f);
}

}  // namespace
