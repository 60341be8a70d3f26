#pragma once
// Outside text as it may appear in a message: printable ASCII, unprintable bytes (a byte-order mark,
// control characters, broken UTF-8) escaped as \xHH, and cut short after a few dozen characters so
// that a line of garbage does not become a wall of it.

#include <cstddef>
#include <string>
#include <string_view>

namespace gv {

inline constexpr size_t kShownTextLength = 32;

std::string ShownText(std::string_view text, size_t maxLength = kShownTextLength);

}  // namespace gv
