/*
 * Parses one KEY=VALUE argument into a typed package, trying true/false first, then a whole
 * number, and falling back to text.
 */
#include "app/StartMail.h"

#include <charconv>
#include <cstdint>

namespace gv {

namespace {

bool LooksLikeInteger(std::string_view text) {
    // A sign counts only with digits after it, so "-" alone stays text.
    size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (first >= text.size()) return false;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<StartMail> StartMail::Parse(std::string_view text, std::string& error) {
    // The first '=' splits, so "a=b=c" gives key "a" and text "b=c".
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "--mail " + std::string(text) + ": expected KEY=VALUE";
        return std::nullopt;
    }
    StartMail mail;
    mail.key = std::string(text.substr(0, equals));
    if (mail.key.empty()) {
        error = "--mail " + std::string(text) + ": the key is empty";
        return std::nullopt;
    }
    std::string_view value = text.substr(equals + 1);
    if (value == "true" || value == "false") {
        mail.value = value == "true";
    } else if (LooksLikeInteger(value)) {
        // from_chars takes no '+'.
        std::string_view digits = value[0] == '+' ? value.substr(1) : value;
        int number = 0;
        auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // 2147483648 looks like an integer but exceeds int; it is refused here, not passed on as
        // text.
        if (status != std::errc() || end != digits.data() + digits.size()) {
            error = "--mail " + std::string(text) + ": the integer does not fit in 32 bits";
            return std::nullopt;
        }
        mail.value = number;
    } else {
        // Also reached by "1.5", "True" and an empty value.
        mail.value = std::string(value);
    }
    return mail;
}

}  // namespace gv
