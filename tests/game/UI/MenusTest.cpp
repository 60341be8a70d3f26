// The shipped menu scene, dialogs and level overlay in a real world: taps land where the screen shows
// their labels, through the interface and the frame loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InterfaceReport.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/UISystem.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/Helpers/GameStartup.h"
#include "game/GameComponents.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/Messenger/Messenger.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/UI/CanvasGroup.h"
#include "game/Camera/CameraFollow.h"
#include "game/UI/ControlsScaler.h"
#include "game/UI/Dialogs/DialogTrigger.h"
#include "game/UI/Dialogs/FloatingPanel.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/LevelsDialog.h"
#include "game/UI/Dialogs/PauseDialog.h"
#include "game/UI/Dialogs/SettingsDialog.h"
#include "game/UI/FPSDisplay.h"
#include "game/UI/LevelItem.h"
#include "game/UI/UIMenuMain.h"
#include "game/UI/GameScreensFixture.h"

namespace {

// Drives the menu and the level's interface from input to outcome: the tests load a scene, send
// taps, keys or touches through whole frames, then check both the objects on screen and the state
// behind them, such as progress, time scale, audio and language. Progress that a scene should open
// with is set before Load. Where a change takes time, as a closing dialog or a fade does, frames
// are run before the check. A few tests call a component or send a message directly instead of
// tapping, to reach one step on its own.
constexpr gv::Color kCyan = gv::Color::FromHex(0x3FC8E0);
constexpr gv::Color kRed = gv::Color::FromHex(0xE0483F);

// Advertisements that close at once, unwatched.
class UnwatchedPresenter : public Ads::AdPresenter {
public:
    // Closes inside the call and leaves the last callback uncalled, so a caller sees the
    // advertisement end at once with nothing earned.
    void Show(Ads::AdvertisementType, std::function<void()> onClose, std::function<void()>) override { onClose(); }
    // Agrees within the call, so no test has to wait for a consent question.
    void AskConsent(std::function<void(bool)> answer) override { answer(true); }
};

class MenusTest : public GameScreensFixture {
protected:
    void SetUp() override {
        GameScreensFixture::SetUp();
        // Must precede the tests' waits for a rewarded advertisement, since the advertising is
        // started here.
        GameStartup::Run();  // as the game starts: the progress, analytics and advertising
        Context::Data().SetInitiated();  // no first-start question in these
    }
};

// The play button's own colour (it shows brighter while it holds the focus).
gv::Color PlayColor(const gv::World& world) { return world.FindObjectByName("Play")->GetComponent<gv::Button>()->normalColor; }

// The caption and the button colour are read twice: once from progress prepared before loading,
// once after a tab tap with no reload, so both the first fill and the live update are covered.
TEST_F(MenusTest, TheCaptionAndThePlayButtonFollowTheSelectedSet) {
    GVData::GData& data = Context::Data();
    data.SetCurrentLevelType(GVData::LevelType::Core);
    // Opens the levels up to 6, so that the one selected on the next line is an open level.
    for (int32_t id = 2; id <= 6; ++id) Context::Instance()->OpenLevel(GVData::LevelType::Core, id);
    data.SetCurrentLevelId(GVData::LevelType::Core, 6);
    Load("Menu");
    EXPECT_EQ(m_world->FindObjectByName("Current level")->GetComponent<gv::Text>()->text, "Level 6")
        << "the level's place in its set";
    EXPECT_EQ(PlayColor(*m_world), kRed);

    Tap("Levels");
    Tap("Sprint");
    // The tap must change the progress itself, not just the look of the tab.
    EXPECT_EQ(data.CurrentLevelType(), GVData::LevelType::Sprint);
    EXPECT_EQ(PlayColor(*m_world), kCyan) << "the tab told the menu";
    // The current level is kept for each set apart: Core stays on 6 while the caption turns to
    // Sprint's own level, 1.
    EXPECT_EQ(m_world->FindObjectByName("Current level")->GetComponent<gv::Text>()->text, "Level 1");
}

TEST_F(MenusTest, OpeningAnotherMenuDialogClosesTheOneOpenBefore) {
    Load("Menu");
    Tap("Levels");
    // Shows that the levels dialog really was open; otherwise the later check that it closed would
    // prove nothing.
    EXPECT_TRUE(Dialog<LevelsDialog>()->IsActive());
    // The menu's own buttons are behind the dialog's blocker: open settings as its button would.
    Find<UIMenuMain>()->OnSettingsClicked();
    // Gives the old dialog time to go and the new one time to come in before their states are
    // compared.
    Frames(20);
    EXPECT_FALSE(Dialog<LevelsDialog>()->IsActive());
    EXPECT_TRUE(Dialog<SettingsDialog>()->IsActive());
    // The menu's own record has to move to the new dialog as well, not stay on the closed one.
    EXPECT_EQ(Find<UIMenuMain>()->lastDialog(), Dialog<SettingsDialog>());
}

TEST_F(MenusTest, ALevelTileShowsItsNumberAndModulesWhenOpenAndALockWhenNot) {
    // Set before Load, so the tile already finds two modules when it is filled.
    Context::Data().FindLevelDataById(GVData::LevelType::Sprint, 1)->SetModules(2);
    Load("Menu");
    Tap("Levels");
    const std::vector<gv::Ref<LevelItem>>& tiles = Dialog<LevelsDialog>()->levelItems();
    // No tab is tapped first, so this relies on fresh progress having Sprint selected. It asserts
    // because tiles 0 and 1 are indexed below.
    ASSERT_EQ(tiles.size(), Context::Instance()->SprintLevelViewData().items.size());
    LevelItem& open = *tiles[0];
    EXPECT_TRUE(open.isEnable());
    EXPECT_EQ(open.indexText->text, "1");
    EXPECT_FALSE(open.lockerImage->gameObject().activeSelf());
    const gv::Transform& marks = *open.transform().Find("Modules");
    // With two modules, the marks at k = 0 and 1 take the unlocked colour and the one at k = 2 the
    // locked colour.
    for (int k = 0; k < 3; ++k) {
        const gv::Color color = marks.GetChild(static_cast<size_t>(k))->gameObject().GetComponent<gv::Image>()->color;
        EXPECT_EQ(color, k < 2 ? open.unlockedColor : open.lockedColor) << "mark " << k + 1;
    }
    LevelItem& locked = *tiles[1];
    EXPECT_FALSE(locked.isEnable());
    EXPECT_TRUE(locked.lockerImage->gameObject().activeSelf());
    EXPECT_FALSE(locked.indexText->gameObject().activeSelf());
    // Level 2 was never opened here, so the tap must neither leave the menu nor change the
    // selected level, which the two checks below cover.
    Tap("Level 2");
    EXPECT_EQ(m_world->scenes().activeSceneName(), "Menu") << "a locked tile ignores the tap";
    EXPECT_EQ(Context::Data().CurrentLevelId(GVData::LevelType::Sprint), 1);
}

TEST_F(MenusTest, SettingsReachTheAudioAndTheProgressAndTheLanguageChangesAtOnce) {
    Load("Menu");
    Tap("Settings");
    SettingsDialog* settings = Dialog<SettingsDialog>();
    auto* music = settings->transform().Find("Panel/Music")->gameObject().GetComponent<gv::Slider>();
    EXPECT_FLOAT_EQ(music->value(), Context::Data().GetSettings().music) << "opened on the saved values";
    // Set on the slider rather than dragged. The audio manager must have the value straight away,
    // with no frame run in between.
    music->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Tarn::Audio::AudioManager::Instance()->globalMusicVolume(), 0.25f);
    // Checked before the tap, so the later false is known to come from the switch.
    EXPECT_TRUE(Context::Data().GetSettings().blood);
    Tap("On");  // the blood switch, the first of the three
    EXPECT_FALSE(Context::Data().GetSettings().blood);

