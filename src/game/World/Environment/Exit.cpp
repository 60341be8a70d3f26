/*
 * Passes each trigger entry on as the OnLevelEnded message.
 */
#include "game/World/Environment/Exit.h"

#include "game/Messenger/Messenger.h"

void Exit::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    Messenger::Invoke(Events::OnLevelEnded);
}
