#pragma once
// Earned and bought things.

#include <cstdint>
#include <vector>

#include "game/GVData/GLevelData.h"
#include "game/GVData/IdRecords.h"
#include "game/GVData/Unlocked.h"

namespace GVData {

struct Main {
    int32_t coins = 0;
    std::vector<GLevelData> sprintLevels;  // in order of unlocking
    std::vector<GLevelData> coreLevels;
    std::vector<ChestData> chests;
    std::vector<RelicData> relics;
    UnlockedSkin unlockedSkin;
    UnlockedShop unlockedShop;
    bool operator==(const Main&) const = default;
};

}  // namespace GVData
