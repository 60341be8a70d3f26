#pragma once
// What the player owns: character parts by name and shop items by id.

#include <string>
#include <vector>

namespace GVData {

struct UnlockedSkin {
    std::vector<std::string> heads;
    std::vector<std::string> bodies;
    std::vector<std::string> legs;
    std::vector<std::string> trails;
    bool operator==(const UnlockedSkin&) const = default;
};

struct UnlockedShop {
    std::vector<std::string> items;
    bool operator==(const UnlockedShop&) const = default;
};

}  // namespace GVData
