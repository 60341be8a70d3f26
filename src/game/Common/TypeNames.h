#pragma once
// Class names as the game writes them in log lines, singleton object names and resource names.
//
// The rule for a class's full name: the namespaces and the class name joined with dots, as in
// "Tarn.Audio.AudioManager"; a class in the global namespace is just its name ("Context").
// C++ has no portable way to read it, so a class states it:
//   - a component's GV_COMPONENT(Name) gives kTypeName, which is the full name of a class in the
//     global namespace;
//   - a class in a namespace (or any class that needs a different name) also declares
//     `static constexpr std::string_view kFullTypeName = "Tarn.Audio.AudioManager";`.
// The simple name is the last dotted part of the full name (kTypeName when the class has one).

#include <string_view>
#include <type_traits>

#include "engine/Core/Component.h"

namespace TypeNames {

template <class T>
concept HasFullTypeName = requires { std::string_view(T::kFullTypeName); };
template <class T>
concept HasTypeName = requires { std::string_view(T::kTypeName); };

constexpr std::string_view LastDottedPart(std::string_view fullName) {
    size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace TypeNames

template <class T>
constexpr std::string_view FullTypeName() {
    using U = std::remove_cvref_t<T>;
    static_assert(TypeNames::HasFullTypeName<U> || TypeNames::HasTypeName<U>,
                  "declare kFullTypeName (or use GV_COMPONENT) so the class can be named in logs");
    if constexpr (TypeNames::HasFullTypeName<U>) {
        if constexpr (TypeNames::HasTypeName<U>) {
            // Catches a derived component that inherited its base's full name by accident.
            static_assert(TypeNames::LastDottedPart(U::kFullTypeName) == U::kTypeName,
                          "kFullTypeName must end with the class's own name");
        }
        return U::kFullTypeName;
    } else {
        return U::kTypeName;
    }
}

template <class T>
constexpr std::string_view SimpleTypeName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (TypeNames::HasTypeName<U>) {
        return U::kTypeName;
    } else {
        return TypeNames::LastDottedPart(FullTypeName<U>());
    }
}

// The simple class name of an object; components answer their dynamic class.
template <class T>
std::string_view SimpleTypeNameOf(const T& object) {
    if constexpr (std::is_base_of_v<gv::Component, T>) {
        return object.TypeName();
    } else {
        return SimpleTypeName<T>();
    }
}
