#pragma once
// One component of a body's velocity at a time, the other kept: movement code writes the run speed
// without touching the fall, and the other way round.

#include "engine/Physics/Rigidbody2D.h"

class Rigidbody2DExtensions {
public:
    static void SetVelocityX(gv::Body& body, float x) { body.SetVelocity({x, body.velocity().y}); }
    static void SetVelocityY(gv::Body& body, float y) { body.SetVelocity({body.velocity().x, y}); }
    static float GetVelocityX(const gv::Body& body) { return body.velocity().x; }
    static float GetVelocityY(const gv::Body& body) { return body.velocity().y; }
};
