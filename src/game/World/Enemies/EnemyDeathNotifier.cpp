/*
 * Subscribes once, in Awake, to the Health on the same object; without one it logs a warning and
 * stays idle.
 */
#include "game/World/Enemies/EnemyDeathNotifier.h"

#include "engine/Core/GameObject.h"
#include "game/Common/GVDebug.h"
#include "game/Messenger/Messenger.h"
#include "game/World/Health/Health.h"

void EnemyDeathNotifier::Awake() {
    Health* health = gameObject().GetComponent<Health>();
    if (health == nullptr) {
        GVDebug::LogWarning(*this, gameObject().name() + " has no Health; its death is never counted");
        return;
    }
    health->Died.Subscribe(*this, [this] { OnDied(); });
}

void EnemyDeathNotifier::OnDied() {
    if (m_reported) return;
    // Set before the broadcast, so a death raised again from inside a listener is already ignored.
    m_reported = true;
    Messenger::Invoke(Events::OnEnemyDied);
}
