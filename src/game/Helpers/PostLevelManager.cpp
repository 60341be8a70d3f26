/*
 * Presents the results of a run and leads on to the next scene. Awake moves the mailbox values
 * into fields and wires the buttons; Start places a player figure on the lift, slides it in, opens
 * the dialog after a delay and counts the coins up. Both buttons and the dialog's back action end
 * in Leave, which sends the lift out and loads the chosen scene once the move time is over.
 * m_nextScene is empty until a way out is chosen, and so also tells the other steps that the
 * screen is closing.
 */
#include "game/Helpers/PostLevelManager.h"

#include <cstdio>

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"
#include "game/Helpers/LevelStart.h"
#include "game/Helpers/Scenes.h"
#include "game/Mail/Mail.h"
#include "game/Player/PlayerInput.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/UI/Dialogs/CompletedDialog.h"

void PostLevelManager::Reflect(gv::Reflector& r) {
    r.Field("m_lift", m_lift);
    r.Field("m_centerPoint", m_centerPoint);
    r.Field("m_outPoint", m_outPoint);
    r.Field("m_completedDialog", m_completedDialog);
    r.Field("m_coinText", m_coinText);
    r.Field("m_deathsText", m_deathsText);
    r.Field("m_timeText", m_timeText);
    r.Field("m_enemiesText", m_enemiesText);
    r.Field("m_module1", m_module1);
    r.Field("m_module2", m_module2);
    r.Field("m_module3", m_module3);
    r.Field("m_continueButton", m_continueButton);
    r.Field("m_homeButton", m_homeButton);
    r.Field("m_moveTime", m_moveTime);
    r.Field("m_dialogDelay", m_dialogDelay);
    r.Field("m_offset", m_offset);
}

void PostLevelManager::Awake() {
    // Sets normal speed whatever the previous scene left behind, before the entry animation
    // starts.
    gv::Time::SetTimeScale(1.0f);
    ReadResults();
    // Both values are posted to the generator scene already here, so OnContinueClicked has only to
    // name the scene.
    if (m_generator) {
        // Continuing plays the next level of the series as a generated one.
        Mail::AddPackage(Scenes::Generator, "LevelNumber", Boxed(m_levelNumber));
        Mail::AddPackage(Scenes::Generator, "isGenerator", Boxed(true));
    }
    gv::Ref<PostLevelManager> self(this);
    auto bind = [&self](gv::Button* button, void (PostLevelManager::*action)()) {
        if (!button) return;
        // The handler takes its own copy of the Ref, because the one captured by the outer lambda
        // is a reference to a local that ends with Awake. Each click checks that the manager still
        // exists.
        button->onClick.push_back([self, action] {
            if (PostLevelManager* manager = self.Get()) (manager->*action)();
        });
    };
    bind(m_continueButton.Get(), &PostLevelManager::OnContinueClicked);
    bind(m_homeButton.Get(), &PostLevelManager::OnHomeClicked);
    if (CompletedDialog* dialog = m_completedDialog.Get()) {
        dialog->onBack = [self] {
            if (PostLevelManager* manager = self.Get()) manager->OnHomeClicked();
        };
    }
}

void PostLevelManager::ReadResults() {
    m_coins = Mail::GetPackage<int32_t>(kScene, "Coins", 0);
    m_end = Mail::GetPackage<bool>(kScene, "End", false);
    m_generator = Mail::GetPackage<bool>(kScene, "isGenerator", false);
    // A duration from the level; a start from the command line gives its ticks as an integer.
    m_time = Mail::HasPackageOf<TimeSpan>(kScene, "Time")
                 ? Mail::GetPackage<TimeSpan>(kScene, "Time", TimeSpan{0})
                 : TimeSpan{Mail::GetPackage<int32_t>(kScene, "Time", 0)};
    m_deaths = Mail::GetPackage<int32_t>(kScene, "Deaths", 0);
    m_enemies = Mail::GetPackage<int32_t>(kScene, "Enemies", 0);
    m_modules = Mail::GetPackage<int32_t>(kScene, "Modules", 0);
    m_levelNumber = Mail::GetPackage<int32_t>(kScene, "LevelNumber", -1);
    m_isSkipped = Mail::GetPackage<bool>(kScene, "IsSkipped", false);
}

void PostLevelManager::Start() {
    PlaceFigure();
    PlayEntry();
    ShowReadouts();
}

void PostLevelManager::PlaceFigure() {
    gv::GameObject* lift = m_lift.Get();
    Context* context = Context::Instance();
    // The figure is only decoration: without a lift, context or template the results still appear.
    if (!lift || !context) return;
    const gv::ObjectTemplate* player = gv::Resources::FindTemplate(context->PlayerPfb());
    if (!player) {
        GVDebug::LogError(*this, "no player template '" + context->PlayerPfb() + "'");
        return;
    }
    try {
        // Created as a child of the lift, so it travels with it; m_offset shifts it from the
        // lift's own position.
        gv::GameObject* figure = gv::Instantiate(*player, &lift->transform(), lift->transform().position() + m_offset);
        // A figure on the lift: no falling, no running.
        if (auto* body = figure->GetComponent<gv::Rigidbody2D>()) body->SetSimulated(false);
        if (auto* input = figure->GetComponent<Tarn::PlayerInput>()) input->SetEnabled(false);
    } catch (const gv::LoadError& error) {
        GVDebug::LogError(*this, std::string("the player template cannot be built: ") + error.what());
    }
}