    // From here on the labels on screen are Russian, so later taps have to use the Russian words.
    Tap("Русский");
    EXPECT_EQ(settings->transform().Find("Panel/Title")->gameObject().GetComponent<gv::Text>()->text, "Настройки");
    EXPECT_EQ(m_world->FindObjectByName("Current level")->GetComponent<gv::Text>()->text, "Уровень 1")
        << "the menu behind follows too";
    // Called directly with a name that no language has; the language chosen just before must stay.
    settings->LanguageChanged("Klingon");
    EXPECT_EQ(LocalizationManager::Instance()->Language(), gv::SystemLanguage::Russian) << "not a language: ignored";

    Tap("Назад");
    // Waits for pending saves first; without it the file read next could be older than the change.
    ASSERT_TRUE(Context::Instance()->FlushSaves()) << "the save reaches the disk";
    const nlohmann::json saved = nlohmann::json::parse(std::ifstream(m_folder / Context::DataPath));
    // 0.25 has an exact binary form, so it passes from float through the text to double unchanged
    // and can be compared exactly.
    EXPECT_EQ(saved["settings"]["music"].get<double>(), 0.25) << "closing saves";
    EXPECT_FALSE(saved["settings"]["enable_blood"].get<bool>());
}

TEST_F(MenusTest, ControlsScaleWithTheSetting) {
    Load("Game");
    auto* scaler = Find<ControlsScaler>();
    ASSERT_NE(scaler, nullptr);
    for (const auto& [step, scale] : {std::pair{0.0f, 0.5f}, std::pair{4.0f, 1.0f}, std::pair{8.0f, 1.5f}}) {
        Context::Data().GetSettings().controlsScale = step;
        // The field above is written directly, so this message is what tells the scaler to take up
        // the new step.
        Messenger::Invoke(Events::OnSettingsUpdated);
        EXPECT_FLOAT_EQ(scaler->transform().localScale().x, scale) << "step " << step;
    }
}

