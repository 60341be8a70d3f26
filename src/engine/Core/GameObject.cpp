/*
 * Turns changes of a component's enabled flag and an object's active flag into Awake, OnEnable and
 * OnDisable calls. Both routes share m_enableCalled, which pairs each OnEnable with one OnDisable.
 * Activation runs down the tree, an object's own components before its children, while Start is
 * only queued with the World. Attaching or SetActive runs no hooks while the World is
 * constructing.
 */
#include "engine/Core/GameObject.h"

#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/World.h"

namespace gv {

Transform& Component::transform() const { return m_gameObject->transform(); }
World& Component::world() const { return m_gameObject->world(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroying && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The new flag is kept even when no hook may run yet; ActivateComponent reads it once the
    // object becomes active.
    if (!m_awoken || m_destroying || !m_gameObject->activeInHierarchy()) return;
    if (enabled && !m_enableCalled) {
        m_enableCalled = true;
        m_gameObject->world().OnComponentEnabled(*this);
        OnEnable();
        if (!m_started) m_gameObject->world().QueueStart(*this);
    } else if (!enabled && m_enableCalled) {
        m_enableCalled = false;
        m_gameObject->world().OnComponentDisabled();
        OnDisable();
    }
}

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Components go first (they may look at the transform), children are deleted by the World.
    m_components.clear();
    m_transform.DetachFromParent();
    // Children still attached would otherwise keep a pointer to a destroyed parent.
    for (Transform* child : m_transform.m_children) {
        child->m_parent = nullptr;
        child->Touch();
    }
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->parent()) {
        if (!t->gameObject().m_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Taken before the flag flips, so that only a real change in the hierarchy runs hooks. Under
    // an inactive parent, SetActive(true) gives false before and false after, and nothing is
    // called.
    bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    OnHierarchyActiveChanged(wasActive);
}

void GameObject::OnHierarchyActiveChanged(bool wasActiveInHierarchy) {
    bool nowActive = activeInHierarchy();
    if (nowActive == wasActiveInHierarchy || m_world->IsConstructing()) return;
    PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (m_destroying) return;
    // Indexed because a hook may attach a component, and growing the vector would invalidate
    // iterators. One attached that way may already be activated when the loop reaches it; its
    // flags then prevent a second Awake or OnEnable.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (nowActive) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
        }
    }
    for (size_t i = 0; i < m_transform.m_children.size(); ++i) {
        GameObject& child = m_transform.m_children[i]->gameObject();
        // Children whose own flag is off stay inactive whatever the parent does.
        if (child.m_activeSelf) child.PropagateActivation(nowActive);
    }
}

void GameObject::ActivateComponent(Component& c) {
    if (c.m_destroying) return;
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
    }
    // Everything is tested again because Awake may have disabled or destroyed the component, or
    // deactivated its object.
    if (c.m_enabled && !c.m_enableCalled && !c.m_destroying && activeInHierarchy()) {
        c.m_enableCalled = true;
        m_world->OnComponentEnabled(c);
        c.OnEnable();
        if (!c.m_started) m_world->QueueStart(c);
    }
}

void GameObject::DeactivateComponent(Component& c) {
    // Routines end with their object's activity, as the loading scene's wait relies on.
    m_world->routines().OnOwnerDeactivated(c);
    if (c.m_enableCalled) {
        c.m_enableCalled = false;
        m_world->OnComponentDisabled();
        c.OnDisable();
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    // Cached only now, since a virtual call in the base constructor would not reach the concrete
    // class's override.
    raw->m_executionOrder = raw->ExecutionOrder();
    m_components.push_back(std::move(component));
    m_world->OnComponentAttached(*raw);
    if (!m_world->IsConstructing() && activeInHierarchy()) ActivateComponent(*raw);
    return raw;
}

}  // namespace gv
