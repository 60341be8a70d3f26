#include "game/Utils/ColorUtils.h"

#include <cmath>

namespace ColorUtils {

gv::Color IntToColor(int32_t i) {
    // In double, so that large ids keep distinct hues instead of losing their low digits.
    double turns = static_cast<double>(i) * kHueStepNumerator / kHueStepDenominator;
    auto hue = static_cast<float>(turns - std::floor(turns));
    return gv::Color::FromHSV(hue, 1.0f, 1.0f);
}

}  // namespace ColorUtils
