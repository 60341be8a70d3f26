// Dialogs through the real frame loop and the shipped dialog templates: their phases on real time,
// the question box's answers, the notice's timing, and the dialog system that finds them, switches
// them at a safe point after a click and closes them on a scene change.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UISystem.h"
#include "game/GameComponents.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/Services/ServicesFixture.h"
#include "game/UI/Dialogs/DialogSingleton.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/PopupDialog.h"
#include "game/UI/Dialogs/Toast.h"

using F = gv::UIFactory;

namespace {

// A dialog reached by its class from anywhere.
class Prompt : public DialogSingleton<Prompt> {
    GV_COMPONENT(Prompt)
};

// A question box of another kind, to show that finding by class is exact.
class QuestionDialog : public PopupDialog {
    GV_COMPONENT(QuestionDialog)
};

// A plain dialog: a blocker over the screen and the panel that grows on it.
const nlohmann::json kPlainDialog = nlohmann::json::parse(R"({
  "name": "Plain", "active": false,
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": "#00000080"}},
    {"type": "FocusScope"},
    {"type": "Dialog", "fields": {"m_panel": "Plain/Panel", "animationTime": 0.2}}],
  "children": [{"name": "Panel", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}}, {"type": "Image"}]}]
})");

// Builds on the services fixture with tweens, an interface fed by its own input, and a canvas that
// carries the dialog system. Tests add dialogs under that canvas and move time with Frame or
// Seconds.
class DialogFrameworkTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Mail::ResetAfterShutdown();
        LocalizationManager::ResetAfterShutdown();
        // Tests here stop the clock with a time scale of 0, which must not reach the next one.
        gv::Time::Reset();
        // The asset root is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        m_previousAssets = gv::Resources::Root();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        // Both sets of components must be registered before a template is instantiated, since
        // templates name their components as text.
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        m_tweens = std::make_unique<gv::TweenEngine>(*m_world);
        m_ui = std::make_unique<gv::UISystem>(*m_world, &m_input);
        m_canvas = F::Canvas(*m_world, "DialogSystem", 500);
        m_system = m_canvas->AddComponent<DialogSystem>();
        // Without this the canvas and its dialogs would go away with the old scene, and the scene
        // change test would have nothing left to check.
        m_world->scenes().DontDestroyOnLoad(m_canvas);
        // One frame lets the canvas and the dialog system start before a test adds dialogs.
        Frame();
    }
    void TearDown() override {
        // Interface and tweens were built on the world, so they go before the base class destroys
        // it.
        m_ui.reset();
        m_tweens.reset();
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousAssets);
        ServicesFixture::TearDown();
    }
    // T has to sit on the template's root object, because only that object is searched. The dialog
    // is entered in the system's list by hand; that list is what GetDialog searches.
    template <class T>
    T* Add(const gv::ObjectTemplate& dialogTemplate) {
        gv::GameObject* object = gv::Instantiate(dialogTemplate, &m_canvas->transform());
        T* dialog = object->GetComponent<T>();
        m_system->dialogs.emplace_back(dialog);
        return dialog;
    }
    template <class T>
    T* Add(const char* templateName) {
        return Add<T>(gv::Resources::LoadTemplate(templateName));
    }
    // Keeps the order the input needs: open the frame, add the events, resolve them, then let the
    // world read the result.
    void Frame(std::vector<gv::PointerEvent> pointers = {}) {
        m_input.BeginFrame();
        for (const gv::PointerEvent& p : pointers) m_input.AddPointerEvent(p);
        m_input.Resolve();
        m_world->Frame(1.0f / 60.0f);
    }
    // Runs whole frames of a sixtieth: Seconds(0.1) is 6 frames and Seconds(0.15) is 9. The
    // tolerance stops rounding from adding one more.
    void Seconds(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-6; passed += 1.0 / 60.0) Frame();
    }
    // Presses and lets go at the control's centre within a single frame. The control must already
    // be laid out, or the centre read here is not where it will stand.
    void Tap(const gv::GameObject& control) {
        const gv::Vec2 at = control.GetComponent<gv::RectTransform>()->screenRect().center();
        Frame({{.fingerId = 1, .phase = gv::PointerPhase::Down, .positionPixels = at},
               {.fingerId = 1, .phase = gv::PointerPhase::Up, .positionPixels = at}});
    }
    static gv::GameObject& Child(const Dialog& dialog, const std::string& path) {
        // The path starts below the dialog's own object, as in "Panel/Ok", and must exist because
        // the result is used unchecked.
        return dialog.transform().Find(path)->gameObject();
    }

    // Declared before the interface, which keeps its address, so it is destroyed after it.
    gv::VirtualInput m_input;
    std::unique_ptr<gv::TweenEngine> m_tweens;
    std::unique_ptr<gv::UISystem> m_ui;
    gv::GameObject* m_canvas = nullptr;
    DialogSystem* m_system = nullptr;
    std::filesystem::path m_previousAssets;
};

