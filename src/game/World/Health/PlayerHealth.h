#pragma once
// The character's hit points. Its death tells the whole game (OnPlayerDied) before the character's
// own listeners run, so the respawn flow and the run's counters react first, then the hands drop the
// item and the blood plays. The template sets m_destroyOnDie: nobody else removes a dead character.

#include "game/World/Health/Health.h"

class PlayerHealth : public Health {
    GV_COMPONENT(PlayerHealth)
protected:
    void Death() override;
};
