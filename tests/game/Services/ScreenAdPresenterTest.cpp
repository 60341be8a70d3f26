// The on-screen test advertisement and consent question, answered by taps through the real
// interface and frame loop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UICanvas.h"
#include "engine/UI/UISystem.h"
#include "game/Services/Ads/ScreenAdPresenter.h"

using Ads::AdvertisementController;
using Ads::AdvertisementType;
using Ads::ScreenAdPresenter;

namespace {

// Keeps the calls in the order they arrive, so a test can compare the whole sequence and notice a
// reward that is missing, repeated or out of place.
class Handler : public Ads::IAdsHandler {
public:
    void OnAdOpened() override { calls.push_back("opened"); }
    void OnAdClosed() override { calls.push_back("closed"); }
    void OnUserEarnedReward() override { calls.push_back("reward"); }
    void OnAdFailedToShow() override { calls.push_back("failed"); }
    std::vector<std::string> calls;
};

// Feeds pointer and key events through VirtualInput and a real UISystem, with the world's frames
// moving time on. Tests look at the presenter for what is on screen and at the controller for what
// the game is told.
class ScreenAdPresenterTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Start();
    }
    void TearDown() override {
        // The interface was built over *m_world and holds on to it, so it goes before the base
        // class tears down.
        m_ui.reset();
        ServicesFixture::TearDown();
    }
    // A new run of the game: services forgotten, settings read again from the data folder.
    void StartAgain() {
        m_ui.reset();
        Restart();
        Start();
    }
    void Start() {
        m_ui = std::make_unique<gv::UISystem>(*m_world, &m_input);
        // The controller owns the presenter; this pointer only observes it. It is cleared so that
        // one left from an earlier start is not used before the factory has run again.
        m_presenter = nullptr;
        AdvertisementController::SetPresenterFactory([this] {
            auto presenter = std::make_unique<ScreenAdPresenter>();
            m_presenter = presenter.get();
            return presenter;
        });
        // The factory is installed first, so that initiating the controller finds this presenter
        // and not another.
        AdvertisementController::Initiate();
    }
    // The order matters: BeginFrame opens a new input frame, the events are added, Resolve works
    // them out, and only then does the world's frame of 0.1 seconds see the result.
    void Frame(std::vector<gv::PointerEvent> events = {}) {
        m_input.BeginFrame();
        for (const gv::PointerEvent& e : events) m_input.AddPointerEvent(e);
        m_input.Resolve();
        m_world->Frame(0.1f);
    }
    void Seconds(double seconds) {
        // Sums of 0.1 drift: ten of them come to slightly less than 1.0, which would add an
        // eleventh frame. The small margin keeps Seconds(1.0) at ten.
        for (double passed = 0.0; passed < seconds - 1e-6; passed += 0.1) Frame();
    }
    // A tap in the middle of the button (no renderer: the screen is the 1920x1080 reference).
    void Tap(const gv::Ref<gv::Button>& button) {
        ASSERT_TRUE(button.Get());
        const gv::Vec2 at = button->gameObject().GetComponent<gv::RectTransform>()->screenRect().center();
        // Press and release arrive in one frame at the same place, which makes a complete tap.
        Frame({{.fingerId = 1, .phase = gv::PointerPhase::Down, .positionPixels = at},
               {.fingerId = 1, .phase = gv::PointerPhase::Up, .positionPixels = at}});
        Frame();  // the answer reaches the game on the next frame's delivery
    }

    // Keys pressed and let go within one frame.
    void Keys(std::vector<SDL_Keycode> keys) {
        m_input.BeginFrame();
        for (SDL_Keycode key : keys) m_input.OnKey(key, true);
        m_input.Resolve();
        m_world->Frame(0.1f);
        // The keys are let go only after the world's frame, so that frame still sees them held.
        // The extra frame lets the answer be delivered, as in Tap.
        for (SDL_Keycode key : keys) m_input.OnKey(key, false);
        Frame();
    }

    gv::VirtualInput m_input;
    std::unique_ptr<gv::UISystem> m_ui;
    ScreenAdPresenter* m_presenter = nullptr;
};

TEST_F(ScreenAdPresenterTest, ConsentIsAskedOnceAndTheAnswerHoldsOnLaterStarts) {
    Frame();
    ASSERT_NE(m_presenter, nullptr);
    ASSERT_TRUE(m_presenter->isAsking());
    Tap(m_presenter->consent().no);
    EXPECT_FALSE(m_presenter->isAsking());
    EXPECT_FALSE(AdvertisementController::isConsentObtained);

    // The first start was the one above, so runs 0 and 1 are starts 2 and 3. The second repeat
    // shows that reading the stored answer does not use it up.
    for (int run = 0; run < 2; ++run) {
        StartAgain();
        Seconds(0.5);
        EXPECT_FALSE(m_presenter->isAsking()) << "asked again on start " << run + 2;
        EXPECT_FALSE(AdvertisementController::isConsentObtained);
    }
}

