#pragma once
// Endless-mode progress.

namespace GVData {

struct Generator {
    int level = 0;  // 0-based number of the next generated level; shown as level + 1
    bool operator==(const Generator&) const = default;
};

}  // namespace GVData
