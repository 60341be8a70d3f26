#pragma once
// Waits for real seconds: for menus and dialogs that keep running while the game is paused.

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"

namespace gv {

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        return RoutineScheduler::SuspendRoutine(routine, {RoutineWaitKind::RealSeconds, seconds});
    }
    void await_resume() const noexcept {}
};

}  // namespace gv
