#pragma once
// What keeps a map from being played: the first missing piece the issue finder reports.

#include <cstdint>

enum class IssueType : int32_t {
    None = 0,
    EntranceNotFound = 1,
    ExitNotFound = 2,
    // The editor's own check: the character appears at the one entrance, so a second is refused.
    SeveralEntrances = 3,
};
