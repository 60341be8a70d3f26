// The real "MapEditor" scene: what the editor tells the player when a map cannot be test-played,
// that nothing in the map moves while it is edited, and what the bot's check of a map tells.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Render/Camera.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/UI/Text.h"
#include "game/GameComponents.h"
#include "game/Bot/BotCheck.h"
#include "game/Helpers/EditorManager.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/Services/ServicesFixture.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/PopupDialog.h"
#include "game/UI/Dialogs/Toast.h"

namespace {

const uint32_t kGround = gv::TileData::BrushTile(1);
const uint32_t kEntrance = (15u << 16) | 15u;
const uint32_t kExit = (16u << 16) | 16u;

class EditorSceneTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Mail::ResetAfterShutdown();
        LocalizationManager::ResetAfterShutdown();
        gv::Time::Reset();
        m_previousAssets = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        m_physics = std::make_unique<gv::PhysicsWorld>(*m_world);
        // The dialogs grow and shrink, and the toast waits, on the tween engine.
        m_tweens = std::make_unique<gv::TweenEngine>(*m_world);
        Mail::AddPackage(EditorManager::kScene, "MapPath", Boxed(std::string("Maps\\/room.map")));
        ASSERT_TRUE(m_world->scenes().LoadSceneNow(EditorManager::kScene));
        m_world->Frame(0.02f);
        core = m_world->FindObjectOfType<MapEditorCore>();
        manager = m_world->FindObjectOfType<EditorManager>();
        ASSERT_TRUE(core && manager);
    }
    void TearDown() override {
        m_tweens.reset();
        m_physics.reset();
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
        ServicesFixture::TearDown();
    }
    void Paint(const char* layer, int x, int y, uint32_t word) {
        core->SetCurrentLayer(layer);
        core->SetCurrentItem(word);
        core->PaintCell({x, y});
    }
    // The toast on screen, or empty when none is shown.
    std::string Notice() const {
        const DialogSystem* dialogs = DialogSystem::Instance();
        const Toast* toast = dialogs ? dialogs->GetDialog<Toast>() : nullptr;
        if (!toast) return "no toast";
        const gv::Text* text = toast->toastText.Get();
        return toast->IsActive() && text ? text->text : std::string();
    }

    std::unique_ptr<gv::PhysicsWorld> m_physics;
    std::unique_ptr<gv::TweenEngine> m_tweens;
    MapEditorCore* core = nullptr;
    EditorManager* manager = nullptr;

private:
    std::filesystem::path m_previousAssets;
};

TEST_F(EditorSceneTest, PlayIsRefusedWithAMessageNamingWhatTheMapLacksAndTheMapIsSaved) {
    struct Case {
        std::vector<std::pair<int, uint32_t>> environment;  // x of each tile at y = 1
        std::string message;                                 // key of the notice; empty: test play starts
    };
    const std::vector<Case> cases = {
        {{}, "editor.entrance_not_found"},
        {{{8, kExit}}, "editor.entrance_not_found"},
        {{{2, kEntrance}}, "editor.exit_not_found"},
        {{{2, kEntrance}, {8, kExit}, {5, kEntrance}}, "editor.several_entrances"},
    };
    for (const Case& c : cases) {
        core->ClearCurrentLayer();
        Paint("Ground", 0, 0, kGround);
        core->SetCurrentLayer("Environment");
        core->ClearCurrentLayer();
        for (const auto& [x, word] : c.environment) Paint("Environment", x, 1, word);
        manager->Play();
        m_world->Frame(0.02f);
        EXPECT_EQ(m_world->scenes().activeSceneName(), EditorManager::kScene) << c.message;
        const std::string shown = Notice();
        EXPECT_EQ(shown, LocalizationManager::Instance()->GetTextByKey(c.message));
        EXPECT_NE(shown, c.message) << "the message is in the player's language, not a key";
        EXPECT_TRUE(std::filesystem::exists(SaveUtils::Root() / "Maps\\" / "room.map"));
    }
    // The notice goes by itself.
    RunFor(8.0);
    EXPECT_EQ(Notice(), "");
}

