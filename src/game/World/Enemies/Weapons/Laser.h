#pragma once
// A trap beam that switches itself on and off for ever: after the scene's initial delay it keeps
// the state the scene gave it for one active time, then goes off for `m_sleepTime`, on for
// `m_activeTime`, off again... with a click at each switch and a hum while on.

#include "engine/Audio/AudioClipField.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Render/ParticleEmitter.h"

class Laser : public gv::Component {
    GV_COMPONENT(Laser)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    bool isOn() const { return m_laserRoot && m_laserRoot->activeSelf(); }

private:
    gv::Routine Cycle(float firstWaitSeconds, bool switchOnFirst);
    void SwitchOn();
    void SwitchOff();
    void Click();

    // Sparks shown while on (set in the scene).
    gv::Ref<gv::ParticleEmitter> m_sparkles;
    // The beam object, shown while on (set in the scene).
    gv::Ref<gv::GameObject> m_laserRoot;
    // Seconds before the cycle begins, on, off (set in the scene).
    float m_delay = 0.0f;
    float m_activeTime = 1.0f;
    float m_sleepTime = 1.0f;
    // Played once at each switch; may be none.
    const gv::AudioClip* m_activatedSound = nullptr;
    // The source on the same object; its own clip is the hum.
    gv::Ref<gv::AudioSource> m_loopAudioSource;

    gv::RoutineHandle m_cycle;
    bool m_started = false;
};
