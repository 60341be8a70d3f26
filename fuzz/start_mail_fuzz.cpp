// `--mail KEY=VALUE` values from the command line: any text either reads as a package (an integer, a
// truth value or a text) or is refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/StartMail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<gv::StartMail> mail = gv::StartMail::Parse(text, error);
    if (!mail && error.empty()) __builtin_trap();
    if (mail && mail->key.empty()) __builtin_trap();
    return 0;
}
