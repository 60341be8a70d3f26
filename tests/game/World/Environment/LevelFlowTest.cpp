// The life of the character in a level, on the real loop and physics with scripted input: entrance,
// death, the respawn rules, checkpoints, the exit and the spikes of the real templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/Camera/CameraFollow.h"
#include "game/GameComponents.h"
#include "game/Support/BusRecorder.h"
#include "game/World/Environment/CheckPoint.h"
#include "game/World/Environment/ExitMarker.h"
#include "game/World/Environment/InputManager.h"
#include "game/World/Environment/Respawner.h"
#include "game/World/Health/PlayerHealth.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// A plain box of a character: what the respawn flow needs of the real one.
const nlohmann::json kPlayerTemplate = nlohmann::json::parse(R"({
  "name": "Player", "tag": "Player", "layer": "Player",
  "components": [
    {"type": "Rigidbody2D", "fields": {"freezeRotation": true}},
    {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}},
    {"type": "PlayerHealth", "fields": {"m_maxValue": 1, "m_destroyOnDie": true}}
  ]})");

class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::Time::Reset();
        m_previousAssets = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        gv::VirtualInput::Shared().ReleaseAll();
    }
    void TearDown() override {
        gv::VirtualInput::Shared().ReleaseAll();
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
    }

    // Ground along y < 0, the entrance above it at x = 0, a camera, the respawner and its screen.
    void BuildLevel(bool withEntrance = true) {
        gv::GameObject* ground = world.CreateObject("Ground");
        ground->SetLayer(*gv::Layers::NameToIndex("Ground"));
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<gv::BoxCollider2D>()->SetSize({200.0f, 1.0f});
        if (withEntrance) {
            entrance = gv::InstantiateIn(world, gv::Resources::LoadTemplate("Environment/Entrance"), nullptr,
                                         &kEntrancePosition);
        }
        camera = world.CreateObject("Camera")->AddComponent<CameraFollow>();
        recorder = world.CreateObject("Recorder")->AddComponent<BusRecorder>();
        screen = world.CreateObject("RespawnScreen");
        screen->SetActive(false);
        world.BeginConstruction();  // fields first, as a scene file sets them, then wake
        respawner = world.CreateObject("Respawner")->AddComponent<Respawner>();
        respawner->UsePlayerTemplate(&playerTemplate);
        world.CreateObject("RespawnInput")->AddComponent<InputManager>()->m_respawnText = screen;
        world.EndConstruction();
    }
    gv::GameObject* Place(const char* templateName, gv::Vec3 position) {
        return gv::InstantiateIn(world, gv::Resources::LoadTemplate(templateName), nullptr, &position);
    }

    void Frame(float horizontal = 0.0f, bool jump = false) {
        gv::VirtualInput& input = gv::VirtualInput::Shared();
        input.BeginFrame();
        input.SetAxis(gv::InputSource::Script, gv::VirtualInput::kHorizontal, horizontal);
        input.SetButton(gv::InputSource::Script, gv::VirtualInput::kJump, jump);
        input.Resolve();
        world.Frame(kFrameSeconds);
    }
    void Frames(int count, float horizontal = 0.0f) {
        for (int i = 0; i < count; ++i) Frame(horizontal);
    }
    static int FramesFor(float seconds) { return static_cast<int>(seconds / kFrameSeconds + 0.5f); }

    gv::GameObject* Player() const { return respawner->CurrentPlayer(); }
    void KillPlayer() { Player()->GetComponent<PlayerHealth>()->ApplyDamage(1, DamageType::Kinetic); }
    int Respawns() const { return recorder->Count("OnPlayerRespawned"); }

    static constexpr gv::Vec3 kEntrancePosition{0.0f, 0.5f, 0.0f};
    gv::World world;
    gv::PhysicsWorld physics{world};
    gv::ObjectTemplate playerTemplate{"Player", "test player", kPlayerTemplate};
    gv::GameObject* entrance = nullptr;
    gv::GameObject* screen = nullptr;
    CameraFollow* camera = nullptr;
    BusRecorder* recorder = nullptr;
    Respawner* respawner = nullptr;

