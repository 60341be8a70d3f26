#pragma once
// The character parts worn now: names from the character catalogue ("head_" + head names the rig's skin).

#include <string>

namespace GVData {

struct Skin {
    std::string head;
    std::string body;
    std::string legs;
    std::string trail;
    bool operator==(const Skin&) const = default;
};

}  // namespace GVData
