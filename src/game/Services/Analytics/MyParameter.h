#pragma once
// One named value of an analytics event: a text, a 64-bit integer or a double.

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

enum class ParameterType : int32_t { String = 0, Long = 1, Double = 2 };

class MyParameter {
public:
    MyParameter(std::string name, std::string value);
    MyParameter(std::string name, const char* value) : MyParameter(std::move(name), std::string(value)) {}
    MyParameter(std::string name, int64_t value);
    MyParameter(std::string name, int32_t value) : MyParameter(std::move(name), static_cast<int64_t>(value)) {}
    MyParameter(std::string name, double value);

    const std::string& Name() const { return m_name; }
    ParameterType Type() const { return m_parameterType; }
    // The value's standard text form (integers in decimal digits, doubles in their shortest exact form).
    std::string TextValue() const;
    // The value with its own type, as a single parameter is sent.
    nlohmann::json TypedValue() const;

private:
    std::string m_name;
    std::variant<std::string, int64_t, double> m_value;
    ParameterType m_parameterType;
};
