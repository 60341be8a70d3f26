#pragma once
// Debug colours that tell neighbouring integers (chunk ids, pattern indices) apart at a glance.

#include <cstdint>

#include "engine/Math/Color.h"

namespace ColorUtils {

// Hue steps 27/255 of the wheel per integer, at full saturation and value.
inline constexpr float kHueStepNumerator = 27.0f;
inline constexpr float kHueStepDenominator = 255.0f;

gv::Color IntToColor(int32_t i);

}  // namespace ColorUtils
