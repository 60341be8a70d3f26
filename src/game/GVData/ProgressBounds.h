#pragma once
// The ranges a progress can reach in play. A save that was edited, damaged or written by a broken
// build may hold values outside them (negative coins, a generated level whose shown number would wrap
// around); those are brought to the nearest value in range when the progress is loaded or migrated,
// and each change is named so that it can be logged.

#include <cstdint>
#include <string>
#include <vector>

#include "game/GVData/GData.h"

namespace GVData {

class ProgressBounds {
public:
    // Far beyond any player's run of generated levels, and far from the 32-bit limit, so that the
    // shown number (level + 1) and the next level never overflow.
    static constexpr int32_t kMaxGeneratedLevel = 1000000;
    static constexpr float kMinVolume = 0.0f;
    static constexpr float kMaxVolume = 1.0f;
    // Steps of the on-screen controls: 0.5 + 0.125 * step gives half to one and a half times the size.
    static constexpr float kMinControlsScale = 0.0f;
    static constexpr float kMaxControlsScale = 8.0f;

    // Clamps every bounded value; answers one line per value that changed ("coins -40 -> 0").
    static std::vector<std::string> Clamp(GData& data);
};

}  // namespace GVData
