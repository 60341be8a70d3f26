#pragma once
// The standard easing curves by their published names. Every curve maps 0 to 0 and 1 to 1; Back
// and Elastic overshoot in between. Scenes name eases by these names ("OutSine", "InOutQuad"...).

#include <optional>
#include <string_view>

#include "engine/Core/Reflector.h"

namespace gv {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Flashes: the value blinks between start and end kFlashCount times and settles on the end;
    // the In/Out/InOut forms bunch the blinks toward the end, the start or both ends.
    Flash, InFlash, OutFlash, InOutFlash,
};

// What a tween uses when no ease is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for linear progress t in 0..1 (t is clamped).
float EvaluateEase(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The ease of a published name, or none for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace gv

// Scene and template files name eases as text: "showEase": "OutSine".
GV_ENUM_NAMES(gv::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
              "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
              "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
              "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce", "Flash",
              "InFlash", "OutFlash", "InOutFlash");
