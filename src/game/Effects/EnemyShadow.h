#pragma once
// The drop shadow of an enemy. Enemies turn round by negating their scale's x, and the copy is their
// child, so every frame its local x offset is negated with them: the shadow stays on the same side
// of the enemy in the world whichever way it faces.

#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/Effects/SpriteShadow.h"

class EnemyShadow : public SpriteShadow {
    GV_COMPONENT(EnemyShadow)
public:
    void Start() override;
    void Update() override;

    gv::Transform* shadowTransform() const;

private:
    gv::Ref<gv::GameObject> m_shadowTransform;
};
