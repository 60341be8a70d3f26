#pragma once
// A door of two sliding halves. Locked, it is a wall with red lamps; unlocked (by its key), its lamps
// turn green and it opens whenever something enters its trigger and closes when something leaves.
// A locked door ignores its trigger entirely, so a door locked again while open stays open until it
// is unlocked and left.

#include "engine/Core/Component.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Sequence.h"

class Signal;

class Door : public gv::Component {
    GV_COMPONENT(Door)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnTriggerExit2D(gv::Collider2D& other) override;

    void SetLock(bool locked);
    void Open();
    void Close();
    bool Locked() const { return m_locked; }

    gv::Ref<gv::GameObject> m_topPart;
    gv::Ref<gv::GameObject> m_bottomPart;
    gv::Ref<Signal> m_topSignal;
    gv::Ref<Signal> m_bottomSignal;
    float m_offset = 1.0f;
    float m_duration = 0.4f;
    bool m_locked = false;

private:
    void MoveHalves(float topY, float bottomY);

    gv::Sequence m_sequence;
    // The slide's sound, when the door's object carries a source.
    gv::Ref<gv::AudioSource> m_sound;
    float m_topLocalPosY = 0.0f;
    float m_bottomLocalPosY = 0.0f;
};
