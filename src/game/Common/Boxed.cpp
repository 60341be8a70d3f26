/*
 * Renders a boxed value as short text; each TryGet can be dereferenced because the kind is the
 * index of the alternative held.
 */
#include "game/Common/Boxed.h"

#include <cstdio>

std::string Boxed::ToString() const {
    switch (kind()) {
        case Kind::None: return "none";
        case Kind::Int: return std::to_string(*TryGet<int32_t>());
        case Kind::Bool: return *TryGet<bool>() ? "true" : "false";
        case Kind::Duration: {
            char text[40];
            // %g drops trailing zeros: 15,000,000 ticks print as 1.5s.
            std::snprintf(text, sizeof text, "%gs", TotalSeconds(*TryGet<TimeSpan>()));
            return text;
        }
        case Kind::Text: return "\"" + *TryGet<std::string>() + "\"";
        case Kind::Object: return "<object>";
    }
    return "none";
}
