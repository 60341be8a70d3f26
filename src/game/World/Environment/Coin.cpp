/*
 * Once PickUp::Take accepts the entry, announces the coin through Messenger and hands the particle
 * effect to PickUp::Finish.
 */
#include "game/World/Environment/Coin.h"

#include "engine/Core/GameObject.h"
#include "game/Messenger/Messenger.h"
#include "game/World/Environment/PickUp.h"

void Coin::Reflect(gv::Reflector& r) { m_coinParticle.Reflect(r, "coinParticle", true); }

void Coin::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    if (!PickUp::Take(*this)) return;
    Messenger::Invoke(Events::OnCoinCollected);
    PickUp::Finish(*this, m_coinParticle);
}
