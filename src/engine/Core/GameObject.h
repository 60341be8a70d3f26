#pragma once
// A named entity with a transform and components. Owned by the World; everything else refers to it
// through Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/ComponentCast.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

namespace gv {

class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *m_world; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // Physics layer index 0..31 (names in engine/Core/Layers.h).
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    // Scene bookkeeping (see SceneManager): the scene the object belongs to.
    int sceneHandle() const { return m_sceneHandle; }
    void SetSceneHandle(int handle) { m_sceneHandle = handle; }
    bool IsDestroying() const { return m_destroying; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // Takes a component made elsewhere (the component registry, by type name).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->m_destroying) continue;
            if (auto* t = ComponentCast<T>::Of(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (c->m_destroying) continue;
            if (auto* t = ComponentCast<T>::Of(c.get())) out.push_back(t);
        }
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : m_transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (Transform* child : m_transform.children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Called by the transform when the parent changed (activity may have changed with it).
    void OnHierarchyActiveChanged(bool wasActiveInHierarchy);

private:
    friend class World;

    // Runs Awake/OnEnable or OnDisable on this object and its descendants after activity changed.
    void PropagateActivation(bool nowActive);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroying = false;
    int m_sceneHandle = 0;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace gv
