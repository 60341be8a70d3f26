/*
 * Turns an object template into live objects, by copying a stored prototype when there is one and
 * by building from the template's JSON otherwise. The Instantiate overloads only choose the world
 * and the template, then hand over to InstantiateIn. There both paths make the tree, place its
 * root and pass on the parent's scene between BeginConstruction and EndConstruction, so components
 * wake with their final place and scene already set.
 */
#include "engine/Core/Instantiate.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/ObjectTreeBuilder.h"
#include "engine/Core/Resources.h"
#include "engine/Core/TemplatePrototype.h"
#include "engine/Core/World.h"

namespace gv {

namespace {

// The parent decides the world, so a copy cannot end up in a different world from the object it
// hangs under.
World& WorldFor(Transform* parent) { return parent ? parent->gameObject().world() : World::Current(); }

// A null pointer keeps what the template gave, while a pointer to zero is a real position or
// angle. The root must already hang under its parent, since both values are in world space.
void PlaceRoot(GameObject& root, const Vec3* worldPosition, const float* worldRotationDegrees) {
    if (worldPosition) root.transform().SetPosition(*worldPosition);
    if (worldRotationDegrees) root.transform().SetRotation(*worldRotationDegrees);
}

// Unloading goes by root objects, so only the root's scene matters; the rest follow for finds.
void JoinParentScene(const Transform* parent, const std::vector<GameObject*>& made) {
    if (!parent) return;
    const int sceneHandle = parent->gameObject().sceneHandle();
    for (GameObject* object : made) object->SetSceneHandle(sceneHandle);
}

}  // namespace

GameObject* InstantiateIn(World& world, const ObjectTemplate& objectTemplate, Transform* parent,
                          const Vec3* worldPosition, const float* worldRotationDegrees) {
    // Copied from the template's stored build when there is one (the usual case: see TemplatePrototype).
    if (const TemplatePrototype* prototype = TemplatePrototype::For(objectTemplate)) {
        world.BeginConstruction();
        std::vector<GameObject*> made;
        GameObject* root = prototype->Copy(world, parent, made);
        PlaceRoot(*root, worldPosition, worldRotationDegrees);
        JoinParentScene(parent, made);
        world.EndConstruction();
        return root;
    }
    world.BeginConstruction();
    ObjectTreeBuilder builder(world, objectTemplate.file());
    GameObject* root = nullptr;
    // On failure the half-built tree is discarded before the construction is closed, because
    // closing it would wake those objects. The same exception then goes on to the caller.
    try {
        root = builder.BuildRoot(objectTemplate.root(), parent);
        PlaceRoot(*root, worldPosition, worldRotationDegrees);
        // References wait until the whole tree exists, as a path may name an object built after
        // the one that refers to it.
        builder.ResolveReferences();
    } catch (...) {
        builder.DiscardBuilt();
        world.EndConstruction();
        throw;
    }
    std::vector<GameObject*> made;
    // The builder keeps weak references, so an object that is already gone reads as null and is
    // left out.
    for (const Ref<GameObject>& ref : builder.built()) {
        if (GameObject* object = ref.Get()) made.push_back(object);
    }
    JoinParentScene(parent, made);
    world.EndConstruction();
    return root;
}

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    return InstantiateIn(WorldFor(parent), objectTemplate, parent, nullptr);
}

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, Vec3 worldPosition) {
    return InstantiateIn(WorldFor(parent), objectTemplate, parent, &worldPosition);
}

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, Vec3 worldPosition,
                        float worldRotationDegrees) {
    // The pointers refer to this function's own by-value parameters, which live until the call
    // returns.
    return InstantiateIn(WorldFor(parent), objectTemplate, parent, &worldPosition, &worldRotationDegrees);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    return Instantiate(Resources::LoadTemplate(templateName), parent);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent, Vec3 worldPosition) {
    return Instantiate(Resources::LoadTemplate(templateName), parent, worldPosition);
}

}  // namespace gv
