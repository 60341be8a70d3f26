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
#include "engine/Tween/TweenEngine.h"
#include "engine/Render/TextMesh.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Camera/CameraBounds.h"
#include "game/Camera/CameraFollow.h"
#include "game/GVData/Context.h"
#include "game/GameComponents.h"
#include "game/Helpers/GeneratorManager.h"
#include "game/Helpers/LevelManager.h"
#include "game/Helpers/PostLevelManager.h"
#include "game/Mail/Mail.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/Services/Ads/AutoAdPresenter.h"
#include "game/Services/ServicesFixture.h"
#include "game/Support/LogCapture.h"
#include "game/World/Environment/Respawner.h"
#include "game/World/Health/PlayerHealth.h"

namespace {

// Runs whole scenes from the source assets on top of the services fixture, which supplies the
// world and the save folder.
class LevelRunsTest : public ServicesFixture {
protected:
    // The order matters. The base fixture comes first because the physics world is built on its
    // m_world, the asset root is set before the layers are loaded from it, and the components are
    // registered before any test loads a scene that uses them.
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
    // Undoes SetUp in reverse. The physics world refers to m_world, so it goes before the base
    // fixture is torn down, and the layers and asset root are put back for tests that follow in
    // the same process.
    void TearDown() override {
        m_physics.reset();
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
        ServicesFixture::TearDown();
    }
    // Searches the world on every call instead of keeping a pointer, since a scene change replaces
    // the objects. The result is null when the scene has no such manager.
    GeneratorManager* Manager() const { return m_world->FindObjectOfType<GeneratorManager>(); }

    std::unique_ptr<gv::PhysicsWorld> m_physics;

private:
    // The asset root that was in force before SetUp, kept so that TearDown can restore it.
    std::filesystem::path m_previousAssets;
};

TEST_F(LevelRunsTest, RunCountsItsEventsAndEndsOnceIntoTheNextLevel) {
    LogCapture log;
    // The mailbox is filled before the scene loads, because the manager takes its level number
    // from there; 4 is the number checked below.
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
    // The camera bounds must be as wide as the ground that was just generated, so they cannot be a
    // fixed size stored in the scene.
    EXPECT_FLOAT_EQ(bounds->bounds.size.x, static_cast<float>(ground->gridWidth()));
    ASSERT_NE(m_world->FindWithTag("Respawn"), nullptr);
    ASSERT_NE(m_world->FindWithTag("Finish"), nullptr);

    // The saved total is compared by difference, so the test does not depend on how many coins the
    // progress starts with.
    const int32_t coinsBefore = Context::Data().GetMain().coins;
    for (Events e : {Events::OnCoinCollected, Events::OnCoinCollected, Events::OnModuleCollected,
                     Events::OnPlayerDied, Events::OnEnemyDied}) {
        Messenger::Invoke(e);
    }
    // The chest's 10 coins are added to the two collected one by one, which makes 12.
    Messenger::Invoke(Events::OnAdsChestShowed, {Boxed(int32_t{10})});
    EXPECT_EQ(Manager()->coins, 12);
    Messenger::Invoke(Events::OnLevelEnded);
    // The second event must change nothing. If it were counted, the saved total would grow by 24
    // instead of 12 and the level could move on to 6.
    Messenger::Invoke(Events::OnLevelEnded);  // the exit entered twice before the scene changes

    // Each fallback differs from the expected value: -1 for the numbers, and the opposite truth
    // value for the flags. A package that was never sent therefore fails the check instead of
    // passing by accident. The level number is already the next one, 4 + 1 = 5.
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "LevelNumber", -1), 5);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Coins", -1), 12);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Modules", -1), 1);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Deaths", -1), 1);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Enemies", -1), 1);
    EXPECT_TRUE(Mail::GetPackage<bool>("PostLevel", "isGenerator", false));
    EXPECT_FALSE(Mail::GetPackage<bool>("PostLevel", "End", true));
    EXPECT_EQ(Context::Data().GetMain().coins, coinsBefore + 12);  // once, not twice
    EXPECT_EQ(Context::Data().GetGenerator().level, 5);
    // Flushing comes before the file check, so that the pending progress is on disk when the test
    // looks for it.
    EXPECT_TRUE(Context::Instance()->FlushSaves());
    EXPECT_TRUE(std::filesystem::exists(m_folder / Context::DataPath));

    // Straight on to the results, which continue into the next generated level.
    m_world->Frame(1.0f / 60.0f);
    m_world->Frame(1.0f / 60.0f);
    auto* results = m_world->FindObjectOfType<PostLevelManager>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->m_coins, 12);
    EXPECT_TRUE(results->m_generator);
    // The results address the next run to the generator scene under the same two keys this test
    // filled at the start, which closes the loop from one generated level to the next.
    EXPECT_EQ(Mail::GetPackage<int32_t>(GeneratorManager::kScene, "LevelNumber", -1), 5);
    EXPECT_TRUE(Mail::GetPackage<bool>(GeneratorManager::kScene, "isGenerator", false));
}

