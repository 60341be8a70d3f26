#pragma once
// One unlocked level of a set and the best number of modules collected in it.

#include <cstdint>
#include <string_view>

namespace GVData {

class GLevelData {
public:
    static constexpr std::string_view kFullTypeName = "GVData.GLevelData";
    static constexpr int32_t MAX_VALUE = 3;

    int32_t id = 0;
    int32_t modules = 0;

    // The stored count only grows; counts above MAX_VALUE are refused with an error.
    bool SetModules(int32_t value);

    bool operator==(const GLevelData&) const = default;
};

}  // namespace GVData
