// Drop shadows under sprites, mirrored enemies and whole tile layers, and the slow drift of a
// background layer.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileObjectFactory.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Effects/EnemyShadow.h"
#include "game/Effects/ParallaxNoise.h"
#include "game/Effects/SpriteShadow.h"
#include "game/Effects/TilemapShadow.h"
#include "game/GameComponents.h"

namespace {

// One step of the world, in seconds; 1200 of them make 20 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Registers the engine's and the game's components before each test and gives each test a world of
// its own.
class ShadowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
    }
    gv::World world;
};

TEST_F(ShadowsTest, ASpriteGetsOneTintedCopyJustBehindItAtTheDefaultOffset) {
    gv::GameObject* crate = world.CreateObject("Crate");
    auto* sprite = crate->AddComponent<gv::SpriteRenderer>();
    // The sprite, its sorting layer and its order are set before the shadow is added, since the
    // copy takes over all three.
    sprite->SetSprite("tile/crate");
    sprite->SetSortingLayer("Items");
    sprite->SetOrderInLayer(4);
    crate->AddComponent<SpriteShadow>();
    world.Frame(kFrame);
    world.Frame(kFrame);  // the copy is made once, on the first frame

    // A copy made on every frame would show up here as a second child.
    ASSERT_EQ(crate->transform().childCount(), 1u);
    gv::GameObject& shadow = crate->transform().GetChild(0)->gameObject();
    EXPECT_EQ(shadow.name(), "Crate_shadow");
    // To the right and down by the same amount.
    EXPECT_EQ(shadow.transform().localPosition(), gv::Vec3(0.15f, -0.15f, 0.0f));
    auto* copy = shadow.GetComponent<gv::SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sprite(), "tile/crate");
    EXPECT_EQ(copy->sortingLayerName(), "Items");
    // One below the sprite's 4 in the same sorting layer, which puts the copy directly behind it.
    EXPECT_EQ(copy->orderInLayer(), 3);
    EXPECT_EQ(copy->color(), gv::Color(0, 0, 0, 0.25f));
}

TEST_F(ShadowsTest, AnEnemyShadowStaysOnTheSameWorldSideWhenTheEnemyTurns) {
    gv::GameObject* runner = world.CreateObject("Runner");
    runner->transform().SetPosition({10, 2, 0});
    runner->AddComponent<gv::SpriteRenderer>()->SetSprite("enemy/runner");
    auto* shadow = runner->AddComponent<EnemyShadow>();
    world.Frame(kFrame);
    ASSERT_NE(shadow->shadowTransform(), nullptr);
    EXPECT_EQ(shadow->shadowTransform()->localScale(), gv::Vec3(1, 1, 1));
    // Kept as the reference: after the turn the shadow must still lie at this place in the world.
    const gv::Vec3 facingRight = shadow->shadowTransform()->position();

    // Turning is done by mirroring the whole object, which would carry a child to the other side
    // along with it.
    runner->transform().SetLocalScale({-1, 1, 1});
    world.Frame(kFrame);
    // The local offset is flipped to cancel the mirroring: -0.15 times the scale of -1 is +0.15,
    // so the shadow stays at x 10.15 in the world, as before the turn.
    EXPECT_EQ(shadow->shadowTransform()->localPosition(), gv::Vec3(-0.15f, -0.15f, 0.0f));
    const gv::Vec3 facingLeft = shadow->shadowTransform()->position();
    EXPECT_NEAR(facingLeft.x, facingRight.x, 1e-5f);
    EXPECT_NEAR(facingLeft.y, facingRight.y, 1e-5f);
}

// Makes an object at every cell painted with a tile object brush, and counts them.
class CountingFactory : public gv::TileObjectFactory {
public:
    gv::Ref<gv::GameObject> CreateTileObject(const gv::TileBrush&, gv::Vec2i,
                                             gv::TilemapLayer& layer) override {
        ++made;
        return layer.group().world().CreateObject("Made");
    }
    // Does nothing, so made counts the objects ever asked for and does not fall when one is
    // removed.
    void DestroyTileObject(gv::Ref<gv::GameObject>) override {}
    int made = 0;
};

