/*
 * Slides two halves between the closed heights recorded in Awake and heights `m_offset` apart from
 * them. Trigger events reach Open and Close only while unlocked, and both go through MoveHalves,
 * which owns the one running sequence. Open and Close themselves do not look at the lock, so other
 * code can call them on a locked door.
 */
#include "game/World/Environment/Door.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "game/World/Enemies/Signal.h"

void Door::Reflect(gv::Reflector& r) {
    r.Field("m_topPart", m_topPart);
    r.Field("m_bottomPart", m_bottomPart);
    r.Field("m_topSignal", m_topSignal);
    r.Field("m_bottomSignal", m_bottomSignal);
    r.Field("m_offset", m_offset);
    r.Field("m_duration", m_duration);
    r.Field("m_locked", m_locked);
}

void Door::Awake() {
    m_sound = gameObject().GetComponent<gv::AudioSource>();
    // Must be read before the first slide, as every later target is worked out from these heights.
    if (gv::GameObject* top = m_topPart.Get()) m_topLocalPosY = top->transform().localPosition().y;
    if (gv::GameObject* bottom = m_bottomPart.Get()) m_bottomLocalPosY = bottom->transform().localPosition().y;
}

// Runs the scene's value through SetLock so that the lamps agree with it.
void Door::Start() { SetLock(m_locked); }

// Changes the flag and the lamps only; the halves stay where they are until the next trigger
// event.
void Door::SetLock(bool locked) {
    m_locked = locked;
    for (const gv::Ref<Signal>& ref : {m_topSignal, m_bottomSignal}) {
        if (Signal* signal = ref.Get()) locked ? signal->Deactivate() : signal->Activate();
    }
}

void Door::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    if (!m_locked) Open();
}

void Door::OnTriggerExit2D(gv::Collider2D& /*other*/) {
    if (!m_locked) Close();
}

// Closed heights of 2 and -2 with an offset of 1 open to 3 and -3.
void Door::Open() { MoveHalves(m_topLocalPosY + m_offset, m_bottomLocalPosY - m_offset); }

void Door::Close() { MoveHalves(m_topLocalPosY, m_bottomLocalPosY); }

void Door::MoveHalves(float topY, float bottomY) {
    // Ends a slide still under way, which would otherwise pull the halves toward its old target at
    // the same time.
    m_sequence.Kill();
    if (gv::AudioSource* sound = m_sound.Get()) sound->Play();
    m_sequence = gv::Tweens::Sequence();
    if (gv::GameObject* top = m_topPart.Get())
        m_sequence.Join(gv::Tweens::MoveLocalY(top->transform(), topY, m_duration).SetEase(gv::Ease::OutCirc));
    if (gv::GameObject* bottom = m_bottomPart.Get())
        m_sequence.Join(gv::Tweens::MoveLocalY(bottom->transform(), bottomY, m_duration).SetEase(gv::Ease::OutCirc));
    m_sequence.SetTarget(gameObject());
}
