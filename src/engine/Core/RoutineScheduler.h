#pragma once
// Runs the routines and delayed calls of one World. Routines and due delayed calls resume in
// FrameStage::Routines (after Update), end-of-frame waits in FrameStage::EndOfFrame.
//
// Entries live in a slot table that is reused, so a frame of waiting routines allocates nothing; the
// only allocations are the coroutine frames themselves, the names, and the callbacks of delayed calls
// when they are scheduled.
//
// A routine may stop itself or destroy its own object while it runs: it is then marked and its frame
// is destroyed as soon as it suspends, never while it is executing.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/Core/RoutineWait.h"

namespace gv {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Refused (none returned, warning logged) when the owner
    // is being destroyed or its object is inactive, as a routine could never be resumed there.
    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    size_t RunningCount() const { return m_runningCount; }

    // A callback after `delaySeconds` of game time; with `repeatSeconds` > 0 again every that many.
    void Invoke(Component& owner, std::string name, float delaySeconds, float repeatSeconds,
                std::function<void()> callback);
    // An empty name cancels (or asks about) every delayed call of the owner.
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // The owner is destroyed: its routines and delayed calls end. Deactivation ends routines only.
    void OnOwnerDestroyed(const Component& owner);
    void OnOwnerDeactivated(const Component& owner) { StopAll(owner); }

    // The World starts a frame: next-frame waits begun before now may end in this frame.
    void BeginFrame() { ++m_frame; }
    // FrameStage::Routines: due delayed calls, then every routine whose wait is over.
    void RunRoutines();
    // FrameStage::EndOfFrame: routines waiting for the end of the frame.
    void RunEndOfFrame();

    // Called by the waits from inside a running routine.
    void Suspend(uint32_t slot, std::coroutine_handle<> leaf, const RoutineWait& wait);
    // Suspends the routine on `wait`. Only a started routine can be suspended; elsewhere (a routine
    // resumed by hand) the wait cannot be honoured and passes at once (false).
    static bool SuspendRoutine(Routine::Handle routine, const RoutineWait& wait) {
        Routine::promise_type& promise = routine.promise();
        if (!promise.scheduler) return false;
        promise.scheduler->Suspend(promise.slot, routine, wait);
        return true;
    }

private:
    struct Entry {
        Routine::Handle root;          // owns the outermost frame
        std::coroutine_handle<> leaf;  // the innermost routine, suspended on `wait`
        ObjectId owner;
        std::string name;
        RoutineWait wait;
        uint64_t waitFrame = 0;  // m_frame when the wait began (next-frame waits)
        uint64_t waitPass = 0;   // pass when the wait began: a wait never ends in the pass it began
        uint32_t generation = 1;
        bool alive = false;
        bool running = false;    // inside resume(): its frame must not be destroyed now
        bool stopRequested = false;
    };
    struct DelayedCall {
        ObjectId owner;
        std::string name;
        double dueSeconds = 0.0;
        float repeatSeconds = 0.0f;
        uint64_t addedPass = 0;
        bool cancelled = false;
        std::function<void()> callback;
    };

    uint32_t AllocateSlot();
    void Resume(uint32_t slot);
    // Ends the entry now, or as soon as it suspends if it is running.
    void RequestStop(uint32_t slot);
    void Finish(uint32_t slot);
    bool IsReady(const Entry& entry) const;
    void RunDelayedCalls();

    std::vector<Entry> m_entries;  // slot 0 unused: a default RoutineHandle is none
    std::vector<uint32_t> m_freeSlots;
    std::vector<DelayedCall> m_delayedCalls;
    uint64_t m_pass = 0;
    // Frames begun; between frames it still counts the last one, so a next-frame wait begun then ends
    // in the coming frame.
    uint64_t m_frame = 0;
    size_t m_runningCount = 0;
};

}  // namespace gv
