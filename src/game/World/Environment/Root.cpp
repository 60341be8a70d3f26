#include "game/World/Environment/Root.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

gv::Transform& Root::GetTransform() {
    return GetTransform(gv::World::Current());
}

gv::Transform& Root::GetTransform(gv::World& world) {
    gv::GameObject* container = s_container.Get();
    // A container on its way out (its scene is unloading) would take new objects down with it.
    if (!container || container->IsDestroying() || &container->world() != &world) {
        container = world.CreateObject(kObjectName);
        container->AddComponent<Root>();
        s_container = container;
    }
    return container->transform();
}

void Root::OnDestroy() {
    if (s_container.Get() == &gameObject()) s_container.Reset();
}
