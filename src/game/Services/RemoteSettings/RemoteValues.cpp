/*
 * Turns a settings text into a JSON object and reads its members as 32-bit integers, falling back
 * to the caller's default instead of failing.
 */
#include "game/Services/RemoteSettings/RemoteValues.h"

#include <limits>
#include <string>

std::optional<RemoteValues> RemoteValues::Parse(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value; the object test then
    // also refuses well-formed arrays and bare numbers.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    RemoteValues values;
    values.m_values = std::move(parsed);
    return values;
}

int32_t RemoteValues::GetInt(std::string_view key, int32_t defaultValue) const {
    auto found = m_values.find(std::string(key));
    if (found == m_values.end() || !found->is_number_integer()) return defaultValue;
    // Non-negative parsed numbers are held as unsigned, so 3000000000 is compared as uint64_t and
    // gives the default.
    if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(value)
                                                                                   : defaultValue;
    }
    const auto value = found->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return defaultValue;
    return static_cast<int32_t>(value);
}
