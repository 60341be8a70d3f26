#pragma once
// Checks for numeric command-line values, run on the text before it is converted. Each refuses with
// a short message that a person can read: the allowed range in plain digits and the value as given,
// cut short and with unprintable bytes escaped (gv::ShownText).

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace gv {

class OptionChecks {
public:
    // A whole number in min..max (decimal digits, an optional minus sign).
    static CLI::Validator WholeNumber(int64_t min, int64_t max);
    // A finite number in min..max; `what` names it in the message ("a number of seconds").
    static CLI::Validator Number(double min, double max, const std::string& what = "a number");
};

}  // namespace gv