TEST_F(MenusTest, PauseStopsTheLevelResumeRunsItOnAndAnUnwatchedSkipLeavesItPaused) {
    // With this presenter the skip further down ends unwatched, which must not count as a skip.
    Ads::AdvertisementController::SetPresenterFactory([] { return std::make_unique<UnwatchedPresenter>(); });
    Load("Game");
    Frames(30);
    Frame({}, {SDLK_ESCAPE});
    Frames(20);
    PauseDialog* pause = Dialog<PauseDialog>();
    ASSERT_TRUE(pause->IsActive());
    // Exact comparison: the pause sets the scale to zero rather than slowing the level down.
    EXPECT_EQ(gv::Time::TimeScale(), 0.0f);
    // Taken while time stands still, so any later growth must come from the resumed level.
    const double gameTime = gv::Time::GameTime();
    Frame({}, {SDLK_SPACE});  // chooses Resume, the focused button
    // Read in the very frame of the key press, when Space would otherwise count as a jump.
    EXPECT_FALSE(m_input.GetButton(gv::VirtualInput::kJump)) << "Space on the pause dialog does not jump";
    Frames(20);
    EXPECT_FALSE(pause->IsActive());
    EXPECT_EQ(gv::Time::TimeScale(), 1.0f);
    EXPECT_GT(gv::Time::GameTime(), gameTime);

    // The skip button takes its state when the dialog opens: open it once an advertisement is ready.
    for (int i = 0; i < 600 && !Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded); ++i) Frame();
    // The loop above also ends after 600 frames without success, so the outcome has to be asserted
    // before the skip button is used.
    ASSERT_TRUE(Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded));
    Tap("Pause");
    ASSERT_TRUE(pause->IsActive());
    Tap("Skip level (advert)");
    Frames(10);
    EXPECT_FALSE(pause->IsActive()) << "no dialog";
    EXPECT_EQ(gv::Time::TimeScale(), 0.0f) << "still paused until the pause dialog is opened and resumed";
    EXPECT_EQ(m_world->scenes().activeSceneName(), "Game");
    // The interface still answers at time scale 0, which is what lets the player out of this
    // state.
    Tap("Pause");
    Tap("Resume");
    EXPECT_EQ(gv::Time::TimeScale(), 1.0f);
}

TEST_F(MenusTest, TheOnScreenControlsFadeForKeysAndComeBackAtATouchThatAlsoPressesThem) {
    Load("Game");
    auto* right = m_world->FindObjectByName("RightHand")->GetComponent<gv::CanvasGroup>();
    ASSERT_NE(right, nullptr);
    // The controls start fully visible, so the zero below is the result of the key.
    EXPECT_EQ(right->alpha, 1.0f);
    Frame({}, {SDLK_RIGHT});
    // Long enough for the fade to reach exactly zero, not just to begin.
    Frames(30);
    EXPECT_EQ(right->alpha, 0.0f) << "keys play: the kit is out of the way";
    // The canvas centre is used as a pixel position, so canvas and pixel coordinates have to agree
    // in the test window.
    const gv::Vec2 jump = m_world->FindObjectByName("Jump")->GetComponent<gv::RectTransform>()->canvasRect().center();
    // Down and up are sent in separate frames, so the button can be checked while the finger is
    // still on it.
    Frame({{.fingerId = 1, .phase = gv::PointerPhase::Down, .positionPixels = jump}});
    EXPECT_TRUE(m_input.GetButton(gv::VirtualInput::kJump)) << "the touch that brings the kit back presses it too";
    Frame({{.fingerId = 1, .phase = gv::PointerPhase::Up, .positionPixels = jump}});
    // Only the alpha needs these frames; the jump was already pressed in the touch's first frame,
    // while the controls were still faded.
    Frames(30);
    EXPECT_EQ(right->alpha, 1.0f);
}

