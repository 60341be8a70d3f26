/*
 * Switches an item between held and loose by changing its parent and its body's simulation
 * together, then calls the subclass hook.
 */
#include "game/World/Items/ItemBase.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

void ItemBase::Reflect(gv::Reflector& r) {
    r.Field("itemType", itemType);
    r.Field("offset", offset);
}

void ItemBase::Awake() {
    m_rb2D = gameObject().GetComponent<gv::Body>();
    OnAwake();
}

void ItemBase::Take(gv::Transform& parent) {
    transform().SetParent(&parent, true);
    if (gv::Body* body = rb2D()) {
        body->SetSimulated(false);
        // Put does not touch the velocity, so the item is released at rest unless a throw sets one
        // in between.
        body->SetVelocity({0, 0});
    }
    // Unscaled under the hold point, so it turns with the character when it faces left.
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition({offset.x, offset.y, 0});
    OnTake();
}

void ItemBase::Put() {
    transform().SetParent(nullptr, true);
    if (gv::Body* body = rb2D()) body->SetSimulated(true);
    OnPut();
}
