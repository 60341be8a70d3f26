/*
 * Holds one event parameter and gives its value back as plain text or as JSON of its own type.
 * Each constructor sets the value and its type tag together. Both readers switch on the tag and
 * then take that alternative from the variant, so the two must always agree: std::get throws on a
 * mismatch.
 */
#include "game/Services/Analytics/MyParameter.h"

#include <charconv>
#include <cmath>
#include <utility>

MyParameter::MyParameter(std::string name, std::string value)
    : m_name(std::move(name)), m_value(std::move(value)), m_parameterType(ParameterType::String) {}

MyParameter::MyParameter(std::string name, int64_t value)
    : m_name(std::move(name)), m_value(value), m_parameterType(ParameterType::Long) {}

MyParameter::MyParameter(std::string name, double value)
    : m_name(std::move(name)), m_value(value), m_parameterType(ParameterType::Double) {}

namespace {

std::string DoubleText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // With no format given, to_chars writes the fewest digits that read back as the same double:
    // 0.1 gives "0.1" and 2.0 gives "2".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 32 characters hold any shortest double
    // to_chars adds no terminating zero, so the end pointer bounds the text.
    return std::string(buffer, end);
}

}  // namespace

std::string MyParameter::TextValue() const {
    switch (m_parameterType) {
        case ParameterType::String: return std::get<std::string>(m_value);
        case ParameterType::Long: return std::to_string(std::get<int64_t>(m_value));
        case ParameterType::Double: return DoubleText(std::get<double>(m_value));
    }
    return {};
}

nlohmann::json MyParameter::TypedValue() const {
    switch (m_parameterType) {
        case ParameterType::String: return std::get<std::string>(m_value);
        case ParameterType::Long: return std::get<int64_t>(m_value);
        case ParameterType::Double: {
            const double value = std::get<double>(m_value);
            // JSON has no NaN or infinity; the text form keeps what was meant.
            return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(DoubleText(value));
        }
    }
    return nullptr;
}
