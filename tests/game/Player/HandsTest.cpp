/*
 * Checks how a character picks up, carries, uses, throws and loses items, on a real world with
 * physics. A test usually builds a character with Player and items with Item, then runs a frame so
 * that the hold point reaches the hand bone before Action or Use is called. Results are read from
 * two sides: the item's parent and simulation flag, and the hand-change notifications that the
 * fixture gathers in changes. Gravity is off, so a loose item stays where it was let go and
 * positions can be compared directly.
 */
#include "game/Player/Hands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Layers.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "game/Support/LogCapture.h"
#include "game/Support/TestCharacter.h"
#include "game/World/Health/Health.h"
#include "game/World/Items/BasicItem.h"
#include "game/World/Items/Shield.h"
#include "game/World/Items/ThrowableItem.h"

namespace {

using gv::Vec2;
using gv::Vec3;

// The throw test counts on a physics step of this same length.
constexpr float kFrameSeconds = 0.02f;

class HandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Items are put on layers by name, so the shipped names must be loaded before one is
        // created. The table outlives the test, which is why TearDown resets it.
        gv::Layers::LoadFromFile(std::filesystem::path(GRIMVALE_SOURCE_ASSETS) / gv::Layers::kFile);
        physics.SetGravity({0, 0});
    }
    void TearDown() override { gv::Layers::ResetToBuiltIn(); }

    static int Layer(const char* name) { return test::LayerIndex(name); }

    // health and rig refer to the character built last. changes is not emptied here, so a test
    // that builds several characters and checks the notifications has to clear it itself.
    Hands* Player(Vec2 at, const std::string& bone = "hand") {
        test::TestCharacter character = test::MakeCharacter(world, at, bone);
        health = character.health;
        rig = character.rig;
        character.hands->OnHandsChanged.Subscribe([this](bool has) { changes.push_back(has); });
        return character.hands;
    }

    // The collider and the body are added before T, so both are already on the object when the
    // item component arrives.
    template <class T>
    T* Item(Vec2 at, ItemType type = ItemType::passive) {
        gv::GameObject* object = world.CreateObject("Item");
        object->SetLayer(Layer("Item"));
        object->transform().SetPosition(Vec3(at));
        object->AddComponent<gv::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        object->AddComponent<gv::Rigidbody2D>();
        T* item = object->AddComponent<T>();
        item->itemType = type;
        return item;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrameSeconds);
    }

    // Both halves are needed: an item parented to the hold point but still simulated would be
    // moved by physics as well as by the hand.
    static bool IsHeldBy(const ItemBase& item, const Hands& hands) {
        return item.transform().parent() == &hands.content() && !item.rb2D()->simulated();
    }
    static bool IsLoose(const ItemBase& item) { return !item.transform().parent() && item.rb2D()->simulated(); }

    gv::World world;
    // Members are constructed in order of declaration, so world has to stay above physics, which
    // is built on it.
    gv::PhysicsWorld physics{world};
    Health* health = nullptr;
    gv::SkeletonAnimation* rig = nullptr;
    std::vector<bool> changes;
};

TEST_F(HandsTest, TakesExactlyOneOfTwoItemsInReachCarriesItAndDropsItWhereTheHandIs) {
    Hands* hands = Player({0, 0});
    Frames(1);
    EXPECT_EQ(hands->content().position(), Vec3(0.75f, 1.0f, 0));
    auto* first = Item<BasicItem>({0.75f, 1.0f});
    auto* second = Item<BasicItem>({0.85f, 1.1f});
    // Both items get the same offset, so the positions expected below hold whichever of them is
    // taken.
    first->offset = {0.1f, -0.2f};
    second->offset = first->offset;
    Frames(1);

    hands->Action();
    ASSERT_TRUE(hands->hasItem());
    EXPECT_EQ(changes, std::vector<bool>{true});
    ItemBase* held = hands->item();
    // Which of the two is picked is left open; only that exactly one is. The cast gives both
    // branches a common type.
    ItemBase* other = held == first ? static_cast<ItemBase*>(second) : first;
    EXPECT_TRUE(IsHeldBy(*held, *hands));
    EXPECT_TRUE(IsLoose(*other));
    EXPECT_EQ(held->transform().localPosition(), Vec3(0.1f, -0.2f, 0));

    // Carried along when the character moves.
    hands->transform().SetPosition({5, 0, 0});
    Frames(1);
    // The character's 5, the hand's 0.75 and the item's offset of 0.1 make 5.85; in height, 1.0 -
    // 0.2 = 0.8.
    EXPECT_NEAR(held->transform().position().x, 5.85f, 1e-4f);
    EXPECT_NEAR(held->transform().position().y, 0.8f, 1e-4f);

    // With a full hand the same call drops the item instead of searching, and the item keeps its
    // world position although it loses its parent.
    hands->Action();
    EXPECT_FALSE(hands->hasItem());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(IsLoose(*held));
    EXPECT_NEAR(held->transform().position().x, 5.85f, 1e-4f);
    EXPECT_NEAR(held->transform().position().y, 0.8f, 1e-4f);
}

