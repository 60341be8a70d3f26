#pragma once
// Tells the run that an enemy died: raises OnEnemyDied on the bus when the Health on its object dies,
// so the level's counters count it. Only the first death counts; further hits on a dying enemy (two
// in one frame, before it is removed) run Health's death sequence again but are the same kill.

#include "engine/Core/Component.h"

class EnemyDeathNotifier : public gv::Component {
    GV_COMPONENT(EnemyDeathNotifier)
public:
    void Awake() override;

    bool reported() const { return m_reported; }

private:
    void OnDied();

    bool m_reported = false;
};
