#pragma once
// One value of the few kinds that travel on the event bus and in the mailbox: a 32-bit integer, a
// bool, a duration, a text, or a whole object of any other type (map data, say).
//
// Text is always held as std::string, so a literal and a std::string read back the same way. Other
// arithmetic types are refused at compile time: an int64 or a float would otherwise be boxed as an
// object and silently fail to read back as the int32 every reader expects.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "game/Common/TimeSpan.h"

class Boxed {
public:
    enum class Kind { None, Int, Bool, Duration, Text, Object };

    Boxed() = default;
    Boxed(int32_t value) : m_value(value) {}  // NOLINT: boxing reads best implicit
    Boxed(bool value) : m_value(value) {}     // NOLINT
    Boxed(TimeSpan value) : m_value(value) {}  // NOLINT
    Boxed(std::string value) : m_value(std::move(value)) {}  // NOLINT
    Boxed(std::string_view value) : m_value(std::string(value)) {}  // NOLINT
    Boxed(const char* value) : m_value(std::string(value)) {}  // NOLINT

    template <class T>
        requires(std::is_arithmetic_v<std::remove_cvref_t<T>>)
    Boxed(T) = delete;  // see the note at the top: convert to int32_t or bool explicitly

    // Any other value is held as an object and read back as exactly its own type.
    template <class T>
        requires(!std::is_arithmetic_v<std::remove_cvref_t<T>> && !std::is_same_v<std::remove_cvref_t<T>, Boxed> &&
                 !std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<std::remove_cvref_t<T>, TimeSpan>)
    Boxed(T&& value) : m_value(std::any(std::forward<T>(value))) {}  // NOLINT

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool IsNone() const { return kind() == Kind::None; }

    // The value if it was boxed as exactly T, else nullptr.
    template <class T>
    const T* TryGet() const {
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, TimeSpan> ||
                      std::is_same_v<T, std::string>) {
            return std::get_if<T>(&m_value);
        } else {
            const std::any* object = std::get_if<std::any>(&m_value);
            return object ? std::any_cast<T>(object) : nullptr;
        }
    }
    template <class T>
    bool Is() const {
        return TryGet<T>() != nullptr;
    }

    // A short text of the value for logs and the run report: 5, true, "text", 1.5s, <object>.
    std::string ToString() const;

private:
    // Order matches Kind.
    std::variant<std::monostate, int32_t, bool, TimeSpan, std::string, std::any> m_value;
};
