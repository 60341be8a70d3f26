#pragma once
// A routine: game logic that spreads over frames (a countdown, a door that opens step by step, the
// loading scene's progress loop). Written as a C++20 coroutine returning Routine and started on a
// component with Component::StartRoutine; it suspends on the waits of engine/Core/RoutineWaits.h.
//
//     gv::Routine Blink(int times) {
//         for (int i = 0; i < times; ++i) {
//             co_await gv::WaitForSeconds(0.1f);
//             Toggle();
//         }
//     }
//     StartRoutine(Blink(3), "blink");
//
// A routine can run another one as its own step (`co_await Other();`): the inner one shares the outer
// one's owner and name and ends with it. To wait for a routine that runs on its own, await the handle
// that StartRoutine returned.
//
// A routine does not run until it is started, and then runs at once up to its first wait. It ends
// when it returns, when it is stopped, and when its component or object is destroyed or its object
// deactivated; ending destroys its frame, so locals are cleaned up as usual.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Core/RoutineHandle.h"

namespace gv {

class RoutineScheduler;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // At the end of an inner routine, control goes back to the routine that awaited it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept {
            std::coroutine_handle<> next = finished.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;  // set when started (or when awaited by a started routine)
        uint32_t slot = 0;                      // the scheduler's entry of the outermost routine
        std::coroutine_handle<> continuation;   // the routine awaiting this one, if any
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    // Runs an inner routine as a step of the awaiting one.
    struct InnerAwaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept {
            promise_type& promise = inner.promise();
            promise.scheduler = outer.promise().scheduler;
            promise.slot = outer.promise().slot;
            promise.continuation = outer;
            return inner;
        }
        void await_resume() const {
            if (inner && inner.promise().failure) std::rethrow_exception(inner.promise().failure);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // The inner routine's frame stays owned by this object, which lives in the awaiting routine's frame
    // until the await completes; so ending the outer routine ends the inner one too.
    InnerAwaiter operator co_await() & noexcept { return {m_handle}; }
    InnerAwaiter operator co_await() && noexcept { return {m_handle}; }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    // Hands the frame to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

}  // namespace gv
