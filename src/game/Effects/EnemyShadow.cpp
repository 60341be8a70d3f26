/*
 * Start makes one copy of the enemy's sprite and Update keeps its offset mirrored; without a
 * sprite, or once the copy is gone, Update does nothing.
 */
#include "game/Effects/EnemyShadow.h"

#include "engine/Core/GameObject.h"

void EnemyShadow::Start() {
    gv::SpriteRenderer* source = m_spriteRenderer.Get();
    if (!source) return;
    gv::GameObject* copy = MakeCopy(*source, m_offset, m_color);
    copy->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    m_shadowTransform = copy;
}

gv::Transform* EnemyShadow::shadowTransform() const {
    gv::GameObject* copy = m_shadowTransform.Get();
    return copy ? &copy->transform() : nullptr;
}

void EnemyShadow::Update() {
    gv::Transform* copy = shadowTransform();
    if (!copy) return;
    const gv::Vec3 s = transform().localScale();
    // Offset x 0.15 under scale x -1 gives local -0.15, which the parent's scale turns back to
    // 0.15.
    copy->SetLocalPosition({s.x >= 0.0f ? m_offset.x : -m_offset.x, m_offset.y * s.y, 0.0f});
}
