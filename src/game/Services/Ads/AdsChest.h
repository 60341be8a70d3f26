#pragma once
// The rewarded chest: shown while a rewarded video is ready, it offers the video for coins when the
// character walks into it. In hand-made levels each chest pays once: its id is recorded as opened
// and it stays away on later visits; in generated levels it is never recorded.
//
// The offer is the dialog system's AdsDialog; the coins it pays are credited by the run. Only the
// chest that made the offer answers the offer's outcome, so a level may hold several chests.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Tween/Sequence.h"
#include "game/Common/CallbackList.h"
#include "game/Messenger/Messenger.h"

class AdsDialog;

class AdsChest : public gv::Component {
    GV_COMPONENT(AdsChest)
    MESSENGER_LISTENER(AdsChest)
public:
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
    gv::Ref<AdsDialog> m_adsDialog;
    CallbackList<>::Handle m_canceledHandle = 0;
    bool m_isActive = false;
    // The chest that made the latest offer: the offer's outcome is its alone. A video that paid
    // nothing leaves the chest where it was, ready to offer again at the next touch.
    static inline gv::Ref<AdsChest> s_offering;
    int m_remoteToken = -1;
    gv::Sequence m_updateSequance;
};
