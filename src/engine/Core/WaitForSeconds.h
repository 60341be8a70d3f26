#pragma once
// Waits for game seconds: scaled, so nothing passes while the game is paused (time scale 0).

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"

namespace gv {

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        return RoutineScheduler::SuspendRoutine(routine, {RoutineWaitKind::GameSeconds, seconds});
    }
    void await_resume() const noexcept {}
};

}  // namespace gv
