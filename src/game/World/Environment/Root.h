#pragma once
// The level's container for everything spawned during play (projectiles, effects, dropped pieces):
// they go under Root::GetTransform() and die with the level's scene. The container is made on first
// use in the current world; when it goes with its scene the next level gets a fresh one.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace gv {
class Transform;
class World;
}  // namespace gv

class Root : public gv::Component {
    GV_COMPONENT(Root)
public:
    static constexpr const char* kObjectName = "Root";

    // The container of the current world, made when there is none (or the old one is being removed).
    static gv::Transform& GetTransform();
    static gv::Transform& GetTransform(gv::World& world);

    void OnDestroy() override;

private:
    static inline gv::Ref<gv::GameObject> s_container;
};
