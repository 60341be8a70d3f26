#pragma once
// What a routine can wait for (`co_await gv::WaitForSeconds(0.25f);`):
//   WaitForSeconds          game seconds: scaled, so nothing passes while the game is paused (time scale 0)
//   WaitForSecondsRealtime  real seconds: for menus and dialogs that run while the game is paused
//   NextFrame               the next frame's routine stage
//   EndOfFrame              the end of this frame, after rendering
//   WaitUntil(predicate)    the first routine stage at which the predicate answers true
//   a RoutineHandle         the end of a routine started on its own (StartRoutine's result)
// The waits are small tag objects that live in the routine's frame while it waits; the scheduler keeps
// only a pointer to them, so waiting allocates nothing.

#include <type_traits>
#include <utility>

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"

namespace gv {

namespace detail {

// Suspends only inside a started routine; elsewhere a wait cannot be honoured and passes at once.
inline bool SuspendOn(Routine::Handle routine, const RoutineWait& wait) {
    Routine::promise_type& promise = routine.promise();
    if (!promise.scheduler) return false;
    promise.scheduler->Suspend(promise.slot, routine, wait);
    return true;
}

}  // namespace detail

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        return detail::SuspendOn(routine, {RoutineWaitKind::GameSeconds, seconds});
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        return detail::SuspendOn(routine, {RoutineWaitKind::RealSeconds, seconds});
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const { return detail::SuspendOn(routine, {RoutineWaitKind::NextFrame}); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        return detail::SuspendOn(routine, {RoutineWaitKind::EndOfFrame});
    }
    void await_resume() const noexcept {}
};

template <class Predicate>
struct WaitUntil {
    mutable Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    // Like the engine loop, a condition that already holds still waits for the next routine stage.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const {
        RoutineWait wait{RoutineWaitKind::Until};
        wait.test = [](const void* self) {
            auto* me = static_cast<const WaitUntil*>(self);
            return static_cast<bool>(me->predicate());
        };
        wait.context = this;
        return detail::SuspendOn(routine, wait);
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Waits for a routine started on its own to end (returned, stopped, or ended with its object).
struct RoutineEndAwaiter {
    RoutineHandle handle;
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Routine::Handle routine) const {
        RoutineScheduler* scheduler = routine.promise().scheduler;
        if (!scheduler || !scheduler->IsRunning(handle)) return false;
        RoutineWait wait{RoutineWaitKind::Until};
        wait.test = [](const void* self) {
            auto* me = static_cast<const RoutineEndAwaiter*>(self);
            return !me->scheduler->IsRunning(me->handle);
        };
        wait.context = this;
        this->scheduler = scheduler;
        return detail::SuspendOn(routine, wait);
    }
    void await_resume() const noexcept {}
    mutable RoutineScheduler* scheduler = nullptr;
};

inline RoutineEndAwaiter operator co_await(RoutineHandle handle) noexcept { return {handle}; }

}  // namespace gv
