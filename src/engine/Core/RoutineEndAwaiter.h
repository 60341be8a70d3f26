#pragma once
// Waits for a routine started on its own to end (returned, stopped, or ended with its object):
// `co_await handle;` with the handle StartRoutine returned.

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"

namespace gv {

struct RoutineEndAwaiter {
    RoutineHandle handle;
    mutable RoutineScheduler* scheduler = nullptr;

    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Routine::Handle routine) const {
        scheduler = routine.promise().scheduler;
        if (!scheduler || !scheduler->IsRunning(handle)) return false;
        RoutineWait wait{RoutineWaitKind::Until};
        wait.test = [](const void* self) {
            auto* me = static_cast<const RoutineEndAwaiter*>(self);
            return !me->scheduler->IsRunning(me->handle);
        };
        wait.context = this;
        return RoutineScheduler::SuspendRoutine(routine, wait);
    }
    void await_resume() const noexcept {}
};

inline RoutineEndAwaiter operator co_await(RoutineHandle handle) noexcept { return {handle}; }

}  // namespace gv
