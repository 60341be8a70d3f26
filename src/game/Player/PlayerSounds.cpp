/*
 * Turns two event streams into sound: the player's state changes drive the jump, the landing and
 * the slide, and the skeleton's animation events drive the footsteps. Start wires both up. The
 * slide plays the source's own clip with Play and Stop, while the other sounds go through PlayOnce
 * as one-shots.
 */
#include "game/Player/PlayerSounds.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Audio/AudioManager.h"
#include "game/Extensions/ComponentExtensions.h"
#include "game/Player/Player.h"

namespace Tarn {

void PlayerSounds::Reflect(gv::Reflector& r) {
    r.Field("step", step);
    r.Field("jump", jump);
    r.Field("landing", landing);
    r.Field("soundSource", soundSource);
}

void PlayerSounds::Start() {
    m_player = GetRequiredComponent<Player>(*this);
    if (Player* player = m_player.Get()) {
        player->onStateChanged.Subscribe(*this, [this](PlayerState previous, PlayerState next) { OnStateChanged(previous, next); });
    }
    m_anim = gameObject().GetComponentInChildren<gv::SkeletonAnimation>(true);
    if (gv::SkeletonAnimation* anim = m_anim.Get()) {
        // The lambda holds a bare this and no owner is passed along, so the token is kept for
        // OnDestroy to cancel the subscription.
        m_animationEventSubscription = anim->OnAnimationEvent.Subscribe([this](const gv::RigEvent& event) { OnAnimationEvent(event); });
    }
    if (Audio::AudioManager* manager = Audio::AudioManager::Instance()) {
        manager->RegisterAudio(soundSource.Get(), Audio::AudioType::Sound);
    }
}

void PlayerSounds::OnDestroy() {
    if (gv::SkeletonAnimation* anim = m_anim.Get()) anim->OnAnimationEvent.Unsubscribe(m_animationEventSubscription);
}

void PlayerSounds::OnAnimationEvent(const gv::RigEvent& event) {
    if (event.name == kStepEvent) PlayOnce(step);
}

void PlayerSounds::OnStateChanged(PlayerState previous, PlayerState next) {
    // Recorded before the source check, so lastState and nextState follow the player even with no
    // source set.
    m_lastState = previous;
    m_nextState = next;
    gv::AudioSource* source = soundSource.Get();
    if (!source) return;
    if (next == PlayerState::Sliding) {
        source->Play();
        return;
    }
    // Leaving the slide ends the scrape. The stop comes before the switch, ahead of the one-shot
    // the new state may start.
    source->Stop();
    switch (next) {
        case PlayerState::Standing:
            // Only Falling to Standing sounds a landing; Running to Standing, or Falling to
            // Running, plays nothing here.
            if (previous == PlayerState::Falling) PlayOnce(landing ? landing : step);
            break;
        case PlayerState::Jumping:
        case PlayerState::WallJumping:
        case PlayerState::SecondJumping:
            PlayOnce(jump);
            break;
        default:
            break;
    }
}

void PlayerSounds::PlayOnce(const gv::AudioClip* clip) {
    if (gv::AudioSource* source = soundSource.Get()) source->PlayOneShot(clip);
}

}  // namespace Tarn
