#pragma once
// The buttons of a question box, as flags: a set of buttons is the bitwise or of them (Yes | No = 24).

#include <cstdint>

enum class DialogAction : int32_t { None = 0, Ok = 1, Cancel = 2, Close = 4, Yes = 8, No = 16 };

constexpr DialogAction operator|(DialogAction a, DialogAction b) {
    return static_cast<DialogAction>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(DialogAction set, DialogAction flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}