TEST_F(HandsTest, FindsNothingOutOfReachOrOffTheItemLayersOrWithoutAnItem) {
    Hands* hands = Player({0, 0});
    Item<BasicItem>({3, 1});  // out of reach
    // It lies exactly at the hand, so the layer alone keeps it from being found.
    Item<BasicItem>({0.75f, 1})->gameObject().SetLayer(Layer("Default"));
    gv::GameObject* plain = world.CreateObject("Plain");  // on the item layer but no item
    plain->SetLayer(Layer("Item"));
    plain->transform().SetPosition({0.75f, 1, 0});
    plain->AddComponent<gv::BoxCollider2D>();
    Frames(1);
    hands->Action();
    EXPECT_FALSE(hands->hasItem());
    EXPECT_TRUE(changes.empty());
}

TEST_F(HandsTest, UseDropsOnlyUsableItems) {
    struct Case {
        const char* what;
        ItemType type;
        bool shield;
        bool stillHeld;
    };
    const Case cases[] = {
        {"passive item stays in the hand", ItemType::passive, false, true},
        {"usable plain item is dropped", ItemType::usable, false, false},
        {"usable shield is dropped", ItemType::usable, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list still holds the notifications of the previous case, and the counts below start
        // from zero.
        changes.clear();
        Hands* hands = Player({0, 0});
        ItemBase* item = c.shield ? static_cast<ItemBase*>(Item<Shield>({0.75f, 1}, c.type)) : Item<BasicItem>({0.75f, 1}, c.type);
        Frames(1);
        hands->Action();
        ASSERT_TRUE(hands->hasItem());
        hands->Use();
        EXPECT_EQ(hands->hasItem(), c.stillHeld);
        EXPECT_EQ(IsHeldBy(*item, *hands), c.stillHeld);
        // One notification is the pick-up; a second follows only if Use let the item go.
        EXPECT_EQ(changes.size(), c.stillHeld ? 1u : 2u);
        // The item first: a held one would go with the character.
        world.DestroyImmediate(&item->gameObject());
        world.DestroyImmediate(&hands->gameObject());
    }
    // Nothing carried: nothing happens.
    Hands* empty = Player({0, 0});
    // Clears the pick-ups and drops of the cases above, so that an entry found afterwards could
    // only come from this Use.
    changes.clear();
    empty->Use();
    EXPECT_TRUE(changes.empty());
}

TEST_F(HandsTest, ThrowGoesWhereTheCharacterFacesWithTheSameSpeeds) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing > 0 ? "facing right" : "facing left");
        Hands* hands = Player({0, 0});
        // Facing left is a mirrored x scale on the character, which also moves the hand to x =
        // -0.75; the rock is therefore placed at 0.75 * facing.
        hands->transform().SetLocalScale({facing, 1, 1});
        auto* rock = Item<ThrowableItem>({0.75f * facing, 1}, ItemType::usable);
        rock->throwVelocity = {6, 3};
        Frames(1);
        EXPECT_NEAR(hands->content().position().x, 0.75f * facing, 1e-4f);
        hands->Action();
        ASSERT_TRUE(hands->hasItem());
        // The rock takes on the mirroring from its parent while it is held.
        EXPECT_EQ(rock->transform().lossyScale().x, facing);
        hands->Use();
        EXPECT_FALSE(hands->hasItem());
        EXPECT_TRUE(IsLoose(*rock));
        // Only the sideways part is mirrored: throwVelocity (6, 3) becomes (-6, 3) when facing
        // left.
        EXPECT_EQ(rock->rb2D()->velocity(), Vec2(6 * facing, 3));
        const float before = rock->transform().position().x;
        world.PhysicsStep();
        // One step at speed 6 covers 6 * 0.02 = 0.12, to the side the character faces.
        EXPECT_NEAR(rock->transform().position().x - before, 6 * facing * 0.02f, 1e-4f);
        // The rock is already loose, so here the character can go first without taking it along.
        world.DestroyImmediate(&hands->gameObject());
        world.DestroyImmediate(&rock->gameObject());
    }
}

TEST_F(HandsTest, DyingWhileCarryingLeavesTheItemLooseWhereTheCharacterDied) {
    Hands* hands = Player({2, 0});
    // With a maximum of 1, the single point of damage below is fatal.
    health->SetMaxValue(1);
    health->SetDestroyOnDie(true);
    auto* crate = Item<BasicItem>({2.75f, 1});
    Frames(1);
    hands->Action();
    ASSERT_TRUE(hands->hasItem());
    const Vec3 heldAt = crate->transform().position();
    health->ApplyDamage(1, DamageType::Kinetic);
    // The item is let go within ApplyDamage itself, before another frame runs. Released later, it
    // would be removed together with its parent.
    EXPECT_FALSE(hands->hasItem());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    Frames(1);  // the character is removed at the end of the frame; the crate stays
    ASSERT_FALSE(world.FindObjectByName("Player"));
    EXPECT_TRUE(IsLoose(*crate));
    EXPECT_NEAR(crate->transform().position().x, heldAt.x, 1e-4f);
    EXPECT_NEAR(crate->transform().position().y, heldAt.y, 1e-4f);
}