TEST_F(ShadowsTest, ATileLayerShadowCopiesEveryCellOfTheLayerAndMakesNoTileObjects) {
    gv::GameObject* level = world.CreateObject("Level");
    auto* group = level->AddComponent<gv::TilemapGroup>();
    // Two brushes: plain ground, and a coin that names a tile object. Only the coin should reach
    // the factory.
    group->SetBrushes(gv::TileBrushSet::Parse(nlohmann::json::parse(R"({"version": 1, "brushes": [
        {"id": 1, "name": "Ground", "solid": true, "tile": {"rule": "fixed", "tile": 1}},
        {"id": 2, "name": "Coin", "solid": false, "tileObject": "Collectibles/Coin", "tile": {"rule": "fixed", "tile": 2}}]})"),
                                              "brushes"));
    CountingFactory factory;
    // Set before any cell is painted, because the factory is called while the coin is being
    // painted.
    group->SetTileObjectFactory(&factory);
    gv::TilemapLayer& ground = group->AddLayer("Ground");
    // Cells -3..5 by 0..7, the corners set, ground along the bottom and one coin.
    ground.SetTile(-3, 0, gv::TileData::BrushTile(1));
    ground.SetTile(5, 7, gv::TileData::BrushTile(1));
    // Paints the corner at -3 a second time with the same brush, which changes nothing.
    for (int x = -3; x <= 5; ++x) ground.SetTile(x, 0, gv::TileData::BrushTile(1));
    ground.SetTile(0, 3, gv::TileData::BrushTile(2));
    // The ten cells or so of ground ask for no object, the coin for one. It is made at once,
    // before any frame has run.
    ASSERT_EQ(factory.made, 1);
    auto* renderer = level->AddComponent<gv::TilemapRenderer>();
    renderer->SetLayer("Ground");
    renderer->SetSortingLayer("Tiles");
    renderer->SetOrderInLayer(5);
    auto* shadow = level->AddComponent<TilemapShadow>();
    world.Frame(kFrame);

    gv::TilemapGroup* copy = shadow->shadowTilemap();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().name(), "Ground_shadow");
    EXPECT_EQ(copy->transform().localPosition(), gv::Vec3(0.15f, -0.15f, 0.0f));
    const gv::TilemapLayer* cells = copy->FindLayer("Ground");
    ASSERT_NE(cells, nullptr);
    // A corner and a size: from -3 to 5 are 9 columns, from 0 to 7 are 8 rows.
    EXPECT_EQ(cells->extent(), (gv::RectI{-3, 0, 9, 8}));
    for (int y = 0; y <= 7; ++y) {
        // Empty cells are compared as well, so a stray tile in the copy fails just as a missing
        // one does.
        for (int x = -3; x <= 5; ++x) EXPECT_EQ(cells->GetTile(x, y), ground.GetTile(x, y)) << x << "," << y;
    }
    EXPECT_EQ(factory.made, 1) << "the copy's coin makes no second coin";
    // The coin's cell is in the copy, as the loop has shown, yet no object belongs to it.
    EXPECT_EQ(cells->tileObjectCount(), 0u);
    auto* look = copy->gameObject().GetComponent<gv::TilemapRenderer>();
    ASSERT_NE(look, nullptr);
    // One below the renderer's 5, so the layer is drawn over its own shadow.
    EXPECT_EQ(look->orderInLayer(), 4);
    EXPECT_EQ(look->color(), gv::Color(0, 0, 0, 0.25f));
    EXPECT_EQ(look->glowColor().a, 0.0f) << "a shadow casts no light";
}

TEST_F(ShadowsTest, ABackgroundLayerDriftsOnlyAlongTheAxesItFollowsAndWithinItsReach) {
    gv::GameObject* level = world.CreateObject("Level");
    level->transform().SetPosition({4, 2, 0});
    level->AddComponent<gv::TilemapGroup>()->AddLayer("Background");
    auto* renderer = level->AddComponent<gv::TilemapRenderer>();
    renderer->SetLayer("Background");
    // The layer follows the camera along x only. The drift keeps to the same axes, so a factor of
    // 0 must hold y still.
    renderer->SetParallaxFactor({0.5f, 0.0f});
    auto* drift = level->AddComponent<ParallaxNoise>();  // factor 1, speed 0.5
    // Read before the first frame: the start is already taken from the object's position when the
    // component is added.
    EXPECT_EQ(drift->startPosition(), gv::Vec3(4, 2, 0));
    float widest = 0.0f;
    for (int i = 0; i < 1200; ++i) {
        world.Frame(kFrame);
        const gv::Vec3 p = drift->layerPosition();
        // Compared exactly on every frame, since an axis that is not followed gets no drift at
        // all, not merely a small one.
        EXPECT_EQ(p.y, 2.0f);
        // Keeps the greatest distance from the start to either side, so one bound checks both
        // directions.
        widest = std::max(widest, std::abs(p.x - 4.0f));
    }
    EXPECT_GT(widest, 0.01f) << "it moves";
    EXPECT_LE(widest, 0.25f);

    // Paused, the drift stands still with game time.
    const gv::Vec3 before = drift->layerPosition();
    // The time scale is shared by the whole process, so it is set back to 1 right after the paused
    // frames, before anything is checked.
    gv::Time::SetTimeScale(0.0f);
    // The frames still run and are given their usual length; only the scaled game time stands
    // still.
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    gv::Time::SetTimeScale(1.0f);
    EXPECT_EQ(drift->layerPosition(), before);
}

}  // namespace
