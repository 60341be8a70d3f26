#pragma once
// A span of time in ticks of 100 ns, the unit in which run durations travel between scenes.

#include <chrono>
#include <cstdint>
#include <ratio>

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

inline constexpr TimeSpan TimeSpanFromSeconds(double seconds) {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}
inline constexpr double TotalSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }
