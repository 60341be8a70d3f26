#pragma once
// Plays the character's skeleton animation that matches its movement state, in the plain or the
// item-carrying ("_Item") variant, and mirrors the whole character to face its direction.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "game/Player/PlayerState.h"

class Hands;

namespace Tarn {

class Player;

class PlayerAnimation : public gv::Component {
    GV_COMPONENT(PlayerAnimation)
public:
    // How long "StopRun" plays before the idle loop takes over (seconds).
    static constexpr float kIdleDelaySeconds = 0.25f;
    static constexpr const char* kItemSuffix = "_Item";
    static constexpr int kTrack = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnStateChanged(PlayerState previous, PlayerState next);
    void OnDirectionChanged(int newDirection);
    // The hands took (true) or dropped (false) an item: the current animation switches variant.
    void OnHandsChanged(bool hasItem);

    // The animation a state plays ("" for None), in the carrying variant when asked.
    static std::string AnimationFor(PlayerState state, bool carrying);
    PlayerState lastState() const { return m_lastState; }
    PlayerState nextState() const { return m_nextState; }

private:
    void Play(PlayerState state);
    bool Carrying() const;

    gv::Ref<Player> m_player;
    gv::Ref<Hands> m_hands;
    gv::Ref<gv::SkeletonAnimation> m_anim;
    bool m_directionChanged = false;
    int m_direction = 0;
    PlayerState m_lastState = PlayerState::None;
    PlayerState m_nextState = PlayerState::None;
};

}  // namespace Tarn
