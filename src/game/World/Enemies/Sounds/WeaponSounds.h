#pragma once
// Sounds for a weapon's moments: one when it fires, one when it is ready again; a missing clip
// plays nothing.

#include "engine/Audio/AudioClipField.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

class WeaponSounds : public gv::Component {
    GV_COMPONENT(WeaponSounds)
public:
    const gv::AudioClip* activatedSound = nullptr;
    const gv::AudioClip* readySound = nullptr;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

private:
    void PlayOnce(const gv::AudioClip* clip);

    gv::Ref<gv::AudioSource> m_audioSource;
    gv::Ref<WeaponBase> m_weapon;
};
