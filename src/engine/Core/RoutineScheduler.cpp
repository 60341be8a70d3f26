/*
 * Keeps started coroutines in a slot table and resumes each one when its wait is over, next to a
 * list of timed callbacks. Start puts a routine in a slot and runs it to its first wait; the
 * awaiter then calls Suspend to record what it waits for, and a later pass finds it ready and
 * calls Resume. The pass counter, raised by both run methods, keeps work added during a pass out
 * of that same pass. Resumed code may call back in here and grow the table, so no Entry reference
 * may be used across a resume or a frame's destruction.
 */
#include "engine/Core/RoutineScheduler.h"

#include <algorithm>

#include "engine/Core/Assert.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

namespace gv {

namespace {

// Room for the routines of a busy level before the table has to grow.
constexpr size_t kInitialSlots = 64;

std::string Describe(const Component& owner, const std::string& name) {
    std::string text = std::string(owner.TypeName()) + " on '" + owner.gameObject().name() + "'";
    if (!name.empty()) text += " (routine '" + name + "')";
    return text;
}

}  // namespace

RoutineScheduler::RoutineScheduler() {
    m_entries.reserve(kInitialSlots);
    m_entries.emplace_back();
    m_freeSlots.reserve(kInitialSlots);
}

// Destroying the outermost frame is enough: an inner routine is owned by a Routine object inside
// the frame that awaits it.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : m_entries) {
        if (entry.alive && entry.root) entry.root.destroy();
    }
}

// May grow the table, which invalidates references to entries. Freed slots are reused last in,
// first out.
uint32_t RoutineScheduler::AllocateSlot() {
    if (!m_freeSlots.empty()) {
        uint32_t slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        return slot;
    }
    m_entries.emplace_back();
    return static_cast<uint32_t>(m_entries.size() - 1);
}

// The returned handle may already be out of date, since a routine without waits finishes inside
// this call.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!GV_VERIFY(routine, "a routine that holds no coroutine was started")) return {};
    if (owner.IsDestroying() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("RoutineScheduler::Start: " + Describe(owner, name) +
                     " cannot start a routine while its object is inactive or destroyed");
        return {};  // `routine` goes out of scope and takes its frame with it
    }
    uint32_t slot = AllocateSlot();
    Routine::Handle root = routine.Release();
    root.promise().scheduler = this;
    root.promise().slot = slot;
    {
        Entry& entry = m_entries[slot];
        // The generation must survive the reset. If slot 5 ran as generation 1, Finish made it 2,
        // so an old handle {5, 1} cannot match the new routine.
        uint32_t generation = entry.generation;
        entry = Entry{};
        entry.generation = generation;
        entry.root = root;
        entry.leaf = root;
        entry.owner = owner.Id();
        entry.name = std::move(name);
        entry.alive = true;
    }
    ++m_runningCount;
    // Taken before Resume: if the routine ends at once, Finish raises the generation, and a handle
    // made afterwards would match the slot's next user.
    RoutineHandle handle{slot, m_entries[slot].generation};
    Resume(slot);
    return handle;
}

// A routine marked to stop already counts as ended, even while its code is still executing.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.slot == 0 || handle.slot >= m_entries.size()) return false;
    const Entry& entry = m_entries[handle.slot];
    return entry.alive && entry.generation == handle.generation && !entry.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) RequestStop(handle.slot);
}

// Ends every routine of the owner with this name. An empty name matches just the unnamed ones
// here, unlike in CancelInvoke.
void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    for (uint32_t slot = 1; slot < m_entries.size(); ++slot) {
        const Entry& entry = m_entries[slot];
        if (entry.alive && entry.owner == owner.Id() && entry.name == name) RequestStop(slot);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (m_runningCount == 0) return;
    for (uint32_t slot = 1; slot < m_entries.size(); ++slot) {
        if (m_entries[slot].alive && m_entries[slot].owner == owner.Id()) RequestStop(slot);
    }
}