// Follows one death through the real scene: the screen starts hidden, appears with the countdown,
// and is hidden again once a character is back. Times are counted in frames of 1/60 s.
TEST_F(LevelRunsTest, DeathInTheSceneShowsTheCountdownInTheSetsColourUntilTheCharacterIsBack) {
    constexpr float kFrameSeconds = 1.0f / 60.0f;
    ASSERT_TRUE(m_world->scenes().LoadSceneNow(GeneratorManager::kScene));
    m_world->Frame(kFrameSeconds);
    Respawner* respawner = Respawner::SceneInstance();
    ASSERT_NE(respawner, nullptr);
    ASSERT_NE(respawner->CurrentPlayer(), nullptr);  // the real character, at the entrance
    // The screen is looked up as a child of the camera's transform, because it is inactive at this
    // point and the test needs its object before it is shown.
    gv::Transform* screenSpot = CameraFollow::SceneInstance()->transform().Find("RespawnScreen");
    ASSERT_NE(screenSpot, nullptr);  // hidden, in front of the camera
    gv::GameObject* screen = &screenSpot->gameObject();
    EXPECT_FALSE(screen->activeSelf());

    // A fresh character shrugs off hits for a moment: the death comes once that is over.
    auto* health = respawner->CurrentPlayer()->GetComponent<PlayerHealth>();
    // Waits at most 600 frames, which is 10 s. If the grace never ended, the assertion after the
    // loop would fail instead of the test hanging.
    for (int i = 0; i < 600 && health->InSpawnGrace(); ++i) m_world->Frame(kFrameSeconds);
    ASSERT_FALSE(health->InSpawnGrace());
    health->ApplyDamage(1, DamageType::Kinetic);
    m_world->Frame(kFrameSeconds);
    m_world->Frame(kFrameSeconds);
    EXPECT_TRUE(screen->activeSelf());
    const gv::TextMesh* digits = screen->GetComponentInChildren<gv::TextMesh>(true);
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->text(), "3");
    // The expected colour belongs to the Sprint set, so the set is checked first; with another
    // current set the colour check would mean nothing.
    EXPECT_EQ(Context::Data().CurrentLevelType(), GVData::LevelType::Sprint);
    EXPECT_EQ(digits->color(), gv::Color(0.0f, 1.0f, 1.0f, 1.0f));
    // Together with the two frames after the hit this is 92 frames, about 1.53 s, so the countdown
    // has moved from 3 to 2.
    for (int i = 0; i < 90; ++i) m_world->Frame(kFrameSeconds);  // 1.5 s
    EXPECT_EQ(digits->text(), "2");
    // 92 + 170 = 262 frames, about 4.37 s after the hit.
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
    // A reference to the live progress, so the values read after the run show what the run
    // changed.
    GVData::GData& data = Context::Instance()->Progress();
    const GVData::LevelType type = data.CurrentLevelType();
    const int32_t first = data.CurrentLevelId(type);
    EXPECT_EQ(manager->levelNumber, 1);
    ASSERT_NE(m_world->FindWithTag("Respawn"), nullptr);  // the map's entrance came with its tiles
    GVData::GLevelData* record = data.FindLevelDataById(type, first);
    ASSERT_NE(record, nullptr);
    // Three modules is more than the two collected below, so the record must survive a weaker run.
    record->SetModules(3);  // an earlier, better run

    const int32_t coinsBefore = data.GetMain().coins;
    // One coin here and 100 from the chest make 101. Ending the level twice must still pay them
    // out once.
    for (Events e : {Events::OnCoinCollected, Events::OnModuleCollected, Events::OnModuleCollected})
        Messenger::Invoke(e);
    // A rewarded chest's coins join the run's.
    Messenger::Invoke(Events::OnAdsChestShowed, {Boxed(int32_t{100})});
    Messenger::Invoke(Events::OnLevelEnded);
    Messenger::Invoke(Events::OnLevelEnded);

    // The results get the count of this run, 2, while the stored record keeps its best, 3.
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Modules", -1), 2);
    EXPECT_EQ(Mail::GetPackage<int32_t>("PostLevel", "Coins", -1), 101);
    EXPECT_FALSE(Mail::GetPackage<bool>("PostLevel", "End", true));
    EXPECT_EQ(data.GetMain().coins, coinsBefore + 101);
    EXPECT_EQ(data.FindLevelDataById(type, first)->modules, 3);
    // Read again after the end: the current level has moved on within the same set, and the new
    // one must be open to play.
    const int32_t next = data.CurrentLevelId(type);
    EXPECT_NE(next, first);
    EXPECT_TRUE(data.IsLevelWasOpened(type, next));

    // The results scene follows at once, without the loading scene.
    m_world->Frame(1.0f / 60.0f);
    m_world->Frame(1.0f / 60.0f);
    auto* results = m_world->FindObjectOfType<PostLevelManager>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->m_modules, 2);
    EXPECT_FALSE(results->m_end);
}

