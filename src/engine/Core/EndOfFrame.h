#pragma once
// Waits for the end of this frame, after rendering (screenshots, last-moment state).

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"

namespace gv {

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        return RoutineScheduler::SuspendRoutine(routine, {RoutineWaitKind::EndOfFrame});
    }
    void await_resume() const noexcept {}
};

}  // namespace gv
