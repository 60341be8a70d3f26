/*
 * Polls the shared virtual controls each frame and forwards them to Player and Hands on the same
 * object.
 */
#include "game/Player/PlayerInput.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/VirtualInput.h"
#include "game/Player/Hands.h"
#include "game/Player/Player.h"

namespace Tarn {

void PlayerInput::Start() {
    m_player = gameObject().GetComponent<Player>();
    m_hands = gameObject().GetComponent<Hands>();
}

void PlayerInput::Update() {
    gv::VirtualInput& input = gv::VirtualInput::Shared();
    m_directionalInput = {input.GetAxis(gv::VirtualInput::kHorizontal), input.GetAxis(gv::VirtualInput::kVertical)};
    Player* player = m_player.Get();
    if (!player) return;
    // Set before the jump is handled, because a wall jump picks its launch from the stick.
    player->SetDirectionalInput(m_directionalInput);
    if (input.GetButtonDown(gv::VirtualInput::kJump)) player->OnJumpInputDown();
    // Handled after the press, so a tap within one frame still gets the shortened jump.
    if (input.GetButtonUp(gv::VirtualInput::kJump)) player->OnJumpInputUp();
    Hands* hands = m_hands.Get();
    if (!hands) return;
    if (input.GetButtonDown(gv::VirtualInput::kHands)) hands->Action();
    if (input.GetButtonDown(gv::VirtualInput::kUse)) hands->Use();
}

}  // namespace Tarn
