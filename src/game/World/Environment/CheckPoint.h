#pragma once
// A checkpoint: the first time anything enters its trigger (the scene's layers let only the
// character in), the next character will appear at its respawn spot, and its lamp turns on. It counts
// once, so walking back through an older checkpoint does not move the respawn point back.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class Signal;

class CheckPoint : public gv::Component {
    GV_COMPONENT(CheckPoint)
public:
    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

    bool IsActivated() const { return m_isActivated; }

    gv::Ref<Signal> m_signal;
    gv::Ref<gv::GameObject> m_respawnTransform;

private:
    bool m_isActivated = false;
};