void PostLevelManager::PlayEntry() {
    if (gv::GameObject* lift = m_lift.Get(); lift && m_centerPoint.Get()) {
        gv::Tweens::Move(lift->transform(), m_centerPoint.Get()->transform().position(), m_moveTime)
            .SetEase(gv::Ease::OutSine);
    }
    // Resets m_shownCoins as well as the text, since the count-up below reads its starting value
    // from there.
    SetCoinText(0);
    gv::Ref<PostLevelManager> self(this);
    m_entry = gv::Tweens::Sequence();
    m_entry.AppendInterval(m_dialogDelay)
        .AppendCallback([self] {
            PostLevelManager* manager = self.Get();
            // The player may have left during the delay; opening the dialog now would bring it up
            // over a departing screen.
            if (!manager || !manager->m_nextScene.empty()) return;
            if (CompletedDialog* dialog = manager->m_completedDialog.Get()) dialog->Show();
        })
        .AppendInterval(kCoinsDelaySeconds)
        .Append(gv::Tweens::ToInt(
            [self] {
                PostLevelManager* manager = self.Get();
                return manager ? manager->m_shownCoins : 0;
            },
            [self](int coins) {
                if (PostLevelManager* manager = self.Get()) manager->SetCoinText(coins);
            },
            m_coins, kCoinsCountSeconds))
        .SetTarget(gameObject());
}

void PostLevelManager::SetCoinText(int32_t coins) {
    m_shownCoins = coins;
    if (gv::Text* text = m_coinText.Get()) text->text = std::to_string(coins);
}

void PostLevelManager::ShowReadouts() {
    if (gv::Text* text = m_deathsText.Get()) text->text = std::to_string(m_deaths);
    if (gv::Text* text = m_enemiesText.Get()) text->text = std::to_string(m_enemies);
    if (gv::Text* text = m_timeText.Get()) text->text = FormatTime(m_time);
    const gv::Ref<gv::GameObject>* icons[] = {&m_module1, &m_module2, &m_module3};
    for (int i = 0; i < 3; ++i) {
        // Icons light up from the first: with two modules, 2 > 0 and 2 > 1 show the first two,
        // while 2 > 2 is false and hides the third.
        if (gv::GameObject* icon = icons[i]->Get()) icon->SetActive(m_modules > i);
    }
}

std::string PostLevelManager::FormatTime(TimeSpan time) {
    // The cast cuts toward zero, so 59.9 seconds count as 59 and half a second below zero becomes
    // a plain zero without a sign.
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(time).count();
    const long long magnitude = seconds < 0 ? -seconds : seconds;
    char text[32];
    // The sign is printed apart, so the divisions work on a positive number. 3725 seconds give
    // 01:02:05 and -65 give -00:01:05; hours are not wrapped and grow past two digits.
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", seconds < 0 ? "-" : "", magnitude / 3600,
                  magnitude / 60 % 60, magnitude % 60);
    return text;
}

// The generated series takes precedence over the end flag: it continues even if "End" is true.
const char* PostLevelManager::ContinueScene(bool generator, bool end) {
    if (generator) return Scenes::Generator;
    return end ? Scenes::Menu : Scenes::Game;
}

bool PostLevelManager::WantsInterstitial(int32_t currentLevelId, const std::string& nextScene, bool skipped) {
    // Only a continuation into a level qualifies; going to the menu never asks for an
    // interstitial, and neither does a skipped level.
    const bool toALevel = nextScene == Scenes::Game || nextScene == Scenes::Generator;
    return currentLevelId >= kFirstLevelIdWithInterstitial && toALevel && !skipped;
}

void PostLevelManager::OnContinueClicked() { Leave(ContinueScene(m_generator, m_end)); }

void PostLevelManager::OnHomeClicked() { Leave(Scenes::Menu); }

void PostLevelManager::Leave(const char* nextScene) {
    if (!m_nextScene.empty()) return;  // one way out
    // Set before anything else happens, so a second click, or the dialog callback of the entry
    // sequence, already sees that the screen is closing.
    m_nextScene = nextScene;
    if (CompletedDialog* dialog = m_completedDialog.Get()) dialog->Hide();
    if (gv::GameObject* lift = m_lift.Get(); lift && m_outPoint.Get()) {
        gv::Tweens::Kill(lift->transform());  // a lift still arriving turns round where it is
        gv::Tweens::Move(lift->transform(), m_outPoint.Get()->transform().position(), m_moveTime)
            .SetEase(gv::Ease::InSine);
    }
    gv::Ref<PostLevelManager> self(this);
    // Waits as long as the lift's move takes, so the scene changes as the lift arrives. It is
    // started even without a lift or out point, otherwise the screen could not be left.
    gv::Tweens::DelayedCall(m_moveTime, [self] {
        if (PostLevelManager* manager = self.Get()) manager->LoadNextScene();
    }).SetTarget(gameObject());
}

void PostLevelManager::LoadNextScene() {
    const GVData::GData& data = Context::Data();
    const GVData::LevelType type = data.CurrentLevelType();
    // After a hand-made level with a successor this is already the next level, because
    // LevelManager::FinishRun moved it on. The interstitial threshold and the map below therefore
    // refer to the level about to be played.
    const int32_t currentId = data.CurrentLevelId(type);
    if (WantsInterstitial(currentId, m_nextScene, m_isSkipped) &&
        Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Interstitial)) {
        Ads::AdvertisementController::Show(Ads::AdvertisementType::Interstitial, this);
    }
    if (const GVData::LevelItemData* current = Context::Instance()->FindLevelViewDataById(type, currentId)) {
        // A map that cannot be read is logged by ReadMap and not posted; the scene change goes
        // ahead all the same.
        if (TextAssetRef map = LevelStart::ReadMap(*current)) Mail::AddPackage(m_nextScene, "MapAsset", Boxed(map));
    }
    Scenes::LoadScene(m_nextScene);
}

