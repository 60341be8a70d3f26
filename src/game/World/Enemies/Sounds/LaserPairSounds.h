#pragma once
// The sound of a laser pair: from where the beam forms, a click and the hum while it lasts, and a
// click when it goes.

#include "engine/Audio/AudioClipField.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"

class LaserPairSounds : public gv::Component {
    GV_COMPONENT(LaserPairSounds)
public:
    // Its own clip is the hum. It must not sit on the beam, which goes when the beam does.
    gv::Ref<gv::AudioSource> audioSource;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

private:
    gv::Routine Sound();

    gv::Ref<gv::GameObject> laserBody;
    const gv::AudioClip* activatedSound = nullptr;
    gv::Ref<LaserPairWeapon> m_weapon;
};