TEST_F(HandsTest, MissingBoneIsReportedEveryFrameAndLeavesTheHoldPoint) {
    LogCapture log;
    Hands* hands = Player({0, 0}, "claw");
    // A position that is not zero shows that the hold point is left alone and not reset to the
    // origin.
    hands->content().SetLocalPosition({0.1f, 0.2f, 0});
    Frames(3);
    EXPECT_EQ(hands->content().localPosition(), Vec3(0.1f, 0.2f, 0));
    int reports = 0;
    for (const std::string& line : log.Texts()) reports += line == "Hands::Bone not found: claw" ? 1 : 0;
    // Three frames give three reports, so the message is repeated and not limited to the first
    // failure.
    EXPECT_EQ(reports, 3);
}

TEST_F(HandsTest, WaitsForTheSkeletonAndLooksTheBoneUpAgainAfterEveryRebuild) {
    Hands* hands = Player({0, 0});
    // A character whose rig arrives later: the hold point waits for it.
    gv::GameObject* late = world.CreateObject("Late");
    // The skeleton component exists but has no data yet, which is the state that Hands has to wait
    // out.
    auto* lateRig = world.CreateObject("Skeleton")->AddComponent<gv::SkeletonAnimation>();
    lateRig->transform().SetParent(&late->transform(), false);
    Hands* lateHands = late->AddComponent<Hands>();
    lateHands->boneName = "hand";
    Frames(2);
    EXPECT_FALSE(lateHands->valid());
    EXPECT_EQ(lateHands->content().localPosition(), Vec3(0, 0, 0));
    lateRig->SetData(gv::SkeletonLoader::Parse(test::RigWithHandAt(-1.0f, 2.0f), "late.json"));
    Frames(1);  // the frame that finds the skeleton ready only takes note of it
    EXPECT_TRUE(lateHands->valid());
    EXPECT_EQ(lateHands->content().localPosition(), Vec3(0, 0, 0));
    Frames(1);
    EXPECT_NEAR(lateHands->content().position().x, -1.0f, 1e-4f);

    // New rig data: the old bone is gone, the new one is found; one subscription however often.
    Frames(1);
    EXPECT_NEAR(hands->content().position().y, 1.0f, 1e-4f);
    // Three rebuilds in a row would leave extra listeners behind if each one subscribed again.
    for (int i = 0; i < 3; ++i) rig->SetData(gv::SkeletonLoader::Parse(test::RigWithHandAt(-0.3f, 2.0f), "other.json"));
    EXPECT_EQ(rig->OnRebuild.listenerCount(), 1u);
    Frames(1);
    // The x of -0.05 lies 0.25 to the right of the bone's own -0.3, so this character's rig sits
    // off its origin, unlike the late one, where -1.0 came through unchanged.
    EXPECT_NEAR(hands->content().position().x, -0.05f, 1e-4f);
    EXPECT_NEAR(hands->content().position().y, 2.0f, 1e-4f);
}

// Turns the character in its frame update after the rig was posed, as the animation component may.
class LateTurn : public gv::Component {
    GV_COMPONENT(LateTurn)
public:
    // Must stay later than the posing of the rig; turned earlier, the character would be posed on
    // the new side anyway and the test would show nothing.
    int ExecutionOrder() const override { return 50; }
    void Update() override {
        if (turn) transform().SetLocalScale({-1, 1, 1});
    }
    bool turn = false;
};

TEST_F(HandsTest, TurningAfterTheRigWasPosedPutsTheHoldPointOnTheNewSideAtOnce) {
    Hands* hands = Player({0, 0});
    auto* turner = hands->gameObject().AddComponent<LateTurn>();
    Frames(2);
    EXPECT_NEAR(hands->content().position().x, 0.75f, 1e-4f);
    turner->turn = true;
    // A single frame is the point: a hold point that trailed by one frame would still be at 0.75.
    Frames(1);
    EXPECT_NEAR(hands->content().position().x, -0.75f, 1e-4f);
    EXPECT_NEAR(hands->content().position().y, 1.0f, 1e-4f);
}

TEST_F(HandsTest, AnItemDestroyedInTheHandCountsAsReleased) {
    Hands* hands = Player({0, 0});
    auto* bomb = Item<ThrowableItem>({0.75f, 1}, ItemType::usable);
    Frames(1);
    hands->Action();
    // Destruction waits for the frame to run, so the item is still in the hand here. After the
    // frames below, bomb must no longer be used.
    world.Destroy(&bomb->gameObject());
    Frames(2);
    EXPECT_FALSE(hands->hasItem());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
