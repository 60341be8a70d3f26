#pragma once
// Opened chests and found relics are kept by their ids.

#include <cstdint>

namespace GVData {

struct ChestData {
    int32_t id = 0;
    bool operator==(const ChestData&) const = default;
};

struct RelicData {
    int32_t id = 0;
    bool operator==(const RelicData&) const = default;
};

}  // namespace GVData