// Lists a dialog's announcements in the order they arrive. The handlers hold this object's
// address, so it must stay where it was built while the dialog runs through its phases.
struct Phases {
    explicit Phases(Dialog& dialog) {
        dialog.OnShow.Subscribe([this] { seen.push_back("show"); });
        dialog.OnShown.Subscribe([this] { seen.push_back("shown"); });
        dialog.OnHide.Subscribe([this] { seen.push_back("hide"); });
        dialog.OnHided.Subscribe([this] { seen.push_back("hided"); });
    }
    std::vector<std::string> seen;
};

TEST_F(DialogFrameworkTest, ADialogGrowsAndShrinksOnRealTimeAnnouncingEachPhase) {
    Dialog* dialog = Add<Dialog>(gv::ObjectTemplate("Plain", "test", kPlainDialog));
    Phases phases(*dialog);
    gv::Time::SetTimeScale(0.0f);  // a paused game: the animation still runs

    dialog->Show();
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(dialog->panel().localScale().x, 0.0f) << "it grows from nothing";
    Seconds(0.1);
    EXPECT_GT(dialog->panel().localScale().x, 0.0f);
    EXPECT_EQ(phases.seen, std::vector<std::string>{"show"});
    // Now 0.25 seconds in all, past the 0.2 of the template's animationTime; the check before came
    // halfway, at 0.1.
    Seconds(0.15);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"show", "shown"}));
    EXPECT_EQ(dialog->panel().localScale().x, 1.0f);

    dialog->Show();  // shown again while open: both phases again, and it stays open at full size
    EXPECT_EQ(dialog->panel().localScale().x, 1.0f);
    Seconds(0.3);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"show", "shown", "show", "shown"}));

    dialog->Hide();
    EXPECT_TRUE(dialog->IsActive()) << "open until the shrink is over";
    Seconds(0.3);
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"show", "shown", "show", "shown", "hide", "hided"}));

    dialog->Show();
    // No frame runs between the two calls, so the last entry is still the "show" of this opening
    // and no "hide" follows it.
    dialog->HideImmediately();
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_EQ(phases.seen.back(), "show") << "closing at once tells no one";
}

TEST_F(DialogFrameworkTest, AClickOpensADialogAtTheEndOfItsFrame) {
    Dialog* dialog = Add<Dialog>(gv::ObjectTemplate("Plain", "test", kPlainDialog));
    gv::Button* opener = F::TextButton(*F::Canvas(*m_world, "Menu"), "Open", "Open", F::Centered({300, 100}));
    // Starts as true so that the test also fails if the click never reaches the handler.
    bool openRightAway = true;
    opener->onClick.push_back([&] {
        dialog->Show();
        openRightAway = dialog->IsActive();
    });
    // Lays out the new button, whose position Tap is about to read.
    Frame();
    Tap(opener->gameObject());
    EXPECT_FALSE(openRightAway) << "the click's own frame goes on undisturbed";
    EXPECT_TRUE(dialog->IsActive()) << "switched at the end of that frame";
}

