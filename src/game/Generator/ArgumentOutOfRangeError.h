#pragma once
// An enumeration argument outside its values (a side, a chunk type...). Carries the parameter name
// so callers and tests can tell which argument was wrong.

#include <stdexcept>
#include <string>

class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message + " (parameter '" + paramName + "')"), m_paramName(std::move(paramName)) {}

    const std::string& paramName() const { return m_paramName; }

private:
    std::string m_paramName;
};
