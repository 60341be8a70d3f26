/*
 * Runs one endless routine that alternates between SwitchOn and SwitchOff. Start begins it, and
 * OnEnable begins it again when a switched-off object comes back. The beam object's own active
 * flag is the record of the current state, which is how a restarted cycle knows what comes next.
 */
#include "game/World/Enemies/Weapons/Laser.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/RoutineWaits.h"

void Laser::Reflect(gv::Reflector& r) {
    r.Field("m_sparkles", m_sparkles);
    r.Field("m_laserRoot", m_laserRoot);
    r.Field("m_delay", m_delay);
    r.Field("m_activeTime", m_activeTime);
    r.Field("m_sleepTime", m_sleepTime);
    r.Field("m_activatedSound", m_activatedSound);
}

void Laser::Awake() { m_loopAudioSource = gameObject().GetComponent<gv::AudioSource>(); }

void Laser::Start() {
    // Until this is set OnEnable does nothing, so an enable before Start cannot begin a second
    // cycle.
    m_started = true;
    // The first switch is an off: with a delay of 2 and an active time of 1 it comes after 3
    // seconds.
    m_cycle = StartRoutine(Cycle(m_delay + m_activeTime, false));
}

void Laser::OnEnable() {
    // Switched off far from the player (activity culling) the cycle ended; it goes on from the state
    // the beam was left in.
    if (!m_started || IsRoutineRunning(m_cycle)) return;
    // The state's wait starts over in full, as the time already spent in it is not kept.
    m_cycle = isOn() ? StartRoutine(Cycle(m_activeTime, false)) : StartRoutine(Cycle(m_sleepTime, true));
}

gv::Routine Laser::Cycle(float firstWaitSeconds, bool switchOnFirst) {
    co_await gv::WaitForSeconds(firstWaitSeconds);
    bool switchOn = switchOnFirst;
    for (;;) {
        if (switchOn) {
            SwitchOn();
            co_await gv::WaitForSeconds(m_activeTime);
        } else {
            SwitchOff();
            co_await gv::WaitForSeconds(m_sleepTime);
        }
        switchOn = !switchOn;
    }
}

void Laser::SwitchOff() {
    if (m_loopAudioSource) m_loopAudioSource->Stop();
    Click();
    if (m_laserRoot) m_laserRoot->SetActive(false);
    if (m_sparkles) m_sparkles->Stop();
}

void Laser::SwitchOn() {
    if (m_loopAudioSource) m_loopAudioSource->Play();
    Click();
    if (m_laserRoot) m_laserRoot->SetActive(true);
    if (m_sparkles) m_sparkles->Play();
}

void Laser::Click() {
    if (m_loopAudioSource && m_activatedSound) m_loopAudioSource->PlayOneShot(m_activatedSound);
}
