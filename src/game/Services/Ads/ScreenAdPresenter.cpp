/*
 * Draws the test advertisement and the consent question on one shared overlay and hands the
 * player's response back through callbacks. Overlay creates the canvas and holds the game's pause;
 * Show and AskConsent each put a panel on it. Close and Answer take their panel down, let
 * RemoveIfIdle drop the overlay and the pause if nothing else is up, and only then call back.
 * Update runs the reward countdown on the unscaled time it is given, so the held pause does not
 * stop it.
 */
#include "game/Services/Ads/ScreenAdPresenter.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/UI/FocusScope.h"
#include "engine/Core/World.h"
#include "engine/UI/Image.h"
#include "engine/UI/UIFactory.h"
#include "game/Localization/LocalizationManager.h"

namespace Ads {

namespace {

using F = gv::UIFactory;

// The screen behind the advertisement darkens this much, and takes every touch.
constexpr gv::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.85f};
constexpr gv::Vec2 kPanelSize{1200.0f, 720.0f};
constexpr gv::Vec2 kConsentSize{1200.0f, 600.0f};

// With no LocalizationManager the key itself becomes the text, so the panels can be built without
// one.
std::string Localized(std::string_view key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextByKey(key) : std::string(key);
}

gv::Text* Paragraph(gv::GameObject& parent, const char* name, const F::Place& place, std::string text, float size,
                    gv::Color color = F::kTextColor) {
    gv::Text* t = F::Label(parent, name, place, std::move(text), size, color);
    t->wrap = true;
    return t;
}

}  // namespace

std::string ScreenAdPresenter::RewardCountdownText(int secondsLeft) {
    std::string text = Localized("ads.reward_in");
    // Only the first "{0}" is replaced, and a text without one stays as it is. With 3 seconds
    // left, "Reward in {0} s" becomes "Reward in 3 s"; the 3 passed to replace is the length of
    // the placeholder.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(secondsLeft));
    return text;
}

ScreenAdPresenter::AdvertisementPanel ScreenAdPresenter::BuildAdvertisementPanel(gv::GameObject& parent,
                                                                                AdvertisementType type) {
    AdvertisementPanel panel;
    gv::Image* frame = F::Panel(parent, "Advertisement", F::Fill());
    gv::GameObject& root = frame->gameObject();
    panel.root = &root;
    panel.title = F::Label(root, "Title", F::At({0.5f, 0}, {0, 50}, {1000, 80}, {0.5f, 0}), Localized("ads.test_title"),
                           60.0f, gv::Color::FromHex(0xFFD23A));
    const bool rewarded = type == AdvertisementType::Rewarded;
    panel.body = Paragraph(root, "Body", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-160, -380}},
                           Localized(rewarded ? "ads.test_text" : "ads.interstitial_text"), 40.0f);
    // An interstitial gets the label too, but empty, and Update never writes to it for that kind.
    panel.timer = F::Label(root, "Timer", F::At({0.5f, 1}, {0, -190}, {900, 60}, {0.5f, 1}),
                           rewarded ? RewardCountdownText(static_cast<int>(kRewardSeconds)) : std::string(), 40.0f,
                           gv::Color::FromHex(0x3FD46A));
    panel.close = F::TextButton(root, "Close", Localized("ads.close"), F::At({0.5f, 1}, {0, -40}, {420, 120}, {0.5f, 1}));
    return panel;
}

ScreenAdPresenter::ConsentPanel ScreenAdPresenter::BuildConsentPanel(gv::GameObject& parent) {
    ConsentPanel panel;
    gv::Image* frame = F::Panel(parent, "Consent", F::Fill());
    gv::GameObject& root = frame->gameObject();
    panel.root = &root;
    F::Label(root, "Title", F::At({0.5f, 0}, {0, 50}, {1000, 80}, {0.5f, 0}), Localized("ads.consent_title"), 56.0f);
    Paragraph(root, "Question", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-160, -300}}, Localized("ads.consent_text"), 38.0f);
    panel.yes = F::TextButton(root, "Yes", Localized("common.yes"), F::At({0.5f, 1}, {-230, -50}, {400, 120}, {0.5f, 1}));
    panel.no = F::TextButton(root, "No", Localized("common.no"), F::At({0.5f, 1}, {230, -50}, {400, 120}, {0.5f, 1}));
    return panel;
}

