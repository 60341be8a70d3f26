#pragma once
// Names one started routine: to stop it, ask whether it still runs, or wait for it
// (`co_await routineHandle;` inside another routine, see engine/Core/RoutineEndAwaiter.h).

#include <cstdint>

namespace gv {

struct RoutineHandle {
    uint32_t slot = 0;  // 0 is "none"
    uint32_t generation = 0;
    constexpr bool operator==(const RoutineHandle&) const = default;
    explicit operator bool() const { return slot != 0; }
};

}  // namespace gv
