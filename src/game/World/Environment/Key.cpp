/*
 * Locks the paired door, in Awake when the scene sets one or in LinkDoor when it is linked later,
 * and unlocks it on a touch by any collider that reaches the trigger.
 */
#include "game/World/Environment/Key.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Environment/Door.h"

void Key::Reflect(gv::Reflector& r) {
    r.Field("m_signal", m_signal);
    r.Field("m_door", m_door);
}

void Key::Awake() {
    m_sound = gameObject().GetComponent<gv::AudioSource>();
    if (m_door.Get()) LockDoor();
}

void Key::LinkDoor(Door* door) {
    m_door = door;
    if (door) LockDoor();
}

Door* Key::GetDoor() const { return m_door.Get(); }

// Uses m_door unchecked, so callers must make sure it is set first.
void Key::LockDoor() {
    m_door.Get()->SetLock(true);
    if (Signal* signal = m_signal.Get()) signal->Deactivate();
}

void Key::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    Door* door = m_door.Get();
    // Once the door is unlocked, further touches end here and the chime does not repeat.
    if (!door || !door->Locked()) return;
    door->SetLock(false);
    if (Signal* signal = m_signal.Get()) signal->Activate();
    if (gv::AudioSource* sound = m_sound.Get()) sound->Play();
}