private:
    std::filesystem::path m_previousAssets;
};

TEST_F(LevelFlowTest, CharacterStartsAtTheEntranceWithTheCameraOnIt) {
    BuildLevel();
    Frame();
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->transform().position().x, 0.0f);
    EXPECT_EQ(camera->Target(), &Player()->transform());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnPlayerRespawned"}));
}

TEST_F(LevelFlowTest, LevelWithoutEntranceCreatesNoCharacter) {
    BuildLevel(false);
    Frames(10);
    EXPECT_EQ(Player(), nullptr);
    EXPECT_EQ(Respawns(), 0);
}

TEST_F(LevelFlowTest, StickHeldThroughDeathDoesNotRespawnButAFreshPushDoes) {
    BuildLevel();
    auto dieRunningAndComeBackByPush = [&](int respawnsBefore) {
        Frames(20, 1.0f);  // running right, then dying with the stick held
        KillPlayer();
        Frames(FramesFor(2.0f), 1.0f);
        EXPECT_EQ(Respawns(), respawnsBefore);
        Frame(0.0f);  // back to rest ...
        Frame(1.0f);  // ... and pushed again
        EXPECT_EQ(Respawns(), respawnsBefore + 1);
        EXPECT_FALSE(screen->activeSelf());
    };
    dieRunningAndComeBackByPush(1);
    // A life ended at rest and brought back by the countdown leaves the sticks seen at rest ...
    Frames(5);
    KillPlayer();
    Frames(FramesFor(4.3f));
    EXPECT_EQ(Respawns(), 3);
    // ... which must not let the next death's held stick count as a fresh push.
    dieRunningAndComeBackByPush(3);
}

TEST_F(LevelFlowTest, JumpCountsOnlyAfterHalfASecond) {
    BuildLevel();
    Frame();
    KillPlayer();
    EXPECT_TRUE(screen->activeSelf());
    Frames(FramesFor(0.4f));
    Frame(0.0f, true);
    Frame(0.0f, false);
    EXPECT_EQ(Respawns(), 1);
    Frames(FramesFor(0.2f));
    Frame(0.0f, true);
    EXPECT_EQ(Respawns(), 2);
    EXPECT_FALSE(screen->activeSelf());
    // The countdown's automatic respawn was cancelled with the screen.
    Frames(FramesFor(5.0f));
    EXPECT_EQ(Respawns(), 2);
}

TEST_F(LevelFlowTest, DoingNothingRespawnsAfterTheCountdown) {
    BuildLevel();
    Frame();
    gv::Ref<gv::GameObject> dead = Player();
    KillPlayer();
    Frame();
    EXPECT_FALSE(dead);  // the character removed itself
    Frames(FramesFor(4.1f));
    EXPECT_EQ(Respawns(), 1);
    Frames(FramesFor(0.15f));
    EXPECT_EQ(Respawns(), 2);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(Player()->transform().position().x, 0.0f);
}

TEST_F(LevelFlowTest, OlderCheckpointDoesNotMoveTheRespawnBack) {
    BuildLevel();
    Place("Environment/Checkpoint", {10.5f, 0.5f, 0.0f});
    Place("Environment/Checkpoint", {20.5f, 0.5f, 0.0f});
    Frame();
    for (float x : {10.5f, 20.5f, 10.5f}) {
        Player()->transform().SetPosition({x, 0.5f, 0.0f});
        Frames(5);
    }
    KillPlayer();
    Frames(FramesFor(4.3f));
    ASSERT_EQ(Respawns(), 2);
    EXPECT_FLOAT_EQ(Player()->transform().position().x, 20.5f);
}