ScreenAdPresenter::~ScreenAdPresenter() {
    // The overlay belongs to the world; it goes with it, or here when the world still runs.
    if (gv::GameObject* overlay = m_overlay.Get(); overlay && gv::World::HasCurrent()) gv::World::Current().Destroy(overlay);
    // Released even when the world has already gone, since the pause is held on gv::Time and not
    // on the overlay. The flag keeps it to one release for one hold.
    if (m_holdsPause) gv::Time::ReleasePause();
}

void ScreenAdPresenter::OpenScope(gv::GameObject& holder, std::function<void()> back) {
    // Keys and a controller answer it too, and the level behind it neither runs nor hears them.
    auto* scope = holder.AddComponent<gv::FocusScope>();
    scope->onBack.push_back([back = std::move(back)](gv::NavigationCommand) { back(); });
}

gv::GameObject* ScreenAdPresenter::Overlay() {
    // An overlay already marked for destruction is not reused, because a panel placed on it would
    // vanish with it; a new one is built instead.
    if (gv::GameObject* overlay = m_overlay.Get(); overlay && !overlay->IsDestroying()) return overlay;
    if (!gv::World::HasCurrent()) return nullptr;
    gv::World& world = gv::World::Current();
    gv::GameObject* overlay = F::Canvas(world, "[Ads overlay]", kSortingOrder);
    F::AddImage(*overlay, "Backdrop", F::Fill(), "", kBackdrop);
    world.scenes().DontDestroyOnLoad(overlay);
    m_overlay = overlay;
    // Game time stands still while the screen is up, whatever the game had its time scale at.
    if (!m_holdsPause) {
        // The overlay can disappear while the pause is still held. The flag then keeps a rebuilt
        // overlay from taking a second hold, which the single release would not undo.
        gv::Time::HoldPause();
        m_holdsPause = true;
    }
    return overlay;
}

void ScreenAdPresenter::Show(AdvertisementType type, std::function<void()> onClose, std::function<void()> onReward) {
    gv::GameObject* overlay = Overlay();
    if (!overlay) {
        // No world to draw in: the advertisement ends at once, unwatched.
        if (onClose) onClose();
        return;
    }
    // LocalMediationService refuses a second show until it has handled the first one's close, so
    // through it no earlier panel is up here. One that is up is replaced without its onClose being
    // called.
    if (gv::GameObject* old = m_advertisement.root.Get()) gv::World::Current().Destroy(old);
    gv::GameObject* holder = F::Element(*overlay, "Holder", F::Centered(kPanelSize));
    m_advertisement = BuildAdvertisementPanel(*holder, type);
    // The builder set root to the frame inside the holder. Pointing it at the holder lets Close
    // remove the frame, the focus scope and the holder together.
    m_advertisement.root = holder;
    m_advertisement.close->onClick.push_back([this] { Close(); });
    OpenScope(*holder, [this] { Close(); });
    m_type = type;
    m_onClose = std::move(onClose);
    m_onReward = std::move(onReward);
    m_showing = true;
    m_started = false;  // the count starts with the next frame
    m_rewardPaid = false;
    // Matches the number the panel was built with, so the label is not rewritten until the count
    // drops below it.
    m_shownSecondsLeft = static_cast<int>(kRewardSeconds);
}

