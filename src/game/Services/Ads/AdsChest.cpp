/*
 * Switches the chest between shown and hidden with a repeating readiness check. Awake registers
 * for messages and finds the dialog, Start decides whether the chest appears at all and begins the
 * polling, and a touch on the trigger opens the dialog. Chests share that dialog and the
 * OnAdsChestShowed message, so the static s_offering tells which of them an outcome belongs to. A
 * payout or a refusal ends in StopForGood, after which polling no longer brings the chest back.
 */
#include "game/Services/Ads/AdsChest.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "game/GVData/Context.h"
#include "game/Mail/Mail.h"
#include "game/Services/Ads/AdvertisementController.h"
#include "game/Services/Ads/AdsDialog.h"
#include "game/Services/RemoteSettings/RemoteSettings.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/World/Environment/Root.h"

namespace {
// One breath trades height for width: 1.05 tall at normal width, then 1.05 wide at 0.95 height.
// Each way takes 0.25 seconds, so a full cycle lasts half a second.
constexpr gv::Vec3 kBreathIn{1.0f, 1.05f, 1.0f};
constexpr gv::Vec3 kBreathOut{1.05f, 0.95f, 1.0f};
constexpr float kBreathSeconds = 0.25f;
}  // namespace

void AdsChest::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&AdsChest::OnAdsChestShowed>(Events::OnAdsChestShowed);
}

void AdsChest::Reflect(gv::Reflector& r) {
    r.Field("m_id", m_id);
    r.Field("m_content", m_content);
    r.Field("m_coinsParticlePfb", m_coinsParticlePfb);
    r.Field("updateTime", updateTime);
    r.Field("m_generator", m_generator);
}

void AdsChest::Awake() {
    Messenger::RegisterAll(*this);
    m_collider = gameObject().GetComponent<gv::Collider2D>();
    m_generator = Mail::GetPackage("isGenerator", m_generator);
    // The chest has nothing to do on a price change; the offer reads the price when it is made.
    m_remoteToken = RemoteSettings::Subscribe([] {});
    if (DialogSystem* system = DialogSystem::Instance()) m_adsDialog = system->GetDialog<AdsDialog>();
    if (AdsDialog* dialog = m_adsDialog.Get()) {
        m_canceledHandle = dialog->Canceled.Subscribe(*this, [this] {
            // Every chest that found the dialog hears Canceled; only the one that made the offer
            // may react.
            if (s_offering.Get() == this) OnCanceled();
        });
    }
}

void AdsChest::OnDestroy() {
    if (m_remoteToken >= 0) RemoteSettings::Unsubscribe(m_remoteToken);
    m_remoteToken = -1;
    if (AdsDialog* dialog = m_adsDialog.Get()) dialog->Canceled.Unsubscribe(m_canceledHandle);
}

void AdsChest::Start() {
    // A generator chest skips the opened record altogether. A recorded one is hidden before any
    // tween or polling starts.
    if (!m_generator && Context::Data().IsChestWasOpened(m_id)) {
        gameObject().SetActive(false);
        return;
    }
    Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded) ? Activate() : Deactivate();
    if (gv::GameObject* content = m_content.Get()) {
        // The pose the second tween ends in, so the endless loop repeats without a jump.
        content->transform().SetLocalScale(kBreathIn);
        auto breath = gv::Tweens::Sequence();
        breath.Append(gv::Tweens::Scale(content->transform(), kBreathOut, kBreathSeconds).SetEase(gv::Ease::InOutSine))
            .Append(gv::Tweens::Scale(content->transform(), kBreathIn, kBreathSeconds).SetEase(gv::Ease::InOutSine))
            .SetLoops(-1)
            .SetTarget(*content);
    }
    m_updateSequance = gv::Tweens::Sequence();
    // The check runs first and the wait follows, so with updateTime at 5 a change in readiness is
    // noticed within about five seconds.
    m_updateSequance.AppendCallback([this] { CheckReadiness(); }).AppendInterval(updateTime).SetLoops(-1).SetTarget(gameObject());
}

void AdsChest::CheckReadiness() {
    const bool ready = Ads::AdvertisementController::IsReady(Ads::AdvertisementType::Rewarded);
    if (ready && !m_isActive) Activate();
    if (!ready && m_isActive) Deactivate();
}

void AdsChest::Activate() {
    m_isActive = true;
    if (gv::GameObject* content = m_content.Get()) content->SetActive(true);
    if (gv::Collider2D* area = m_collider.Get()) area->SetEnabled(true);
}

// Leaves the object itself active and m_updateSequance running, so a later check can show the
// chest again.
void AdsChest::Deactivate() {
    m_isActive = false;
    if (gv::GameObject* content = m_content.Get()) content->SetActive(false);
    if (gv::Collider2D* area = m_collider.Get()) area->SetEnabled(false);
}

void AdsChest::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    AdsDialog* dialog = m_adsDialog.Get();
    // A dialog that is already open may carry another chest's offer, whose claim on s_offering
    // must not be overwritten.
    if (!m_isActive || !dialog || dialog->IsActive()) return;
    s_offering = gv::Ref<AdsChest>(this);
    dialog->Show();
}

void AdsChest::OnCanceled() {
    s_offering = gv::Ref<AdsChest>();
    StopForGood();
}

void AdsChest::OnAdsChestShowed(int32_t /*value*/) {
    if (s_offering.Get() != this) return;
    // Cleared before paying out, so a repeated message finds no owner and opens nothing twice.
    s_offering = gv::Ref<AdsChest>();
    if (!m_generator) {
        Context::Instance()->OpenChest(m_id);
        Context::Instance()->Save();
    }
    if (gv::GameObject* content = m_content.Get(); content && !m_coinsParticlePfb.IsNone()) {
        // Placed under Root rather than under the chest, because StopForGood hides the content
        // right afterwards.
        gv::Instantiate(m_coinsParticlePfb.Get(), &Root::GetTransform(world()), content->transform().position(), 0.0f);
    }
    StopForGood();
}

void AdsChest::StopForGood() {
    // The polling has to end as well; otherwise the next check that finds a video ready would call
    // Activate again.
    m_updateSequance.Kill();
    Deactivate();
}
