// The remote settings file from arbitrary bytes: refused, or read as values whose every member
// answers an integer (its own or the default) without failing, the same after writing them out again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/Services/RemoteSettings/RemoteValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<RemoteValues> values = RemoteValues::Parse(text);
    if (!values) return 0;
    const std::optional<RemoteValues> again = RemoteValues::Parse(values->json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!again) __builtin_trap();
    for (const auto& [key, value] : values->json().items()) {
        (void)value;
        if (values->GetInt(key, 17) != again->GetInt(key, 17)) __builtin_trap();
    }
    return 0;
}