TEST_F(EditorSceneTest, NothingMovesWhileTheMapIsEditedAndPhysicsRunAgainInTheTest) {
    EXPECT_FALSE(m_physics->autoSimulation());
    Paint("Ground", 0, 0, kGround);
    for (int x = 1; x < 12; ++x) Paint("Ground", x, 0, kGround);
    Paint("Environment", 2, 1, kEntrance);
    Paint("Environment", 9, 1, kExit);
    manager->Play();
    RunUntil([&] { return m_world->scenes().activeSceneName() == EditorManager::kTestScene; }, 10);
    EXPECT_TRUE(m_physics->autoSimulation());
    EXPECT_EQ(Mail::GetPackage(EditorManager::kTestScene, "MapEditor", false), true);
}

TEST_F(EditorSceneTest, ClearingALayerAsksInTheQuestionBoxAndOnlyOkClears) {
    Paint("Ground", 0, 0, kGround);
    Paint("Ground", 1, 0, kGround);
    PopupDialog* popup = DialogSystem::Instance()->GetDialog<PopupDialog>();
    ASSERT_TRUE(popup);
    core->ClearLayer();
    RunFor(0.5, 0.05f);
    ASSERT_TRUE(popup->IsActive());
    core->ClearLayer();  // ignored while the question is open
    popup->OnCancelClicked();
    RunFor(0.5, 0.05f);
    EXPECT_EQ(core->currentTilemap()->GetTile(1, 0), kGround);
    core->ClearLayer();
    RunFor(0.5, 0.05f);
    popup->OnOkClicked();
    RunFor(0.5, 0.05f);
    EXPECT_FALSE(core->currentTilemap()->HasExtent());
    EXPECT_FALSE(popup->IsActive());
}

}  // namespace

// The bot plays the saved map in a process of its own while the editor goes on; the player hears
// whether it reached the exit, or sees where it got stuck.
TEST_F(EditorSceneTest, TheBotCheckTellsWhetherTheBotReachedTheExitOrShowsWhereItGotStuck) {
    BotCheck::SetExecutable(GRIMVALE_BINARY);
    // Enough for these small maps; a stuck bot then gives up within seconds.
    BotCheck::SetSearchBudget(40'000);
    const auto localized = [](const char* key) { return LocalizationManager::Instance()->GetTextByKey(key); };
    const auto waitForBot = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (manager->botCheckRunning() && std::chrono::steady_clock::now() < until) {
            m_world->Frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(manager->botCheckRunning()) << "the bot did not come back";
    };
    for (int x = 0; x < 16; ++x) Paint("Ground", x, 0, kGround);

    // Without an exit the map is not handed to the bot.
    Paint("Environment", 2, 1, kEntrance);
    EXPECT_FALSE(manager->CheckWithBot());
    m_world->Frame(0.02f);
    EXPECT_EQ(Notice(), localized("editor.exit_not_found"));

    Paint("Environment", 10, 1, kExit);
    ASSERT_TRUE(manager->CheckWithBot());
    m_world->Frame(0.02f);
    EXPECT_EQ(Notice(), localized("editor.bot_playing"));
    EXPECT_FALSE(manager->CheckWithBot()) << "one check at a time";
    m_world->Frame(0.02f);
    EXPECT_EQ(Notice(), localized("editor.bot_busy"));
    waitForBot();
    EXPECT_EQ(manager->botCheckNotice(), LocalizationManager::Format(localized("editor.bot_finished"), 0));

    // The exit on a ledge in the air far higher than any jump, with no wall to climb: the view goes
    // to where the bot stopped, under the ledge.
    core->SetCurrentLayer("Environment");
    core->ClearCurrentLayer();
    Paint("Environment", 2, 1, kEntrance);
    for (int x = 9; x < 12; ++x) Paint("Ground", x, 12, kGround);
    Paint("Ground", 15, 14, kGround);
    Paint("Environment", 10, 13, kExit);
    const gv::Camera* camera = m_world->FindObjectOfType<gv::Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(manager->CheckWithBot());
    waitForBot();
    EXPECT_EQ(manager->botCheckNotice(), localized("editor.bot_stuck"));
    const gv::Vec3 view = camera->transform().position();
    EXPECT_GT(view.x, 6.0f) << "under the ledge, where the bot came nearest to the exit";
    EXPECT_LT(view.x, 14.0f) << "under the ledge, where the bot came nearest to the exit";
    BotCheck::SetSearchBudget(0);
}
