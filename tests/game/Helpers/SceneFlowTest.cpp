// Moving between scenes through the loading scene, and the menu's store name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "game/GameComponents.h"
#include "game/Helpers/MenuManager.h"
#include "game/Helpers/Scenes.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/Services/ServicesFixture.h"

namespace {

// Runs against the real game assets, so the scenes, layers and components used here are the ones
// the game loads.
class SceneFlowTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Mail makes no new mailbox once its own was destroyed, so without this reset a test could
        // inherit that state from an earlier one.
        Mail::ResetAfterShutdown();
        LocalizationManager::ResetAfterShutdown();
        gv::Time::Reset();
        // Kept before SetRoot replaces it, so that TearDown can put it back.
        m_previousAssets = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
    }
    void TearDown() override {
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
        ServicesFixture::TearDown();
    }
    std::filesystem::path m_previousAssets;
};

TEST_F(SceneFlowTest, LoadingASceneShowsTheLoadingSceneWhileItNamesTheTarget) {
    ASSERT_TRUE(m_world->scenes().LoadSceneNow(Scenes::Menu));
    Scenes::LoadScene(Scenes::Game);
    EXPECT_EQ(Scenes::CurrentScene(), "Game");
    // No frame has run yet: the target is already in SceneLoader's mail, and CurrentScene names it
    // rather than the loading scene.
    EXPECT_EQ(Mail::GetPackage("SceneLoader", Scenes::kLoadingSceneKey, ""), "Game");
    m_world->Frame(1.0f / 60.0f);
    EXPECT_EQ(m_world->scenes().activeSceneName(), "SceneLoader");
    EXPECT_EQ(Scenes::CurrentScene(), "Game") << "while the loading scene is showing";
}

TEST_F(SceneFlowTest, AMissingTargetFallsBackToTheMenu) {
    ASSERT_TRUE(m_world->scenes().LoadSceneNow("SceneLoader"));
    // The loop ends as soon as the menu is active; 200 frames of 1/60 s allow about 3.3 seconds of
    // game time.
    for (int i = 0; i < 200 && m_world->scenes().activeSceneName() != Scenes::Menu; ++i) m_world->Frame(1.0f / 60.0f);
    EXPECT_EQ(m_world->scenes().activeSceneName(), Scenes::Menu) << "no package: the menu";

    Mail::AddPackage("SceneLoader", Scenes::kLoadingSceneKey, Boxed("NoSuchScene"));
    // The menu is still active from the first half. If this load failed, the loop below would end
    // at once and its check would pass without testing anything, hence the ASSERT.
    ASSERT_TRUE(m_world->scenes().LoadSceneNow("SceneLoader"));
    for (int i = 0; i < 200 && m_world->scenes().activeSceneName() != Scenes::Menu; ++i) m_world->Frame(1.0f / 60.0f);
    EXPECT_EQ(m_world->scenes().activeSceneName(), Scenes::Menu) << "a scene that cannot load: the menu, not a stuck loader";
}

TEST(MenuManagerTest, TheStoreNameComesFromTheInstallerPackage) {
    EXPECT_EQ(MenuManager::GetStoreName("com.android.vending"), "Google Play");
    EXPECT_EQ(MenuManager::GetStoreName("ru.vk.store"), "RuStore");
    EXPECT_EQ(MenuManager::GetStoreName(""), "Unknown");
    EXPECT_EQ(MenuManager::GetStoreName("com.android.vending.beta"), "Unknown") << "exact names only";
}

}  // namespace
