// A generated run in the real "Generator" scene: the level is built for the number in the mailbox, the
// run's events are counted, and the end stores the progress and hands the results on.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Render/TextMesh.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Camera/CameraBounds.h"
#include "game/Camera/CameraFollow.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/Helpers/GeneratorManager.h"
#include "game/Helpers/LevelManager.h"
#include "game/Mail/Mail.h"
#include "game/Services/ServicesFixture.h"
#include "game/Support/LogCapture.h"
#include "game/World/Environment/Respawner.h"
#include "game/World/Health/PlayerHealth.h"

namespace {

class LevelRunsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Mail::ResetAfterShutdown();  // a new run: the last test's world took its mailbox along
        gv::Time::Reset();
        m_previousAssets = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        m_physics = std::make_unique<gv::PhysicsWorld>(*m_world);
    }
    void TearDown() override {
        m_physics.reset();
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
        ServicesFixture::TearDown();
    }
    GeneratorManager* Manager() const { return m_world->FindObjectOfType<GeneratorManager>(); }

    std::unique_ptr<gv::PhysicsWorld> m_physics;

private:
    std::filesystem::path m_previousAssets;
};

TEST_F(LevelRunsTest, RunCountsItsEventsAndEndsOnceIntoTheNextLevel) {
    LogCapture log;
    Mail::AddPackage(GeneratorManager::kScene, "isGenerator", Boxed(true));
    Mail::AddPackage(GeneratorManager::kScene, "LevelNumber", Boxed(int32_t{4}));
    ASSERT_TRUE(m_world->scenes().LoadSceneNow(GeneratorManager::kScene));
    m_world->Frame(1.0f / 60.0f);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->levelNumber, 4);

    // The level is built, and the camera may roam exactly over its ground.
    auto* group = m_world->FindObjectOfType<gv::TilemapGroup>();
    ASSERT_NE(group, nullptr);
    const gv::TilemapLayer* ground = group->FindLayer("Ground");
    ASSERT_GT(ground->gridWidth(), 20);
    const CameraBounds* bounds = CameraFollow::SceneInstance()->gameObject().GetComponent<CameraBounds>();
    EXPECT_FLOAT_EQ(bounds->bounds.size.x, static_cast<float>(ground->gridWidth()));
    ASSERT_NE(m_world->FindWithTag("Respawn"), nullptr);
    ASSERT_NE(m_world->FindWithTag("Finish"), nullptr);

    const int32_t coinsBefore = Context::Data().GetMain().coins;
    for (Events e : {Events::OnCoinCollected, Events::OnCoinCollected, Events::OnModuleCollected,
                     Events::OnPlayerDied, Events::OnEnemyDied}) {
        Messenger::Invoke(e);
    }
    Messenger::Invoke(Events::OnAdsChestShowed, {Boxed(int32_t{10})});
    EXPECT_EQ(Manager()->coins, 12);
    Messenger::Invoke(Events::OnLevelEnded);
    Messenger::Invoke(Events::OnLevelEnded);  // the exit entered twice before the scene changes

    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "LevelNumber", -1), 5);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Coins", -1), 12);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Modules", -1), 1);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Deaths", -1), 1);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Enemies", -1), 1);
    EXPECT_TRUE(Mail::GetPackage<bool>("PostLevel", "isGenerator", false));
    EXPECT_FALSE(Mail::GetPackage<bool>("PostLevel", "End", true));
    EXPECT_EQ(Context::Data().GetMain().coins, coinsBefore + 12);  // once, not twice
    EXPECT_EQ(Context::Data().GetGenerator().level, 5);
    EXPECT_TRUE(Context::Instance()->FlushSaves());
    EXPECT_TRUE(std::filesystem::exists(m_folder / Context::DataPath));

    // There is no results scene yet: the next level starts in its place.
    m_world->Frame(1.0f / 60.0f);
    m_world->Frame(1.0f / 60.0f);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->levelNumber, 5);
    EXPECT_EQ(Manager()->coins, 0);
    bool told = false;
    for (const std::string& line : log.Texts()) told |= line.find("no PostLevel scene") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(LevelRunsTest, DeathInTheSceneShowsTheCountdownInTheSetsColourUntilTheCharacterIsBack) {
    constexpr float kFrameSeconds = 1.0f / 60.0f;
    ASSERT_TRUE(m_world->scenes().LoadSceneNow(GeneratorManager::kScene));
    m_world->Frame(kFrameSeconds);
    Respawner* respawner = Respawner::SceneInstance();
    ASSERT_NE(respawner, nullptr);
    ASSERT_NE(respawner->CurrentPlayer(), nullptr);  // the real character, at the entrance
    gv::Transform* screenSpot = CameraFollow::SceneInstance()->transform().Find("RespawnScreen");
    ASSERT_NE(screenSpot, nullptr);  // hidden, in front of the camera
    gv::GameObject* screen = &screenSpot->gameObject();
    EXPECT_FALSE(screen->activeSelf());

    // A fresh character shrugs off hits for a moment: the death comes once that is over.
    auto* health = respawner->CurrentPlayer()->GetComponent<PlayerHealth>();
    for (int i = 0; i < 600 && health->InSpawnGrace(); ++i) m_world->Frame(kFrameSeconds);
    ASSERT_FALSE(health->InSpawnGrace());
    health->ApplyDamage(1, DamageType::Kinetic);
    m_world->Frame(kFrameSeconds);
    m_world->Frame(kFrameSeconds);
    EXPECT_TRUE(screen->activeSelf());
    const gv::TextMesh* digits = screen->GetComponentInChildren<gv::TextMesh>(true);
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->text(), "3");
    EXPECT_EQ(Context::Data().CurrentLevelType(), GVData::LevelType::Sprint);
    EXPECT_EQ(digits->color(), gv::Color(0.0f, 1.0f, 1.0f, 1.0f));
    for (int i = 0; i < 90; ++i) m_world->Frame(kFrameSeconds);  // 1.5 s
    EXPECT_EQ(digits->text(), "2");
    for (int i = 0; i < 170; ++i) m_world->Frame(kFrameSeconds);  // past 4.2 s
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_NE(respawner->CurrentPlayer(), nullptr);
}

