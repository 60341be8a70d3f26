/*
 * Each call writes one of two colours to the renderer and keeps no state, so repeating it sets the
 * same colour again.
 */
#include "game/World/Enemies/Signal.h"

#include "engine/Core/Reflector.h"

void Signal::Reflect(gv::Reflector& r) {
    r.Field("m_spriteRenderer", m_spriteRenderer);
    r.Field("m_activate", m_activate);
    r.Field("m_deactivate", m_deactivate);
}

void Signal::Activate() {
    if (gv::SpriteRenderer* sprite = m_spriteRenderer.Get()) sprite->SetColor(m_activate);
}

void Signal::Deactivate() {
    if (gv::SpriteRenderer* sprite = m_spriteRenderer.Get()) sprite->SetColor(m_deactivate);
}
