/*
 * Builds CLI11 validators that parse an option's text strictly and compare it with an inclusive
 * range. Both return an empty string to accept and a message to refuse.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Core/ShownText.h"

namespace gv {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 4096.0 reads 4096 and 0.5 stays
// 0.5.
std::string Shortest(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

CLI::Validator OptionChecks::WholeNumber(int64_t min, int64_t max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            int64_t value = 0;
            const char* end = text.data() + text.size();
            auto [stop, status] = std::from_chars(text.data(), end, value);
            // The stop test refuses trailing characters, as in 12x; empty text and values too
            // large for int64_t fail through status.
            if (status != std::errc() || stop != end || value < min || value > max) {
                return "must be a whole number from " + range + ", not '" + ShownText(text) + "'";
            }
            return {};
        },
        "INT in " + range);
}

CLI::Validator OptionChecks::Number(double min, double max, const std::string& what) {
    const std::string range = Shortest(min) + " to " + Shortest(max);
    return CLI::Validator(
        [min, max, range, what](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            auto [stop, status] = std::from_chars(text.data(), end, value);
            // from_chars also accepts nan and inf, and a NaN would pass both range comparisons, so
            // isfinite has to refuse it.
            if (status != std::errc() || stop != end || !std::isfinite(value) || value < min || value > max) {
                return "must be " + what + " from " + range + ", not '" + ShownText(text) + "'";
            }
            return {};
        },
        "NUMBER in " + range);
}

}  // namespace gv
