/*
 * Finds the audio source and weapon on its own object and ties each of the weapon's two events to
 * a clip. The clip is read when the event fires, so a later change takes effect.
 */
#include "game/World/Enemies/Sounds/WeaponSounds.h"

#include "engine/Core/GameObject.h"

void WeaponSounds::Reflect(gv::Reflector& r) {
    r.Field("activatedSound", activatedSound);
    r.Field("readySound", readySound);
}

void WeaponSounds::Awake() {
    m_audioSource = gameObject().GetComponent<gv::AudioSource>();
    m_weapon = gameObject().GetComponent<WeaponBase>();
    if (!m_weapon) return;
    m_weapon->Activated.Subscribe(*this, [this] { PlayOnce(activatedSound); });
    m_weapon->Ready.Subscribe(*this, [this] { PlayOnce(readySound); });
}

void WeaponSounds::PlayOnce(const gv::AudioClip* clip) {
    if (clip && m_audioSource) m_audioSource->PlayOneShot(clip);
}
