#pragma once
// One hit of a ray or segment query.

#include "engine/Math/Vec2.h"

namespace gv {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct RaycastHit2D {
    Vec2 point;
    // Surface normal at the hit, pointing back toward the ray's origin side.
    Vec2 normal;
    // World units from the origin; 0 for a collider that contains the origin.
    float distance = 0.0f;
    // distance / the query's length (0..1).
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
    // The body the collider belongs to, or none for a collider without one.
    Rigidbody2D* rigidbody = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
};

}  // namespace gv
