#pragma once
// The rewarded chest: shown while a rewarded video is ready, it offers the video for coins when the
// character walks into it. In hand-made levels each chest pays once: its id is recorded as opened
// and it stays away on later visits; in generated levels it is never recorded.
//
// The offer goes through the offer dialog when the dialog system has one; without it the video is
// shown at once and the chest itself takes the video's notices, paying the price the remote setting
// "RewardedVideoPrice" gives (100 when absent).

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Tween/Sequence.h"
#include "game/Messenger/Messenger.h"
#include "game/Services/Ads/IAdsHandler.h"

class AdsChest : public gv::Component, public Ads::IAdsHandler {
    GV_COMPONENT(AdsChest)
    MESSENGER_LISTENER(AdsChest)
public:
    static constexpr const char* kPriceSetting = "RewardedVideoPrice";
    static constexpr int32_t kDefaultPrice = 100;
    static constexpr const char* kPlacement = "Chest";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnAdsChestShowed(int32_t value);

    void SetId(int32_t id) { m_id = id; }
    int32_t Id() const { return m_id; }
    bool IsActive() const { return m_isActive; }
    // The player declined the offer: the chest stays away while the scene lasts.
    void OnCanceled();

    void OnAdOpened() override;
    void OnAdClosed() override {}
    void OnUserEarnedReward() override;
    void OnAdFailedToShow() override {}

    int32_t m_id = 0;
    gv::Ref<gv::GameObject> m_content;
    gv::TemplateRef m_coinsParticlePfb;
    float updateTime = 5.0f;
    bool m_generator = false;

private:
    void Activate();
    void Deactivate();
    void CheckReadiness();
    void StopForGood();

    gv::Ref<gv::Collider2D> m_collider;
    bool m_isActive = false;
    bool m_waitingForVideo = false;
    int m_remoteToken = -1;
    gv::Sequence m_updateSequance;
};