void RoutineScheduler::RequestStop(uint32_t slot) {
    Entry& entry = m_entries[slot];
    if (!entry.alive || entry.stopRequested) return;
    entry.stopRequested = true;
    // A running routine is left to Resume, which sees the mark once control returns and finishes
    // it there.
    if (!entry.running) Finish(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
    Entry& entry = m_entries[slot];
    Routine::Handle root = entry.root;
    entry.alive = false;
    entry.root = {};
    entry.leaf = {};
    entry.wait = {};
    ++entry.generation;
    m_freeSlots.push_back(slot);
    --m_runningCount;
    // Last: destroying the frame runs the routine's destructors, which may start or stop routines.
    if (root) root.destroy();
}

// Continues the innermost routine. When that one ends, FinalAwaiter passes control straight to the
// routine awaiting it, so one resume can run through several levels before it returns.
void RoutineScheduler::Resume(uint32_t slot) {
    std::coroutine_handle<> leaf;
    {
        Entry& entry = m_entries[slot];
        // With the wait cleared to None, IsReady stays false unless the routine registers a new
        // wait through Suspend.
        entry.wait = {};
        entry.running = true;
        leaf = entry.leaf;
    }
    leaf.resume();
    // The table may have grown while the routine ran: look the entry up again.
    Entry& entry = m_entries[slot];
    entry.running = false;
    // The root is asked, not the leaf, because the leaf's frame may be gone once its awaiting
    // routine has moved on. An inner failure is rethrown in the outer routine, so what is found
    // here was caught at no level. It must be logged before Finish destroys the promise holding
    // it.
    if (entry.root.done()) {
        if (entry.root.promise().failure) {
            try {
                std::rethrow_exception(entry.root.promise().failure);
            } catch (const std::exception& e) {
                Log::Error("RoutineScheduler: routine '" + entry.name + "' failed: " + e.what());
            } catch (...) {
                Log::Error("RoutineScheduler: routine '" + entry.name + "' failed");
            }
        }
        Finish(slot);
    } else if (entry.stopRequested) {
        Finish(slot);
    }
}

void RoutineScheduler::Suspend(uint32_t slot, std::coroutine_handle<> leaf, const RoutineWait& wait) {
    Entry& entry = m_entries[slot];
    entry.leaf = leaf;
    entry.wait = wait;
    entry.waitFrame = m_frame;
    entry.waitPass = m_pass;
    // The wait arrives as a duration and becomes a point in time: 0.25 seconds begun at game time
    // 12.0 ends at 12.25.
    if (wait.kind == RoutineWaitKind::GameSeconds) entry.wait.untilSeconds += Time::GameTime();
    if (wait.kind == RoutineWaitKind::RealSeconds) entry.wait.untilSeconds += Time::UnscaledTime();
}

bool RoutineScheduler::IsReady(const Entry& entry) const {
    // A wait begun in pass 7 is first looked at in pass 8.
    if (!entry.alive || entry.running || entry.stopRequested || entry.waitPass >= m_pass) return false;
    switch (entry.wait.kind) {
        case RoutineWaitKind::None: return false;
        case RoutineWaitKind::GameSeconds: return Time::GameTime() >= entry.wait.untilSeconds;
        case RoutineWaitKind::RealSeconds: return Time::UnscaledTime() >= entry.wait.untilSeconds;
        // The pass check alone is not enough: a wait begun during Update of frame 10 meets a newer
        // pass in that same frame, but must last until frame 11.
        case RoutineWaitKind::NextFrame: return m_frame > entry.waitFrame;
        case RoutineWaitKind::EndOfFrame: return false;  // resumed by RunEndOfFrame only
        case RoutineWaitKind::Until: return entry.wait.test(entry.wait.context);
    }
    return false;
}

void RoutineScheduler::RunRoutines() {
    ++m_pass;
    // Delayed calls go first, so routines see their effects in this same pass.
    RunDelayedCalls();
    // By index, size read each time: routines started meanwhile join the table but wait for a later pass.
    for (uint32_t slot = 1; slot < m_entries.size(); ++slot) {
        if (IsReady(m_entries[slot])) Resume(slot);
    }
}

void RoutineScheduler::RunEndOfFrame() {
    // A new pass of its own lets an end-of-frame wait begun in this frame's RunRoutines end now.
    // One begun during this loop waits for the next frame.
    ++m_pass;
    for (uint32_t slot = 1; slot < m_entries.size(); ++slot) {
        const Entry& entry = m_entries[slot];
        if (entry.alive && !entry.running && !entry.stopRequested && entry.waitPass < m_pass &&
            entry.wait.kind == RoutineWaitKind::EndOfFrame) {
            Resume(slot);
        }
    }
}

// Negative times count as zero. Even with no delay the callback does not run here but in a later
// RunRoutines. An empty callback is ignored.
void RoutineScheduler::Invoke(Component& owner, std::string name, float delaySeconds, float repeatSeconds,
                              std::function<void()> callback) {
    if (owner.IsDestroying() || !callback) return;
    DelayedCall call;
    call.owner = owner.Id();
    call.name = std::move(name);
    call.dueSeconds = Time::GameTime() + std::max(0.0f, delaySeconds);
    call.repeatSeconds = std::max(0.0f, repeatSeconds);
    call.addedPass = m_pass;
    call.callback = std::move(callback);
    m_delayedCalls.push_back(std::move(call));
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (DelayedCall& call : m_delayedCalls) {
        // Marked, not erased: a callback may cancel calls while RunDelayedCalls is walking the
        // list by index.
        if (call.owner == owner.Id() && (name.empty() || call.name == name)) call.cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    for (const DelayedCall& call : m_delayedCalls) {
        if (!call.cancelled && call.owner == owner.Id() && (name.empty() || call.name == name)) return true;
    }
    return false;
}

void RoutineScheduler::OnOwnerDestroyed(const Component& owner) {
    StopAll(owner);
    if (!m_delayedCalls.empty()) CancelInvoke(owner, {});
}

void RoutineScheduler::RunDelayedCalls() {
    if (m_delayedCalls.empty()) return;
    double now = Time::GameTime();
    // A repeating call with a tiny period must not spin forever inside one frame.
    constexpr float kMinimumRepeatSeconds = 1e-4f;
    for (size_t i = 0; i < m_delayedCalls.size(); ++i) {
        DelayedCall& call = m_delayedCalls[i];
        if (call.cancelled || call.addedPass >= m_pass || call.dueSeconds > now) continue;
        bool repeating = call.repeatSeconds > 0.0f;
        if (repeating) {
            // Counted from the due time, so late frames cause no drift: due 2.0, period 0.5, run
            // at 2.1 gives 2.5. After a stall until 5.0, 2.5 is already past, so the next is 5.5
            // and the missed runs are dropped.
            call.dueSeconds += std::max(call.repeatSeconds, kMinimumRepeatSeconds);
            if (call.dueSeconds <= now) call.dueSeconds = now + call.repeatSeconds;
        } else {
            // Marked before the callback runs, so IsInvoking no longer counts this call from
            // inside it.
            call.cancelled = true;
        }
        // Moved out: the callback may schedule more calls, which can move the list.
        std::function<void()> callback = std::move(call.callback);
        callback();
        DelayedCall& after = m_delayedCalls[i];
        // A repeating call that cancelled itself does not get its callback back and is removed
        // below.
        if (repeating && !after.cancelled) after.callback = std::move(callback);
    }
    // Removal waits until the loop is over, as erasing earlier would shift the indexes it relies
    // on.
    m_delayedCalls.erase(std::remove_if(m_delayedCalls.begin(), m_delayedCalls.end(),
                                        [](const DelayedCall& call) { return call.cancelled; }),
                         m_delayedCalls.end());
}

}  // namespace gv