TEST_F(DialogFrameworkTest, TheQuestionBoxShowsTheAskedButtonsAndAnswersOnce) {
    auto* popup = Add<PopupDialog>("UI/Dialogs/PopupDialog");
    std::vector<DialogAction> answers;
    popup->Show("Title", "Really?", DialogAction::Ok | DialogAction::Cancel, [&](DialogAction a) { answers.push_back(a); });
    // Lets the box open before its buttons are read and tapped.
    Seconds(0.3);
    for (const char* name : {"Panel/Ok", "Panel/Cancel", "Panel/Close", "Panel/Yes", "Panel/No"}) {
        const bool asked = std::string(name) == "Panel/Ok" || std::string(name) == "Panel/Cancel";
        EXPECT_EQ(Child(*popup, name).activeSelf(), asked) << name;
    }
    // The two shown buttons stand side by side in the middle of their row.
    const gv::UIRect ok = Child(*popup, "Panel/Ok").GetComponent<gv::RectTransform>()->canvasRect();
    const gv::UIRect cancel = Child(*popup, "Panel/Cancel").GetComponent<gv::RectTransform>()->canvasRect();
    EXPECT_LT(ok.x + ok.width, cancel.x);
    // The outer edges of the pair average to its middle: a left edge at 700 and a right edge at
    // 1220 would give 960.
    EXPECT_NEAR((ok.x + cancel.x + cancel.width) * 0.5f, 960.0f, 1.0f);

    Tap(Child(*popup, "Panel/Ok"));
    Frame();
    EXPECT_EQ(answers, std::vector<DialogAction>{DialogAction::Ok});
    EXPECT_TRUE(popup->IsActive()) << "shrinking";
    // The box is still shrinking, so Cancel can be pressed although Ok has already answered.
    Tap(Child(*popup, "Panel/Cancel"));
    Seconds(0.4);
    EXPECT_EQ(answers, std::vector<DialogAction>{DialogAction::Ok}) << "a second press during the shrink delivers nothing";
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(DialogFrameworkTest, GoingBackAnswersWithTheQuestionsNo) {
    auto* popup = Add<PopupDialog>("UI/Dialogs/PopupDialog");
    std::vector<DialogAction> answers;
    // Asks, waits for the box to open, presses Escape for one frame and waits for it to close. The
    // key goes in between BeginFrame and Resolve, which Frame has no way to do, and is let go
    // afterwards so the next round sees a new press.
    auto ask = [&](DialogAction buttons) {
        popup->Show("Title", "Really?", buttons, [&](DialogAction a) { answers.push_back(a); });
        Seconds(0.3);
        m_input.BeginFrame();
        m_input.OnKey(SDLK_ESCAPE, true);
        m_input.Resolve();
        m_world->Frame(1.0f / 60.0f);
        m_input.OnKey(SDLK_ESCAPE, false);
        Seconds(0.3);
    };
    ask(DialogAction::Yes | DialogAction::No);
    ask(DialogAction::Ok | DialogAction::Cancel);
    ask(DialogAction::Ok);
    // Going back picks No when it is offered, otherwise Cancel; a box with Ok alone answers Ok.
    EXPECT_EQ(answers, (std::vector<DialogAction>{DialogAction::No, DialogAction::Cancel, DialogAction::Ok}));
}

TEST_F(DialogFrameworkTest, ASceneChangeClosesAnOpenQuestionWithoutAnAnswer) {
    auto* popup = Add<PopupDialog>("UI/Dialogs/PopupDialog");
    bool answered = false;
    popup->Show("Title", "Really?", DialogAction::Yes | DialogAction::No, [&](DialogAction) { answered = true; });
    Seconds(0.3);
    // Stopped on purpose, so that the last check can tell a reset to 1 from a scale that was never
    // touched.
    gv::Time::SetTimeScale(0.0f);
    // The scene is loaded before this returns, so the checks below hold without another frame.
    ASSERT_TRUE(m_world->scenes().LoadSceneNow("SceneLoader"));
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(answered);
    EXPECT_EQ(gv::Time::TimeScale(), 1.0f) << "a new scene starts at normal speed";
}

TEST_F(DialogFrameworkTest, FindingByClassIsExactAndByNameFindsTheObject) {
    // This dialog derives from PopupDialog and enters the list first, so a search that accepted
    // derived classes would return it instead of the popup.
    gv::GameObject* other = F::Element(*m_canvas, "Question", F::Fill());
    other->SetActive(false);
    m_system->dialogs.emplace_back(other->AddComponent<QuestionDialog>());
    auto* popup = Add<PopupDialog>("UI/Dialogs/PopupDialog");
    EXPECT_EQ(m_system->GetDialog<PopupDialog>(), popup);
    EXPECT_EQ(m_system->GetDialog<Toast>(), nullptr);
    EXPECT_EQ(m_system->GetDialog("PopupDialog"), popup);
    EXPECT_EQ(m_system->GetDialog("Question")->gameObject().name(), "Question");
    EXPECT_EQ(m_system->GetDialog("Nothing"), nullptr);
}

TEST_F(DialogFrameworkTest, ADialogSingletonIsReachedByItsClassBeforeAndAfterItFirstOpened) {
    Dialog* dialog = Add<Dialog>(gv::ObjectTemplate("Plain", "test", kPlainDialog));
    // Added while the template's object is still inactive, so Prompt has not run its own start-up
    // when Show is first called.
    dialog->gameObject().AddComponent<Prompt>();
    EXPECT_FALSE(Prompt::isActive());
    Prompt::Show();  // its object has not woken yet: found through the dialog system
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_TRUE(Prompt::isActive());
    ASSERT_NE(Prompt::Instance(), nullptr);
    // The singleton drives the Dialog component that sits on the same object.
    EXPECT_EQ(Prompt::Instance()->dialog.Get(), dialog);
    Prompt::HideImmediatly();
    EXPECT_FALSE(Prompt::isActive());
}

TEST_F(DialogFrameworkTest, ANoticeStaysByItsLengthAndANewOneReplacesItAtOnce) {
    auto* toast = Add<Toast>("UI/Dialogs/Toast");
    // Half a second plus 0.15 for each character: ten of them give 0.5 + 1.5 = 2.0, and an empty
    // text keeps the bare 0.5.
    EXPECT_FLOAT_EQ(toast->DurationFor("0123456789"), 2.0f);
    EXPECT_FLOAT_EQ(toast->DurationFor(""), 0.5f);
    // Seven letters give 1.55 seconds; counting their 14 UTF-8 bytes would give 2.6.
    EXPECT_FLOAT_EQ(toast->DurationFor("Уровень"), 0.5f + 0.15f * 7) << "a Cyrillic letter is one character";
    EXPECT_FLOAT_EQ(toast->DurationFor("\U0001F600"), 0.5f + 0.15f * 2) << "beyond 16 bits: two units";

    Toast::Show("Level 3", 1.0f);
    Seconds(0.5);
    EXPECT_TRUE(toast->IsActive());
    EXPECT_EQ(toast->toastText->text, "Level 3");
    Toast::Show("Saved", 1.0f);  // replaces the first at once, and its own second starts now
    Seconds(0.1);
    EXPECT_EQ(toast->toastText->text, "Saved");
    // The second notice is now 0.9 seconds old and the first would have ended at 1.0, which passed
    // 0.4 seconds ago. If the old wait were still running, the notice would be closed here.
    Seconds(0.8);
    EXPECT_TRUE(toast->IsActive()) << "the first notice's time does not cut the second short";
    // At 1.5 seconds the second notice's own time is over, with half a second to spare for
    // closing.
    Seconds(0.6);
    EXPECT_FALSE(toast->IsActive());

    gv::Time::SetTimeScale(0.0f);
    Toast::Show("Paused", 0.5f);
    // Twice the notice's length passes in real time but none in game time, so its wait never ends.
    // The grow and shrink animations differ: they go on while the game is paused.
    Seconds(1.0);
    EXPECT_TRUE(toast->IsActive()) << "the wait runs on game time";
}

}  // namespace
