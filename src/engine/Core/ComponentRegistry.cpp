#include "engine/Core/ComponentRegistry.h"

namespace gv {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string typeName, Factory factory) {
    m_factories[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) const { return m_factories.find(typeName) != m_factories.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : it->second();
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
