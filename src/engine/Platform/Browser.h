#pragma once
// Opens web addresses (store pages, privacy policy) in the desktop's browser.

#include <string>
#include <string_view>

namespace gv {

class Browser {
public:
    // Only http:// and https:// addresses without blanks or control characters are opened; anything
    // else (file:, javascript:, a path, an option-looking text) is refused with a warning.
    static bool IsOpenableUrl(std::string_view url);
    // Starts the opener program with the address as its single argument (no shell is involved) and
    // returns without waiting for it. Answers false when the address is refused or nothing was started.
    static bool OpenUrl(std::string_view url);
    // The program started by OpenUrl; "xdg-open" unless changed. An empty name opens nothing (headless
    // runs): the address is only logged.
    static void SetOpenerProgram(std::string program);
};

}  // namespace gv
