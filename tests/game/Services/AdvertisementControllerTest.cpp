/*
 * Drives the advertisement controller through loading, consent, showing and closing, and checks
 * which notices reach the asker, in what order and on which thread. Most tests start the service,
 * run the world until both kinds are ready, show one and compare the recorded calls. Some swap in
 * a presenter that answers from worker threads, and its state is shared with the fixture. The swap
 * must come before Initiate. Those tests join the workers first and run a frame afterwards,
 * because notices are delivered to the game only during a frame on the main thread.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Platform/MainThreadQueue.h"
#include "game/Services/Ads/AutoAdPresenter.h"
#include "game/Services/Ads/LocalMediationService.h"
#include "game/Services/ServicesFixture.h"

using Ads::AdvertisementController;
using Ads::AdvertisementType;

namespace {

// Records the notices it gets and the thread each came on.
class RecordingHandler : public Ads::IAdsHandler {
public:
    void OnAdOpened() override { Note("opened"); }
    void OnAdClosed() override { Note("closed"); }
    void OnUserEarnedReward() override { Note("reward"); }
    void OnAdFailedToShow() override { Note("failed"); }

    std::vector<std::string> calls;
    // Starts true and can only fall: one call from another thread leaves it false for good.
    bool allOnMainThread = true;

private:
    // The list has no lock, so it relies on the notices coming from one thread at a time.
    void Note(const char* call) {
        calls.push_back(call);
        allOnMainThread = allOnMainThread && gv::MainThreadQueue::IsMainThread();
    }
};

// An asker that belongs to a game object and goes away with it, which a plain RecordingHandler on
// the stack cannot show.
class HandlerComponent : public gv::Component, public RecordingHandler {
    GV_COMPONENT(HandlerComponent)
};

// A presenter that answers from a worker thread, and reports the reward twice as a sloppy
// advertisement screen might.
struct WorkerPresenterState {
    std::atomic<int> consentQuestions{0};
    bool consentAnswer = true;
    // While held, shown advertisements wait for ReleaseShows before their worker starts.
    bool holdShows = false;
    std::vector<std::function<void()>> heldShows;
    std::vector<std::thread> workers;
    // Starting a held show adds to workers and not to heldShows, so the list does not change while
    // it is being walked.
    void ReleaseShows() {
        for (auto& start : heldShows) start();
        heldShows.clear();
    }
    // Destroying a thread that has not been joined ends the program, so workers a test did not
    // wait for are joined here.
    ~WorkerPresenterState() {
        for (std::thread& worker : workers) worker.join();
    }
};

class WorkerPresenter : public Ads::AdPresenter {
public:
    explicit WorkerPresenter(std::shared_ptr<WorkerPresenterState> state) : m_state(std::move(state)) {}
    void Show(AdvertisementType type, std::function<void()> onClose, std::function<void()> onReward) override {
        // The state is captured as a plain pointer because this closure may be stored in the
        // state's own heldShows. A shared pointer there would make the state keep itself alive.
        // The worker gets copies of the callbacks, as it can outlive this call.
        auto start = [state = m_state.get(), type, onClose, onReward] {
            state->workers.emplace_back([type, onClose, onReward] {
                if (type == AdvertisementType::Rewarded) {
                    onReward();
                    onReward();
                }
                onClose();
            });
        };
        if (m_state->holdShows) m_state->heldShows.push_back(start);
        else start();
    }
    void AskConsent(std::function<void(bool)> answer) override {
        ++m_state->consentQuestions;
        // Read on the calling thread before the worker starts, so the worker uses a copy and never
        // touches the plain bool.
        const bool consent = m_state->consentAnswer;
        m_state->workers.emplace_back([answer, consent] { answer(consent); });
    }

private:
    std::shared_ptr<WorkerPresenterState> m_state;
};

class AdvertisementControllerTest : public ServicesFixture {
protected:
    void UseWorkerPresenter() {
        // The factory keeps its own share of the state, so a presenter made later reports to the
        // same counters and worker list the test reads.
        AdvertisementController::SetPresenterFactory(
            [state = m_presenter] { return std::make_unique<WorkerPresenter>(state); });
    }
    // Once this returns, each callback has been made, and a notice that is still missing can only
    // be waiting for a frame. The list is cleared because a thread cannot be joined twice, and the
    // state's destructor joins whatever is left.
    void JoinWorkers() {
        for (std::thread& worker : m_presenter->workers) worker.join();
        m_presenter->workers.clear();
    }
    bool BothReady() {
        return AdvertisementController::IsReady(AdvertisementType::Rewarded) &&
               AdvertisementController::IsReady(AdvertisementType::Interstitial);
    }

    std::shared_ptr<WorkerPresenterState> m_presenter = std::make_shared<WorkerPresenterState>();
};

TEST_F(AdvertisementControllerTest, BothKindsBecomeReadyAfterTheLoadTimeOnlyOnceInitialised) {
    AdvertisementController::Initiate();
    EXPECT_FALSE(AdvertisementController::IsInitialized());
    EXPECT_FALSE(AdvertisementController::IsReady(AdvertisementType::Rewarded));
    EXPECT_FALSE(AdvertisementController::IsReady(AdvertisementType::Interstitial));
    RecordingHandler early;
    // This request comes before the first frame, so the asker hears nothing at all, not even a
    // failure.
    AdvertisementController::Show(AdvertisementType::Rewarded, &early);
    m_world->Frame(0.1f);
    EXPECT_TRUE(AdvertisementController::IsInitialized());
    EXPECT_TRUE(early.calls.empty()) << "nothing is routed before the service has initialised";

    RunFor(1.3);
    EXPECT_FALSE(AdvertisementController::IsReady(AdvertisementType::Rewarded));
    // Not ready after about 1.4 s in all, ready after about 1.7 s: the load time lies between the
    // two, which is why the other tests run for 1.7 s before they show anything.
    RunFor(0.3);
    EXPECT_TRUE(BothReady());

    AdvertisementController::Initiate();  // a second Initiate keeps the loaded service
    EXPECT_TRUE(BothReady());
}

TEST_F(AdvertisementControllerTest, TheNeverReadySettingKeepsEveryKindUnavailable) {
    // Set before Initiate, so the service starts with it. The ten seconds that follow are far
    // longer than the usual load, so a kind that is still unavailable is not merely slow.
    gv::Settings::Shared().SetInt(Ads::LocalMediationService::kNeverReadyKey, 1);
    AdvertisementController::Initiate();
    RunFor(10.0, 0.5f);
    EXPECT_TRUE(AdvertisementController::IsInitialized());
    EXPECT_FALSE(AdvertisementController::IsReady(AdvertisementType::Rewarded));
    EXPECT_FALSE(AdvertisementController::IsReady(AdvertisementType::Interstitial));

    RecordingHandler handler;
    AdvertisementController::Show(AdvertisementType::Rewarded, &handler);
    m_world->Frame(0.1f);
    // Once the service has initialised, a request that cannot be met is answered with a failure,
    // unlike the silence before it.
    EXPECT_EQ(handler.calls, std::vector<std::string>{"failed"});
}

TEST_F(AdvertisementControllerTest, KindsOtherThanInterstitialAndRewardedAreRefused) {
    AdvertisementController::Initiate();
    RecordingHandler handler;
    // No frame has run since Initiate, so a wrong kind is refused even before the service has
    // initialised. The casts give numbers outside the two accepted kinds.
    for (auto type : {AdvertisementType::None, static_cast<AdvertisementType>(3), static_cast<AdvertisementType>(-1)}) {
        EXPECT_THROW(AdvertisementController::IsReady(type), ArgumentOutOfRangeError);
        EXPECT_THROW(AdvertisementController::Show(type, &handler), ArgumentOutOfRangeError);
    }
}

TEST_F(AdvertisementControllerTest, TheConsentQuestionIsAskedOnceAcrossRestarts) {
    m_presenter->consentAnswer = false;
    UseWorkerPresenter();
    AdvertisementController::Initiate();
    // The worker has to give its answer before the frame runs, or that frame would have nothing to
    // deliver.
    JoinWorkers();
    m_world->Frame(0.1f);
    EXPECT_EQ(m_presenter->consentQuestions, 1);
    EXPECT_FALSE(AdvertisementController::isConsentObtained);

    Restart();  // the settings are read again from the file
    UseWorkerPresenter();
    AdvertisementController::Initiate();
    m_world->Frame(0.1f);
    // The count lives in the fixture's state, which outlasts the restart, so a second question
    // would make it 2.
    EXPECT_EQ(m_presenter->consentQuestions, 1);
    EXPECT_FALSE(AdvertisementController::isConsentObtained) << "the stored answer is the outcome";
}

TEST_F(AdvertisementControllerTest, RewardedNoticesArriveOnTheMainThreadAndPayOnce) {
    UseWorkerPresenter();
    AdvertisementController::Initiate();
    RunFor(1.7);
    ASSERT_TRUE(BothReady());

    RecordingHandler handler;
    AdvertisementController::Show(AdvertisementType::Rewarded, &handler);
    EXPECT_FALSE(AdvertisementController::IsReady(AdvertisementType::Rewarded)) << "the shown video is used up";
    JoinWorkers();  // the presenter answered on its worker; nothing reached the game yet
    EXPECT_TRUE(handler.calls.empty());
    m_world->Frame(0.1f);
    // The presenter reported the reward twice, but it is passed on once, and before the close.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"opened", "reward", "closed"}));
    EXPECT_TRUE(handler.allOnMainThread);

    RunFor(1.7);
    EXPECT_TRUE(AdvertisementController::IsReady(AdvertisementType::Rewarded)) << "a new one loads after closing";
    RecordingHandler interstitialAsker;
    AdvertisementController::Show(AdvertisementType::Interstitial, &interstitialAsker);
    JoinWorkers();
    m_world->Frame(0.1f);
    // An interstitial tells its asker nothing. The earlier handler also stays at three calls, so
    // the notices do not go to it by mistake.
    EXPECT_TRUE(interstitialAsker.calls.empty());
    EXPECT_EQ(handler.calls.size(), 3u) << "the closed video's asker was forgotten";
}

TEST_F(AdvertisementControllerTest, OnlyTheLatestAskerHearsAboutTheVideo) {
    UseWorkerPresenter();
    AdvertisementController::Initiate();
    RunFor(1.7);
    JoinWorkers();  // the consent answer
    m_presenter->holdShows = true;  // the first video is still on screen when the second is asked for
    RecordingHandler first;
    RecordingHandler second;
    AdvertisementController::Show(AdvertisementType::Rewarded, &first);
    // No frame runs between the two requests, so the notices of the first are still waiting when
    // the second asker takes its place.
    AdvertisementController::Show(AdvertisementType::Rewarded, &second);
    m_presenter->ReleaseShows();
    JoinWorkers();
    m_world->Frame(0.1f);
    EXPECT_TRUE(first.calls.empty());
    // Notices go to whoever is the asker when they are delivered. The first request used up the
    // loaded video, so the second one fails, yet its asker also hears the first video open, pay
    // and close.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"opened", "failed", "reward", "closed"}));
}

TEST_F(AdvertisementControllerTest, TheAutomaticPresenterClosesAfterItsTimeWithTheReward) {
    AdvertisementController::Initiate();
    RunFor(1.7);
    HandlerComponent* handler = m_world->CreateObject("asker")->AddComponent<HandlerComponent>();
    AdvertisementController::Show(AdvertisementType::Rewarded, handler);
    // One second is shorter than the automatic show, so only the opening has been heard. The
    // further wait of the full show time is sure to pass its end.
    RunFor(1.0);
    EXPECT_EQ(handler->calls, std::vector<std::string>{"opened"});
    RunFor(Ads::AutoAdPresenter::kDefaultShowSeconds);
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"opened", "reward", "closed"}));

    // An asker whose scene went away while its video played is simply not told.
    RunFor(1.7);
    HandlerComponent* gone = m_world->CreateObject("gone")->AddComponent<HandlerComponent>();
    AdvertisementController::Show(AdvertisementType::Rewarded, gone);
    // Destroyed at once, before any frame could deliver a notice, so even the opening has no one
    // to go to.
    m_world->DestroyImmediate(&gone->gameObject());
    RunFor(Ads::AutoAdPresenter::kDefaultShowSeconds + 0.5);
    // The service has come through the missing asker and still answers for the other kind.
    EXPECT_TRUE(AdvertisementController::IsReady(AdvertisementType::Interstitial));
}

}  // namespace
