#pragma once
// The values of the remote settings file: a JSON object whose members are read as 32-bit integers.
// Anything else in a member (text, fractions, out-of-range numbers) reads as the caller's default.

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

class RemoteValues {
public:
    // None when the text is not a JSON object.
    static std::optional<RemoteValues> Parse(std::string_view text);

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    bool empty() const { return m_values.empty(); }
    const nlohmann::json& json() const { return m_values; }
    bool operator==(const RemoteValues& other) const { return m_values == other.m_values; }

private:
    nlohmann::json m_values = nlohmann::json::object();
};
