#pragma once
// The character's sounds: a footstep on every "Step" key of its run cycle, a jump, a landing after a
// fall, and the scrape of a wall slide for as long as it lasts. They all play on one source of the
// character's, registered in the sound channel so the sound volume applies. (Its death is heard
// from the scene's effects, with the blood, where the character fell.)

#include "engine/Audio/AudioClipField.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "game/Player/PlayerState.h"

namespace Tarn {

class Player;

class PlayerSounds : public gv::Component {
    GV_COMPONENT(PlayerSounds)
public:
    static constexpr std::string_view kFullTypeName = "Tarn.PlayerSounds";
    static constexpr const char* kStepEvent = "Step";

    // Set in the template. The slide sound is the source's own clip.
    const gv::AudioClip* step = nullptr;
    const gv::AudioClip* jump = nullptr;
    // The sound of a landing after a fall; none: the footstep.
    const gv::AudioClip* landing = nullptr;
    gv::Ref<gv::AudioSource> soundSource;

    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    void OnStateChanged(PlayerState previous, PlayerState next);
    void OnAnimationEvent(const gv::RigEvent& event);

    PlayerState lastState() const { return m_lastState; }
    PlayerState nextState() const { return m_nextState; }

private:
    void PlayOnce(const gv::AudioClip* clip);

    gv::Ref<Player> m_player;
    gv::Ref<gv::SkeletonAnimation> m_anim;
    int m_animationEventSubscription = 0;
    PlayerState m_lastState = PlayerState::None;
    PlayerState m_nextState = PlayerState::None;
};

}  // namespace Tarn
