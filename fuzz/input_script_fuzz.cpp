// Input scripts come from files on the command line: any bytes must parse or be refused cleanly, and
// whatever parses must play without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Input/InputScript.h"
#include "engine/Input/VirtualInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::Log::SetQuiet(true);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    gv::VirtualInput input;
    std::string error;
    std::optional<gv::InputScript> script = gv::InputScript::Parse(text, input, error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();  // every refusal names its line
        return 0;
    }
    std::vector<std::string> screenshots;
    int64_t last = script->events().empty() ? 0 : script->events().back().frame;
    // Frames far apart are skipped over in one step, as a long run would.
    for (int64_t frame : {int64_t{0}, int64_t{1}, last / 2, last, last + 1}) {
        input.BeginFrame();
        script->Apply(frame, input, screenshots);
        input.Resolve();
        for (const char* axis : {"Horizontal", "Vertical"}) {
            float value = input.GetAxis(axis);
            if (!(value >= -1.0f && value <= 1.0f)) __builtin_trap();
        }
    }
    if (!script->finished()) __builtin_trap();
    return 0;
}
