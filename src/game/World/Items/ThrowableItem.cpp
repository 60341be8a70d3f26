#include "game/World/Items/ThrowableItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

void ThrowableItem::Reflect(gv::Reflector& r) {
    ItemBase::Reflect(r);
    r.Field("throwVelocity", throwVelocity);
}

void ThrowableItem::OnAwake() { m_rb2D = gameObject().GetComponent<gv::Body>(); }

bool ThrowableItem::Use() {
    Throw();
    return true;
}

void ThrowableItem::Throw() {
    gv::Body* body = m_rb2D.Get();
    if (!body) return;
    // Held items sit unscaled under the character, so the world scale tells which way it faces.
    const float direction = transform().lossyScale().x >= 0.0f ? 1.0f : -1.0f;
    body->SetVelocity({direction * throwVelocity.x, throwVelocity.y});
}
