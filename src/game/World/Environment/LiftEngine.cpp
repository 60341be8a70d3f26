/*
 * Runs an endless tween sequence that moves the lift body between its starting position and the
 * end point, and carries riders along sideways. The tween only sets targets through MoveLift;
 * FixedUpdate then measures how far the body really moved and shifts each listed rider by the same
 * x distance. The rider list is filled and emptied from outside through AddRider and RemoveRider.
 */
#include "game/World/Environment/LiftEngine.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"

void LiftEngine::Reflect(gv::Reflector& r) {
    r.Field("m_lift", m_lift);
    r.Field("m_endPoint", m_endPoint);
    r.Field("m_moveTime", m_moveTime);
    r.Field("m_sleepTime", m_sleepTime);
}

void LiftEngine::Start() {
    gv::Rigidbody2D* lift = m_lift.Get();
    gv::GameObject* endPoint = m_endPoint.Get();
    if (!lift || !endPoint) return;
    const gv::Vec3 from = lift->transform().position();
    m_sound = gameObject().GetComponent<gv::AudioSource>();
    m_start = {from.x, from.y, 0.0f};
    m_end = endPoint->transform().position();
    m_target = {m_start.x, m_start.y};
    m_lastPosition = m_target;
    // The tween reads back the last target it set, not the body's own position.
    auto position = [this] { return m_target; };
    auto move = [this](gv::Vec2 to) { MoveLift(to); };
    // With the default times one loop lasts 6 s: rest until 1 s, travel out until 3 s, rest until
    // 4 s, travel back until 6 s.
    m_sequence = gv::Tweens::Sequence();
    m_sequence.AppendInterval(m_sleepTime)
        .AppendCallback([this] { Depart(); })
        .Append(gv::Tweens::ToVec2(position, move, {m_end.x, m_end.y}, m_moveTime).SetEase(gv::Ease::InOutQuad))
        .AppendInterval(m_sleepTime)
        .AppendCallback([this] { Depart(); })
        .Append(gv::Tweens::ToVec2(position, move, {m_start.x, m_start.y}, m_moveTime).SetEase(gv::Ease::InOutQuad))
        .SetLoops(-1)
        .SetTarget(gameObject());
}

void LiftEngine::Depart() {
    if (gv::AudioSource* sound = m_sound.Get()) sound->Play();
}

void LiftEngine::MoveLift(gv::Vec2 position) {
    m_target = position;
    if (gv::Rigidbody2D* lift = m_lift.Get()) lift->MovePosition(position);
}

void LiftEngine::FixedUpdate() {
    gv::Rigidbody2D* lift = m_lift.Get();
    if (!lift) return;
    const gv::Vec3 now3 = lift->transform().position();
    const gv::Vec2 now{now3.x, now3.y};
    // Only x is carried over; height is left to the physics push. If the lift went from x 2.0 to
    // 2.1, a rider at 5.0 is put at 5.1.
    const float dx = now.x - m_lastPosition.x;
    m_lastPosition = now;
    if (dx == 0.0f) return;
    for (const gv::Ref<gv::Rigidbody2D>& ref : m_riders) {
        gv::Rigidbody2D* rider = ref.Get();
        if (!rider || rider == lift) continue;
        const gv::Vec3 at = rider->transform().position();
        rider->transform().SetPosition({at.x + dx, at.y, at.z});
    }
}

// A body is listed once, however many of its colliders enter, or it would be shifted several times
// per step. The whole array is searched for it before the first empty slot is used; when all slots
// are taken the body is not carried.
void LiftEngine::AddRider(gv::Rigidbody2D* body) {
    if (!body) return;
    gv::Ref<gv::Rigidbody2D>* freeSlot = nullptr;
    for (gv::Ref<gv::Rigidbody2D>& slot : m_riders) {
        if (slot.Get() == body) return;
        if (!freeSlot && !slot.Get()) freeSlot = &slot;
    }
    if (freeSlot) *freeSlot = body;
}

void LiftEngine::RemoveRider(gv::Rigidbody2D* body) {
    for (gv::Ref<gv::Rigidbody2D>& slot : m_riders) {
        if (body && slot.Get() == body) slot = nullptr;
    }
}
