#pragma once
// The player's settings, saved with the progress.

namespace GVData {

struct Settings {
    // Used when a save file has no "controls_scale": the middle step, controls at 0.5 + 0.125 * 4 = 1.
    static constexpr float kDefaultControlsScale = 4.0f;

    float sound = 1.0f;
    float music = 1.0f;
    float controlsScale = kDefaultControlsScale;  // controls are scaled by 0.5 + 0.125 * this step
    bool blood = true;
    bool distortion = true;
    bool skinEffects = true;
    bool operator==(const Settings&) const = default;
};

}  // namespace GVData