TEST_F(LevelRunsTest, HandMadeRunUnlocksTheNextLevelAndKeepsTheBestModuleCount) {
    LogCapture log;
    ASSERT_TRUE(m_world->scenes().LoadSceneNow(LevelManager::kScene));
    m_world->Frame(1.0f / 60.0f);
    auto* manager = m_world->FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    GVData::GData& data = Context::Instance()->Progress();
    const GVData::LevelType type = data.CurrentLevelType();
    const int32_t first = data.CurrentLevelId(type);
    EXPECT_EQ(manager->levelNumber, 1);
    ASSERT_NE(m_world->FindWithTag("Respawn"), nullptr);  // the map's entrance came with its tiles
    GVData::GLevelData* record = data.FindLevelDataById(type, first);
    ASSERT_NE(record, nullptr);
    record->SetModules(3);  // an earlier, better run

    const int32_t coinsBefore = data.GetMain().coins;
    for (Events e : {Events::OnCoinCollected, Events::OnModuleCollected, Events::OnModuleCollected})
        Messenger::Invoke(e);
    // A rewarded chest's coins join the run's.
    Messenger::Invoke(Events::OnAdsChestShowed, {Boxed(int32_t{100})});
    Messenger::Invoke(Events::OnLevelEnded);
    Messenger::Invoke(Events::OnLevelEnded);

    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Modules", -1), 2);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Coins", -1), 101);
    EXPECT_FALSE(Mail::GetPackage<bool>("PostLevel", "End", true));
    EXPECT_EQ(data.GetMain().coins, coinsBefore + 101);
    EXPECT_EQ(data.FindLevelDataById(type, first)->modules, 3);
    const int32_t next = data.CurrentLevelId(type);
    EXPECT_NE(next, first);
    EXPECT_TRUE(data.IsLevelWasOpened(type, next));

    // No results scene yet: the next level of the set is played in its place.
    m_world->Frame(1.0f / 60.0f);
    m_world->Frame(1.0f / 60.0f);
    manager = m_world->FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->levelNumber, 2);
}

}  // namespace
