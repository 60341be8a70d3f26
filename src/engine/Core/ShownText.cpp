/*
 * Escapes and shortens text for messages; maxLength counts input bytes, so 32 unprintable ones
 * give 128 characters, plus the dots if more follow.
 */
#include "engine/Core/ShownText.h"

#include <cstdio>

namespace gv {

std::string ShownText(std::string_view text, size_t maxLength) {
    std::string shown;
    for (size_t i = 0; i < text.size() && i < maxLength; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += static_cast<char>(byte);
        } else {
            // Backslash, x, two digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
            shown += escaped;
        }
    }
    if (text.size() > maxLength) shown += "...";
    return shown;
}

}  // namespace gv
