/*
 * Turns movement and hand events into skeleton animations and a mirrored scale. Player's state
 * callback leads to Play, which looks the state up in a table, adds the carrying suffix if needed
 * and sets the track. A change in the hands repeats the last state through the same path. A change
 * of facing is only noted by its callback and applied in Update.
 */
#include "game/Player/PlayerAnimation.h"

#include "engine/Core/GameObject.h"
#include "game/Player/Hands.h"
#include "game/Player/Player.h"

namespace Tarn {

namespace {

// One row per animated state; a state without a row leaves the current animation running.
struct StateAnimation {
    PlayerState state;
    const char* name;
    bool loop;
};

// "Standing" plays "StopRun" once and then loops "Edle" (see Play).
constexpr StateAnimation kAnimations[] = {
    {PlayerState::Standing, "StopRun", false}, {PlayerState::Running, "Run", true},
    {PlayerState::Falling, "Fall", true},      {PlayerState::Jumping, "Jump", false},
    {PlayerState::WallJumping, "WallJump", false}, {PlayerState::Sliding, "Slide", true},
    {PlayerState::SecondJumping, "SecondJump", false},
};
// Queued by Play alone; AnimationFor reports just "StopRun" for Standing.
constexpr const char* kIdle = "Edle";

const StateAnimation* Find(PlayerState state) {
    for (const StateAnimation& entry : kAnimations) {
        if (entry.state == state) return &entry;
    }
    return nullptr;
}

// "Run" becomes "Run_Item" while an item is carried.
std::string Variant(const char* name, bool carrying) {
    std::string result(name);
    if (carrying) result += PlayerAnimation::kItemSuffix;
    return result;
}

}  // namespace

std::string PlayerAnimation::AnimationFor(PlayerState state, bool carrying) {
    const StateAnimation* entry = Find(state);
    return entry ? Variant(entry->name, carrying) : std::string();
}

void PlayerAnimation::Awake() {
    m_player = gameObject().GetComponent<Player>();
    m_hands = gameObject().GetComponent<Hands>();
    m_anim = gameObject().GetComponentInChildren<gv::SkeletonAnimation>(true);
}

// Without a Player nothing is subscribed, not even the hands, as there would be no state to
// replay.
void PlayerAnimation::Start() {
    Player* player = m_player.Get();
    if (!player) return;
    player->onStateChanged.Subscribe(*this, [this](PlayerState previous, PlayerState next) { OnStateChanged(previous, next); });
    player->onDirectionChanged.Subscribe(*this, [this](int newDirection) { OnDirectionChanged(newDirection); });
    if (Hands* hands = m_hands.Get()) hands->OnHandsChanged.Subscribe(*this, [this](bool hasItem) { OnHandsChanged(hasItem); });
}

// Several turns before one update collapse into the last. Only x is replaced, so the height and
// depth scale survive; a direction of -1 mirrors the character.
void PlayerAnimation::Update() {
    if (!m_directionChanged) return;
    m_directionChanged = false;
    gv::Vec3 scale = transform().localScale();
    scale.x = static_cast<float>(m_direction);
    transform().SetLocalScale(scale);
}

void PlayerAnimation::OnStateChanged(PlayerState previous, PlayerState next) {
    m_lastState = previous;
    m_nextState = next;
    Play(next);
}

void PlayerAnimation::OnDirectionChanged(int newDirection) {
    m_direction = newDirection;
    m_directionChanged = true;
}

// The argument is not needed: Hands updates its item before it notifies, so Carrying already gives
// the new answer. Before the first state change the remembered state is None, which plays nothing.
void PlayerAnimation::OnHandsChanged(bool) { OnStateChanged(m_lastState, m_nextState); }

bool PlayerAnimation::Carrying() const {
    const Hands* hands = m_hands.Get();
    return hands && hands->hasItem();
}

void PlayerAnimation::Play(PlayerState state) {
    gv::SkeletonAnimation* anim = m_anim.Get();
    const StateAnimation* entry = Find(state);
    if (!anim || !anim->HasRig() || !entry) return;
    // Read once so that both clips of Standing share a variant: with an item, "StopRun_Item" is
    // followed by "Edle_Item".
    const bool carrying = Carrying();
    gv::AnimationState& tracks = anim->state();
    tracks.SetAnimation(kTrack, Variant(entry->name, carrying), entry->loop);
    if (state == PlayerState::Standing) tracks.AddAnimation(kTrack, Variant(kIdle, carrying), true, kIdleDelaySeconds);
}

}  // namespace Tarn
