#pragma once
// What a component is told when a solid contact begins (OnCollisionEnter2D). "Other" is the party the
// receiving component's collider touched.

#include "engine/Math/Vec2.h"

namespace gv {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider toward the receiving one (a body landing on ground gets "up").
    Vec2 normal;
};

struct Collision2D {
    static constexpr int kMaxContacts = 2;  // a 2D manifold has at most two points

    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiving side's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or none
    // Velocity of the other body's contact point relative to the receiving body's, as the contact began.
    Vec2 relativeVelocity;
    ContactPoint2D contacts[kMaxContacts];
    int contactCount = 0;

    GameObject* gameObject() const;
};

}  // namespace gv
