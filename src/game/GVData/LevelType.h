#pragma once
// The two hand-made level sets. Saved as its number.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace GVData {

enum class LevelType : int32_t { Sprint = 0, Core = 1 };

// Every operation that takes a level type refuses any other value.
inline LevelType CheckedLevelType(LevelType type) {
    if (type != LevelType::Sprint && type != LevelType::Core) {
        throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type'), value " +
                                std::to_string(static_cast<int32_t>(type)));
    }
    return type;
}

}  // namespace GVData
