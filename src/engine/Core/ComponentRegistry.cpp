/*
 * Maps type names to makers and remembers which maker built each class. Create fills m_madeBy as a
 * side effect and FindFactoryOf answers from it alone, so it knows only classes made since the
 * last Add.
 */
#include "engine/Core/ComponentRegistry.h"

namespace gv {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string typeName, Factory factory) {
    // A maker replaced under the same name: what it made before is no guide to what it makes now.
    m_madeBy.clear();
    // Replacing assigns into the existing map node, so a pointer from FindFactory stays valid and
    // then calls the new maker.
    m_factories[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) const { return m_factories.find(typeName) != m_factories.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = m_factories.find(typeName);
    if (it == m_factories.end()) return nullptr;
    std::unique_ptr<Component> made = it->second();
    // Keyed by the object's concrete class; emplace keeps the first maker when one class is
    // registered under two names.
    if (made) m_madeBy.emplace(typeid(*made), &it->second);
    return made;
}

const ComponentRegistry::Factory* ComponentRegistry::FindFactoryOf(const Component& component) const {
    auto it = m_madeBy.find(typeid(component));
    return it == m_madeBy.end() ? nullptr : it->second;
}

const ComponentRegistry::Factory* ComponentRegistry::FindFactory(std::string_view typeName) const {
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : m_factories) names.push_back(name);
    return names;
}

}  // namespace gv
