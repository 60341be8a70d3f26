/*
 * Each activation of the weapon on the same object starts a routine that plays the sounds and
 * times their end by the weapon's connectionTime, not by a second event.
 */
#include "game/World/Enemies/Sounds/LaserPairSounds.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/RoutineWaits.h"

void LaserPairSounds::Reflect(gv::Reflector& r) {
    r.Field("laserBody", laserBody);
    r.Field("activatedSound", activatedSound);
    r.Field("audioSource", audioSource);
}

void LaserPairSounds::Awake() {
    m_weapon = gameObject().GetComponent<LaserPairWeapon>();
    if (!m_weapon) return;
    m_weapon->Activated.Subscribe(*this, [this] { StartRoutine(Sound()); });
}

gv::Routine LaserPairSounds::Sound() {
    if (!audioSource || !m_weapon) co_return;
    if (laserBody) audioSource->transform().SetPosition(laserBody->transform().position());
    audioSource->Play();
    if (activatedSound) audioSource->PlayOneShot(activatedSound);
    co_await gv::WaitForSeconds(m_weapon->connectionTime);
    // Checked again because the source may have been destroyed during the wait.
    if (!audioSource) co_return;
    audioSource->Stop();
    if (activatedSound) audioSource->PlayOneShot(activatedSound);
}
