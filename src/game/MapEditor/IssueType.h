#pragma once
// What keeps a map from being played: the first missing piece the issue finder reports.

#include <cstdint>

enum class IssueType : int32_t {
    None = 0,
    EntranceNotFound = 1,
    ExitNotFound = 2,
};
