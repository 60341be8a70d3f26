#include "game/World/Health/PlayerHealth.h"

#include "game/Messenger/Messenger.h"

void PlayerHealth::Death() {
    Messenger::Invoke(Events::OnPlayerDied);
}
