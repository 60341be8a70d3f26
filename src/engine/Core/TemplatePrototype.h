#pragma once
// A template built once, kept asleep in a world of its own, and copied from there: making a coin,
// an enemy or a bullet then costs making its objects and components and copying their values,
// instead of reading the whole description again (field names looked up, values checked, paths
// resolved). A copy is what building the description would give: the same objects in the same
// order, the same values (finished as after reading), references pointing inside the copy.
//
// The stored objects never wake and are never found: they live in a World::Storage world, apart
// from the running one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/Reflector.h"
#include "engine/Math/Vec3.h"

namespace gv {

class Component;
class GameObject;
class Transform;
class World;

class TemplatePrototype {
public:
    // The stored copy of a template, built on its first use; none while content is read to be
    // checked (the check needs every field read from the file). A template that cannot be built
    // throws the LoadError its building gives, every time it is asked for.
    static const TemplatePrototype* For(const ObjectTemplate& objectTemplate);
    // Drops every stored copy (the templates they came from are gone).
    static void ForgetAll();

    // A copy under `parent` with the template's local values, in `world`, whose construction the
    // caller has opened. Answers the copy's root and adds every object made to `made`.
    GameObject* Copy(World& world, Transform* parent, std::vector<GameObject*>& made) const;

    ~TemplatePrototype();

private:
    struct StoredComponent {
        const Component* original;
        const std::function<std::unique_ptr<Component>()>* make;
        FieldSnapshot fields;
    };
    struct StoredObject {
        GameObject* original;
        int parent;  // index of the parent among the stored objects; -1 for the root
        std::vector<StoredComponent> components;
    };

    explicit TemplatePrototype(const ObjectTemplate& objectTemplate);

    // In creation order (each object before its children), as building makes them.
    std::vector<StoredObject> m_objects;
    // Over every stored object: the copy's lists are made this size at once.
    size_t m_componentCount = 0;
};

}  // namespace gv