// Leaving the results for the next level shows a ready interstitial from the third level of the set
// on, but never after a level skipped for a rewarded advertisement.
TEST_F(LevelRunsTest, LeavingTheResultsShowsAnInterstitialUnlessTheLevelWasSkipped) {
    gv::TweenEngine tweens(*m_world);  // the lift and the way out are animations
    // Both passes take the same steps and differ only in the skip package, so a different outcome
    // can only come from it.
    for (const bool skipped : {false, true}) {
        // The mailbox and the advertisement controller are static and outlive a pass. Without
        // these resets the second pass would start with what the first one left behind.
        Mail::ResetAfterShutdown();
        Ads::AdvertisementController::ResetAfterShutdown();
        // The factory is set after the reset, which could otherwise drop it, and before Initiate
        // puts the controller to work.
        Ads::AdvertisementController::SetPresenterFactory([] { return std::make_unique<Ads::AutoAdPresenter>(0.1); });
        // Level 4 lies past the start of the interstitials, so the level number is no reason to
        // hold one back.
        Context::Instance()->Progress().SetCurrentLevelId(GVData::LevelType::Sprint, 4);
        Context::Instance()->Progress().SetCurrentLevelType(GVData::LevelType::Sprint);
        Ads::AdvertisementController::Initiate();
        if (skipped) Mail::AddPackage(PostLevelManager::kScene, "IsSkipped", Boxed(true));
        ASSERT_TRUE(m_world->scenes().LoadSceneNow(PostLevelManager::kScene));
        // Two seconds of frames give the interstitial time to load. The assertion below makes sure
        // one is ready, since otherwise the check at the end could not tell a shown one from a
        // missing one.
        for (int i = 0; i < 20; ++i) m_world->Frame(0.1f);
        ASSERT_TRUE(Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Interstitial));
        auto* results = m_world->FindObjectOfType<PostLevelManager>();
        ASSERT_NE(results, nullptr);
        results->OnContinueClicked();
        EXPECT_EQ(results->LeavingTo(), "Game");
        // Lets 2.1 s pass so that the way out can run its course before the interstitial is
        // checked.
        for (int i = 0; i < 21; ++i) m_world->Frame(0.1f);
        // An interstitial that was shown is used up and no longer ready, so readiness must equal
        // the skipped flag: false after a normal level, true after a skipped one.
        EXPECT_EQ(Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Interstitial), skipped)
            << (skipped ? "a skipped level shows none" : "the interstitial was taken");
    }
}

}  // namespace
