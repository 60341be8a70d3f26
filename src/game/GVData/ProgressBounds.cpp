/*
 * Brings loaded progress values into their allowed ranges and describes each change. Clamp takes
 * references into the GData it is given, so corrections are made in place, and one shared list
 * gathers the lines in the order the values are checked.
 */
#include "game/GVData/ProgressBounds.h"

#include <algorithm>
#include <charconv>

namespace GVData {

namespace {

std::string Text(int32_t value) { return std::to_string(value); }

std::string Text(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(text, result.ptr);
}

template <class T>
void ClampValue(T& value, T low, T high, const std::string& name, std::vector<std::string>& changes) {
    const T clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    // The line is built before the assignment below, while the old value is still there.
    changes.push_back(name + " " + Text(value) + " -> " + Text(clamped));
    value = clamped;
}

void ClampModules(std::vector<GLevelData>& levels, const char* set, std::vector<std::string>& changes) {
    for (GLevelData& level : levels) {
        // A Core level 7 holding 5 modules gives "Core level 7 modules 5 -> 3".
        ClampValue(level.modules, int32_t{0}, GLevelData::MAX_VALUE,
                   std::string(set) + " level " + std::to_string(level.id) + " modules", changes);
    }
}

}  // namespace

std::vector<std::string> ProgressBounds::Clamp(GData& data) {
    std::vector<std::string> changes;
    Main& main = data.GetMain();
    // The upper limit is the type's own, so only negative coins change.
    ClampValue(main.coins, int32_t{0}, INT32_MAX, "coins", changes);
    ClampModules(main.sprintLevels, "Sprint", changes);
    ClampModules(main.coreLevels, "Core", changes);
    Settings& settings = data.GetSettings();
    ClampValue(settings.sound, kMinVolume, kMaxVolume, "sound", changes);
    ClampValue(settings.music, kMinVolume, kMaxVolume, "music", changes);
    ClampValue(settings.controlsScale, kMinControlsScale, kMaxControlsScale, "controls_scale", changes);
    ClampValue(data.GetGenerator().level, int32_t{0}, kMaxGeneratedLevel, "generator level", changes);
    return changes;
}

}  // namespace GVData
