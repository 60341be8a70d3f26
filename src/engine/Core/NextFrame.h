#pragma once
// Waits for the routine stage of the next frame.

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"

namespace gv {

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        return RoutineScheduler::SuspendRoutine(routine, {RoutineWaitKind::NextFrame});
    }
    void await_resume() const noexcept {}
};

}  // namespace gv