TEST_F(ScreenAdPresenterTest, KeysAnswerTheConsentQuestionAndTheGameWaitsBehindIt) {
    Frame();
    ASSERT_TRUE(m_presenter->isAsking());
    Frame();
    // Taken with the question already up, so any later change means that game time leaked through
    // behind it.
    const double gameTime = gv::Time::GameTime();
    EXPECT_EQ(gv::Time::DeltaTime(), 0.0f) << "no game time passes while the question is up";
    m_input.BeginFrame();
    m_input.OnKey(SDLK_SPACE, true);
    m_input.Resolve();
    m_world->Frame(0.1f);
    // Asked while Space is still down, because after the release the button would read as up
    // anyway.
    EXPECT_FALSE(m_input.GetButton(gv::VirtualInput::kJump)) << "the Space went to the question, not the character";
    m_input.OnKey(SDLK_SPACE, false);
    EXPECT_FALSE(m_presenter->isAsking()) << "Space chose the focused answer";
    EXPECT_TRUE(AdvertisementController::isConsentObtained) << "the focus starts on Yes";
    // Even the frame in which the question is answered adds no game time; the clock moves again
    // with the next one.
    EXPECT_EQ(gv::Time::GameTime(), gameTime);
    Frame();
    EXPECT_GT(gv::Time::GameTime(), gameTime) << "the game runs on once it is answered";

    StartAgain();
    Seconds(0.5);
    EXPECT_FALSE(m_presenter->isAsking());
}

TEST_F(ScreenAdPresenterTest, GoingBackClosesTheAdvertisementAndAnswersTheQuestionNo) {
    Frame();
    Keys({SDLK_ESCAPE});
    EXPECT_FALSE(m_presenter->isAsking());
    EXPECT_FALSE(AdvertisementController::isConsentObtained);
    // Twenty frames, in which the advertisement gets ready; it can be shown only once IsReady says
    // so.
    Seconds(2.0);
    ASSERT_TRUE(AdvertisementController::IsReady(AdvertisementType::Rewarded));
    Handler handler;
    AdvertisementController::Show(AdvertisementType::Rewarded, &handler);
    Frame();
    ASSERT_TRUE(m_presenter->isShowing());
    Keys({SDLK_RIGHT, SDLK_RETURN});  // the close button is the only control; the focus stays on it
    EXPECT_FALSE(m_presenter->isShowing());
    // Closed after a few frames, far from the end, so no "reward" stands between the two calls.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(ScreenAdPresenterTest, RewardedPaysOnlyWhenWatchedToTheEndAndClosingEarlyPaysNothing) {
    Frame();
    Tap(m_presenter->consent().yes);
    EXPECT_TRUE(AdvertisementController::isConsentObtained);
    Seconds(2.0);
    ASSERT_TRUE(AdvertisementController::IsReady(AdvertisementType::Rewarded));

    Handler early;
    AdvertisementController::Show(AdvertisementType::Rewarded, &early);
    // Stops a second short of the reward, so only "opened" has arrived when the advertisement is
    // closed.
    Seconds(ScreenAdPresenter::kRewardSeconds - 1.0);
    EXPECT_EQ(early.calls, (std::vector<std::string>{"opened"}));
    Tap(m_presenter->advertisement().close);
    Seconds(2.0);  // nothing is paid later either
    EXPECT_EQ(early.calls, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(m_presenter->isShowing());

    // Closing the first advertisement did not use up the supply: another one is ready by now,
    // after the two seconds above.
    ASSERT_TRUE(AdvertisementController::IsReady(AdvertisementType::Rewarded));
    Handler patient;
    AdvertisementController::Show(AdvertisementType::Rewarded, &patient);
    // Half a second past the mark, so the reward is due whatever the exact frame. It comes while
    // the advertisement is still up, not on closing.
    Seconds(ScreenAdPresenter::kRewardSeconds + 0.5);
    EXPECT_EQ(patient.calls, (std::vector<std::string>{"opened", "reward"}));
    EXPECT_TRUE(m_presenter->isShowing()) << "paid, it still waits to be closed";
    Tap(m_presenter->advertisement().close);
    EXPECT_EQ(patient.calls, (std::vector<std::string>{"opened", "reward", "closed"}));
}

TEST_F(ScreenAdPresenterTest, InterstitialCoversTheScreenUntilClosed) {
    Frame();
    Tap(m_presenter->consent().yes);
    Seconds(2.0);
    ASSERT_TRUE(AdvertisementController::IsReady(AdvertisementType::Interstitial));
    // An interstitial may be shown without a handler; its state is then followed through the
    // presenter alone.
    AdvertisementController::Show(AdvertisementType::Interstitial, nullptr);
    Frame();
    EXPECT_TRUE(m_presenter->isShowing());
    // Whatever the game has on its own canvases is under the advertisement's backdrop.
    ASSERT_FALSE(m_ui->canvases().empty());
    EXPECT_EQ(m_ui->canvases().back()->sortingOrder, ScreenAdPresenter::kSortingOrder);
    // Ten seconds without input show that it does not close by itself.
    Seconds(10.0);
    EXPECT_TRUE(m_presenter->isShowing());
    Tap(m_presenter->advertisement().close);
    EXPECT_FALSE(m_presenter->isShowing());
    EXPECT_FALSE(AdvertisementController::IsReady(AdvertisementType::Interstitial));  // loading the next
}

}  // namespace