TEST_F(LevelFlowTest, ExitEndsTheLevelOncePerEntry) {
    BuildLevel();
    Place("Environment/Exit", {5.5f, 0.5f, 0.0f});
    Frame();
    for (int entry = 1; entry <= 2; ++entry) {
        Player()->transform().SetPosition({5.5f, 0.5f, 0.0f});
        Frames(30);  // standing in the exit
        EXPECT_EQ(recorder->Count("OnLevelEnded"), entry);
        Player()->transform().SetPosition({0.0f, 0.5f, 0.0f});
        Frames(5);
    }
}

TEST_F(LevelFlowTest, SpikesKillTheCharacter) {
    BuildLevel();
    Place("Traps/Spikes", {3.5f, 0.5f, 0.0f});
    Frame();
    gv::Ref<gv::GameObject> first = Player();
    first->transform().SetPosition({3.5f, 2.0f, 0.0f});
    Frames(60);  // falls onto them
    EXPECT_EQ(recorder->Count("OnPlayerDied"), 1);
    EXPECT_FALSE(first);
}

}  // namespace

namespace {

TEST_F(LevelFlowTest, SkinChangeSwapsTheLivingCharacterInPlace) {
    BuildLevel();
    Frame();
    gv::Ref<gv::GameObject> old = Player();
    old->transform().SetPosition({4.0f, 0.5f, 0.0f});
    Frame();
    Messenger::Invoke(Events::OnPlayerSkinSelected);
    Frame();
    EXPECT_FALSE(old);
    ASSERT_NE(Player(), nullptr);
    EXPECT_NEAR(Player()->transform().position().x, 4.0f, 1e-3f);
    EXPECT_EQ(camera->Target(), &Player()->transform());
    EXPECT_EQ(Respawns(), 1);  // a swap is no respawn

    KillPlayer();
    Frame();
    Messenger::Invoke(Events::OnPlayerSkinSelected);  // nobody to dress while dead
    Frame();
    EXPECT_EQ(Player(), nullptr);
}

TEST(ExitMarkerTest, ArrowSitsOnTheExitOrOnTheNearestEdgePointingAtIt) {
    std::vector<gv::Vec3> path;
    const gv::Vec2 lowerLeft{0.0f, 0.0f};
    const gv::Vec2 upperRight{16.0f, 9.0f};
    struct Case {
        gv::Vec2 exit;
        gv::Vec2 position;
        float degrees;
    };
    const Case cases[] = {
        {{5.0f, 3.0f}, {5.0f, 3.0f}, -180.0f},    // inside: on the exit, upside down
        {{16.0f, 9.0f}, {16.0f, 9.0f}, -180.0f},  // the bounds count as inside
        {{30.0f, 4.0f}, {16.0f, 4.0f}, -90.0f},   // right of the screen: right edge, pointing right
        {{-7.0f, 2.0f}, {0.0f, 2.0f}, 90.0f},     // left
        {{8.0f, -5.0f}, {8.0f, 0.0f}, -180.0f},   // below: pointing down
    };
    for (const Case& c : cases) {
        const ExitMarker::Placement placed = ExitMarker::Place(lowerLeft, upperRight, c.exit, path);
        EXPECT_NEAR(placed.position.x, c.position.x, 1e-4f) << c.exit.x << "," << c.exit.y;
        EXPECT_NEAR(placed.position.y, c.position.y, 1e-4f) << c.exit.x << "," << c.exit.y;
        EXPECT_NEAR(std::remainder(placed.rotationDegrees - c.degrees, 360.0f), 0.0f, 1e-3f) << c.exit.x;
    }
    // Above and to the right: the edge ends clamp it to the corner.
    const ExitMarker::Placement corner = ExitMarker::Place(lowerLeft, upperRight, {30.0f, 20.0f}, path);
    EXPECT_NEAR(corner.position.x, 16.0f, 1e-4f);
    EXPECT_NEAR(corner.position.y, 9.0f, 1e-4f);
    EXPECT_EQ(path.size(), 5u);
}

}  // namespace