TEST_F(MenusTest, TheHelpButtonShowsWhileAnAdvertisementIsReadyAndTheHelpShowsTheWayOut) {
    Load("Game");
    // The pointer is kept through the whole test, so the checks follow one object as it is
    // switched on and off.
    gv::GameObject* help = &m_world->FindObjectByName("LevelOverlay")->transform().Find("Help")->gameObject();
    EXPECT_FALSE(help->activeSelf()) << "no advertisement ready yet";
    // Waits up to 600 frames but stops as soon as a rewarded advertisement is ready, so a quick
    // start costs little.
    for (int i = 0; i < 600 && !Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded); ++i) Frame();
    // Lets the overlay notice the readiness before the button is checked.
    Frames(2);
    EXPECT_TRUE(help->activeSelf());
    // Sent by hand in place of watching an advertisement, so only the answer to the message is
    // under test.
    Messenger::Invoke(Events::OnHelpActivated);
    Frames(5);
    EXPECT_FALSE(help->activeSelf()) << "for the rest of the level";
    EXPECT_TRUE(m_world->FindObjectByName("ExitMarker")->activeSelf());
}

TEST_F(MenusTest, ATriggerZoneShowsItsDialogWhileSomethingStandsInIt) {
    Load("Game");
    auto* zone = m_world->CreateObject("Sign zone")->AddComponent<DialogTrigger>();
    // Named before any frame runs; two frames later the zone must hold the dialog of that name.
    zone->dialogName = "InfoDialog";
    auto* feet = m_world->CreateObject("Feet")->AddComponent<gv::BoxCollider2D>();
    Frames(2);
    ::Dialog* info = DialogSystem::Instance()->GetDialog("InfoDialog");
    ASSERT_EQ(zone->dialog(), info);
    // The trigger callbacks are called directly, so the test needs no real overlap and no
    // particular positions.
    zone->OnTriggerEnter2D(*feet);
    EXPECT_TRUE(info->IsActive());
    zone->OnTriggerExit2D(*feet);
    // Showing is checked at once, but hiding takes some frames before the dialog counts as
    // inactive.
    Frames(20);
    EXPECT_FALSE(info->IsActive());
}

TEST_F(MenusTest, AFloatingSignTurnsTheCameraToItselfAndGivesItBack) {
    Load("Game");
    Frames(10);
    CameraFollow* camera = CameraFollow::SceneInstance();
    ASSERT_NE(camera, nullptr);
    // The target and the offset are recorded before the sign takes the camera, as the values it
    // must give back.
    gv::GameObject* player = camera->target.Get();
    const gv::Vec3 offset = camera->offset;
    gv::GameObject* sign = m_world->CreateObject("Sign");
    auto* panel = sign->AddComponent<FloatingPanel>();
    panel->offsetY = 3.0f;
    // Collects the events in order. Comparing the whole list at the end also catches one that is
    // missing or raised twice.
    std::vector<std::string> phases;
    panel->OnShowed.Subscribe([&] { phases.push_back("showed"); });
    panel->OnHided.Subscribe([&] { phases.push_back("hided"); });
    Frames(2);
    EXPECT_EQ(sign->transform().localScale().x, 0.0f) << "minimised on its first frame";
    panel->Show();
    // The camera changes target within Show itself; no frame is run before this check.
    EXPECT_EQ(camera->target.Get(), sign);
    EXPECT_EQ(camera->offset.y, 3.0f);
    // Only the height comes from the panel; the sideways offset stays as the player's camera had
    // it.
    EXPECT_EQ(camera->offset.x, offset.x);
    Frames(15);
    EXPECT_EQ(sign->transform().localScale().x, 1.0f);
    panel->Hide();
    // The camera goes back at once, while the sign needs further frames to shrink and is switched
    // off only after them.
    EXPECT_EQ(camera->target.Get(), player);
    EXPECT_EQ(camera->offset, offset);
    Frames(15);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_EQ(phases, (std::vector<std::string>{"showed", "hided"}));
}

TEST_F(MenusTest, TheFrameTimeLineSettlesOnTheSteadyRate) {
    Load("Game");
    // Two seconds at sixty frames a second, enough for the reading to settle. One frame is 1000 /
    // 60 = 16.67 ms, shown as 16.7.
    Frames(120);
    auto* display = FPSDisplay::SceneInstance();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->textUI->text, "Fps: 16.7 ms (60 fps)\n");
}

}  // namespace
