#pragma once
// Companion lookups for components that cannot work without them: the missing companion is logged
// (in the words the content team reads) and the caller gets nullptr and goes on without it.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "game/Common/GVDebug.h"
#include "game/Common/TypeNames.h"

namespace ComponentExtensions {

inline std::string MissingComponentMessage(std::string_view fullTypeName) {
    return "Ожидается компонент типа " + std::string(fullTypeName) + ", но он отсутствует";
}

}  // namespace ComponentExtensions

// The T on the component's own object.
template <class T>
T* GetRequiredComponent(const gv::Component& component) {
    T* found = component.gameObject().GetComponent<T>();
    if (!found) GVDebug::LogError(component, ComponentExtensions::MissingComponentMessage(FullTypeName<T>()));
    return found;
}

// The T on the component's object or, depth first, on its active children.
template <class T>
T* GetRequiredComponentInChildren(const gv::Component& component) {
    T* found = component.gameObject().GetComponentInChildren<T>();
    if (!found) GVDebug::LogError(component, ComponentExtensions::MissingComponentMessage(FullTypeName<T>()));
    return found;
}
