#pragma once
// A mailbox package given on the command line (`--mail KEY=VALUE`) for the scene the run starts in.
// The value is an integer, true/false, or else text.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gv {

struct StartMail {
    using Value = std::variant<int, bool, std::string>;

    std::string key;
    Value value;

    // "LevelNumber=3" -> 3, "isGenerator=true" -> true, "MapPath=levels/a.map" -> text. Answers none
    // and sets `error` for a missing '=', an empty key or an integer beyond 32 bits.
    static std::optional<StartMail> Parse(std::string_view text, std::string& error);
};

}  // namespace gv
