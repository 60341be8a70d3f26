#pragma once
// The older game's save ("Data.bin", a binary object stream whose root is of class Data): only the
// members the migration carries over.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Platform/NrbfValue.h"

struct OldSaveData {
    static constexpr std::string_view NrbfClassName = "Data";

    int32_t coins = 0;
    int32_t levelCount = 0;          // entries of Levels; their content is not used
    std::vector<int32_t> skinIds;    // Skins, in order
    std::vector<int32_t> relicIds;   // Achievenemts (spelled so in the old game)

    static OldSaveData FromNrbf(const gv::NrbfObject& root);
};
