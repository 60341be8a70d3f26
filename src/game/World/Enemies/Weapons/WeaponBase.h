#pragma once
// Everything in a level that acts at one moment — a gun, a jump, a bomb, a mine, a launcher, a pair of
// laser emitters — is a weapon with one fire cycle:
//
//     ready --Fire--> waiting activationDelay --Shot, Activated--> reloading reloadTime --Ready--> ready
//
// Behaviours, items and FireOnDie only call Fire, read IsReady and listen to Ready and Activated; the
// kind of weapon decides in Shot what the moment does.

#include "engine/Core/Component.h"
#include "game/Common/CallbackList.h"
#include "engine/Core/Reflector.h"

class WeaponBase : public gv::Component {
public:
    // Seconds from the shot until the weapon is ready again.
    float reloadTime = 1.0f;
    // Seconds from Fire until the shot.
    float activationDelay = 0.0f;

    // Raised when the reload ends.
    CallbackList<> Ready;
    // Raised right after each shot.
    CallbackList<> Activated;

    void Reflect(gv::Reflector& r) override;
    void OnEnable() override;

    // Starts the fire cycle when the weapon is ready; otherwise does nothing. Even an undelayed shot
    // happens on the next frame, never inside the call.
    void Fire();
    // Cancels whatever the cycle was doing (a pending shot included) and makes the weapon ready at
    // once, without raising Ready.
    void Reset();
    bool IsReady() const { return isReady; }

protected:
    // What the weapon does at the moment of the shot.
    virtual void Shot() = 0;

private:
    gv::Routine FireCycle();

    bool isReady = true;
    gv::RoutineHandle m_cycle;
};
