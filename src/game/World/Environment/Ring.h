#pragma once
// A hoop: a goal is scored by whatever drops through it from above (it leaves the ring's trigger
// lower than it entered, by more than `m_tolerance`). Passing up through it, or leaving at about the
// height it came in, scores nothing. A goal runs `m_onGoal` and plays the goal sparks.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/ParticleEmitter.h"
#include "game/Common/SceneAction.h"

class Ring : public gv::Component {
    GV_COMPONENT(Ring)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnTriggerExit2D(gv::Collider2D& other) override;

    gv::Ref<gv::ParticleEmitter> m_goalParticle;
    float m_tolerance = 0.25f;
    std::vector<SceneAction> m_onGoal;

private:
    float m_positionY = 0.0f;
};
