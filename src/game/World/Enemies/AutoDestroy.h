#pragma once
// Removes a short-lived object (a bullet, a spark, a piece of debris): after `delay` seconds, and,
// when asked, at once on its first collision or when something first enters its trigger.

#include "engine/Core/Component.h"

class AutoDestroy : public gv::Component {
    GV_COMPONENT(AutoDestroy)
public:
    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void OnCollisionEnter2D(const gv::Collision2D& collision) override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;

private:
    float delay = 0.0f;  // seconds; 0 removes the object at the end of its first frame
    bool onCollisionEnter2D = false;
    bool onTriggerEnter2D = false;
};
