#pragma once
// What a suspended routine waits for, as the scheduler keeps it.

#include <cstdint>

namespace gv {

enum class RoutineWaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

// What a suspended routine waits for. `test` is called with `context` (the awaitable, which lives in
// the routine's frame while it waits).
struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double untilSeconds = 0.0;
    bool (*test)(const void* context) = nullptr;
    const void* context = nullptr;
};

}  // namespace gv
