#include "engine/Core/Instantiate.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/ObjectTreeBuilder.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"

namespace gv {

namespace {

World& WorldFor(Transform* parent) { return parent ? parent->gameObject().world() : World::Current(); }

}  // namespace

GameObject* InstantiateIn(World& world, const ObjectTemplate& objectTemplate, Transform* parent,
                          const Vec3* worldPosition, const float* worldRotationDegrees) {
    world.BeginConstruction();
    ObjectTreeBuilder builder(world, objectTemplate.file());
    GameObject* root = nullptr;
    try {
        root = builder.BuildRoot(objectTemplate.root(), parent);
        if (worldPosition) root->transform().SetPosition(*worldPosition);
        if (worldRotationDegrees) root->transform().SetRotation(*worldRotationDegrees);
        builder.ResolveReferences();
    } catch (...) {
        builder.DiscardBuilt();
        world.EndConstruction();
        throw;
    }
    if (parent) {
        // Unloading goes by root objects, so only the root's scene matters; the rest follow for finds.
        int sceneHandle = parent->gameObject().sceneHandle();
        for (const Ref<GameObject>& ref : builder.built()) {
            if (GameObject* object = ref.Get()) object->SetSceneHandle(sceneHandle);
        }
    }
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
    return InstantiateIn(WorldFor(parent), objectTemplate, parent, &worldPosition, &worldRotationDegrees);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    return Instantiate(Resources::LoadTemplate(templateName), parent);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent, Vec3 worldPosition) {
    return Instantiate(Resources::LoadTemplate(templateName), parent, worldPosition);
}

}  // namespace gv
