#pragma once
// Waits for the first routine stage at which a condition holds. The predicate lives in the
// awaitable, which stays in the routine's frame while it waits: waiting allocates nothing.

#include <utility>

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"

namespace gv {

template <class Predicate>
struct WaitUntil {
    mutable Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    // Like the engine loop, a condition that already holds still waits for the next routine stage.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        RoutineWait wait{RoutineWaitKind::Until};
        wait.test = [](const void* self) { return static_cast<bool>(static_cast<const WaitUntil*>(self)->predicate()); };
        wait.context = this;
        return RoutineScheduler::SuspendRoutine(routine, wait);
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace gv
