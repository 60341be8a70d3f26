#include "engine/Core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Core/Log.h"

namespace gv::assertion {

void Fail(const char* condition, const char* message, const char* file, int line) {
    // A sink that breaks an assertion of its own while logging must not loop.
    static bool failing = false;
    const std::string text = std::string("Assertion::failed: ") + condition + " (" + message + ") at " + file + ":" +
                             std::to_string(line);
    if (!failing) {
        failing = true;
        Log::Error(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fflush(nullptr);
    std::abort();
}

}  // namespace gv::assertion