void ScreenAdPresenter::AskConsent(std::function<void(bool obtained)> answer) {
    gv::GameObject* overlay = Overlay();
    if (!overlay) {
        // Nobody to ask: the answer is left open (no personal data) for the next start.
        return;
    }
    // Only one question can be up: a new one takes the place of the old panel, and its callback
    // replaces the earlier one.
    if (gv::GameObject* old = m_consent.root.Get()) gv::World::Current().Destroy(old);
    gv::GameObject* holder = F::Element(*overlay, "Question", F::Centered(kConsentSize));
    m_consent = BuildConsentPanel(*holder);
    m_consent.root = holder;
    m_consent.yes->onClick.push_back([this] { Answer(true); });
    m_consent.no->onClick.push_back([this] { Answer(false); });
    OpenScope(*holder, [this] { Answer(false); });
    // Also serves as the mark that a question is open: Answer, RemoveIfIdle and isAsking test it.
    m_answer = std::move(answer);
}

void ScreenAdPresenter::Update(double unscaledTimeSeconds) {
    if (!m_showing || m_type != AdvertisementType::Rewarded || m_rewardPaid) return;
    if (!m_started) {
        m_started = true;
        // Show is given no time, so the first Update after it sets the deadline: a first frame at
        // 20.0 s pays at 25.0 s.
        m_rewardAtSeconds = unscaledTimeSeconds + kRewardSeconds;
        return;
    }
    // Rounded up, so the label never shows 0 before the payout. With the deadline at 25.0 s, 22.3
    // s leaves 2.7 and shows 3, 24.9 s still shows 1, and 25.0 s gives 0 and pays. The max keeps a
    // late frame from going negative.
    const int secondsLeft = static_cast<int>(std::ceil(std::max(0.0, m_rewardAtSeconds - unscaledTimeSeconds)));
    gv::Text* timer = m_advertisement.timer.Get();
    if (secondsLeft > 0) {
        // A new text only when the number changes.
        if (secondsLeft != m_shownSecondsLeft && timer) timer->text = RewardCountdownText(secondsLeft);
        m_shownSecondsLeft = secondsLeft;
        return;
    }
    m_rewardPaid = true;
    if (timer) timer->text = Localized("ads.reward_earned");
    // The callback is taken out of the member before it is called, so it cannot run twice. The
    // panel stays up after the payout until it is closed.
    if (m_onReward) std::exchange(m_onReward, nullptr)();
}

void ScreenAdPresenter::Close() {
    // The button and the back command both lead here; whichever comes second finds the flag
    // cleared and does nothing.
    if (!m_showing) return;
    m_showing = false;
    m_onReward = nullptr;  // closed early: the reward is gone
    if (gv::GameObject* panel = m_advertisement.root.Get()) gv::World::Current().Destroy(panel);
    m_advertisement = {};
    RemoveIfIdle();
    // Comes last, with the panel gone and the member emptied, so the callback may call Show again
    // without its new onClose being wiped.
    if (m_onClose) std::exchange(m_onClose, nullptr)();
}

void ScreenAdPresenter::Answer(bool obtained) {
    if (!m_answer) return;
    // Taken out before RemoveIfIdle, which would otherwise see the question as still open and keep
    // the overlay and the pause. It also means that the first answer counts and later ones return
    // above.
    auto answer = std::exchange(m_answer, nullptr);
    if (gv::GameObject* panel = m_consent.root.Get()) gv::World::Current().Destroy(panel);
    m_consent = {};
    RemoveIfIdle();
    answer(obtained);
}

void ScreenAdPresenter::RemoveIfIdle() {
    // The overlay and the pause are shared: answering the question while an advertisement is up
    // leaves both in place until that is closed too.
    if (m_showing || m_answer) return;
    if (gv::GameObject* overlay = m_overlay.Get()) gv::World::Current().Destroy(overlay);
    m_overlay.Reset();
    if (m_holdsPause) {
        gv::Time::ReleasePause();
        m_holdsPause = false;
    }
}

}  // namespace Ads
