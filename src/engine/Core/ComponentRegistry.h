#pragma once
// Makes components by their type name, for scene and template files.
// Registration is explicit, in one list per layer (engine/Core/EngineComponents.cpp for the
// engine's own components, game/GameComponents.cpp for the game's): static libraries drop
// self-registering globals, and one list shows a reader every component there is.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Core/Component.h"

namespace gv {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <class T>
    void Register() {
        Add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    void Add(std::string typeName, Factory factory);
    bool Has(std::string_view typeName) const;
    // nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    // The maker of a type, for callers that make many of it; stays valid while the registry lives.
    const Factory* FindFactory(std::string_view typeName) const;
    // The maker Create used for components of the class of `component` (a class may be registered
    // under a name other than its TypeName); nullptr when Create never made one.
    const Factory* FindFactoryOf(const Component& component) const;
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
    mutable std::map<std::type_index, const Factory*> m_madeBy;
};

// Registers the engine's own components (colliders, bodies, sprites...). Safe to call more than once.
void RegisterEngineComponents();

}  // namespace gv
