#pragma once
// Keeps one object of its template waiting at its spawn spot (a ball by a hoop, a crate by a gap).
// Every half second it looks: when the object is gone, a new one comes at once; when it has been
// carried farther than `m_maxSpawnDistance`, a new one comes half a second later and the carried one
// lives on by itself in the level.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/TemplateRef.h"

class Distributor : public gv::Component {
    GV_COMPONENT(Distributor)
public:
    static constexpr float kCheckSeconds = 0.5f;

    void Reflect(gv::Reflector& r) override;
    void Start() override;

    gv::GameObject* current() const { return m_lastObj.Get(); }

    gv::TemplateRef m_template;
    gv::Ref<gv::GameObject> m_spawn;
    float m_maxSpawnDistance = 1.0f;

private:
    gv::Routine Watch();
    bool CarriedAway() const;
    void Create();

    gv::Ref<gv::GameObject> m_lastObj;
};
