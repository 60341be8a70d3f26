/*
 * Gives a sprite a drop shadow by building a second, tinted renderer on a child object. Awake
 * looks up the source renderer and Start passes it to MakeCopy, which is static and uses no
 * SpriteShadow state; with no source renderer, no shadow is made.
 */
#include "game/Effects/SpriteShadow.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"

void SpriteShadow::Reflect(gv::Reflector& r) {
    r.Field("m_offset", m_offset);
    r.Field("m_color", m_color);
}

void SpriteShadow::Awake() {
    m_spriteRenderer = gameObject().GetComponent<gv::SpriteRenderer>();
}

void SpriteShadow::Start() {
    if (gv::SpriteRenderer* source = m_spriteRenderer.Get()) MakeCopy(*source, m_offset, m_color);
}

gv::GameObject* SpriteShadow::MakeCopy(gv::SpriteRenderer& source, gv::Vec2 offset, gv::Color color) {
    gv::GameObject& owner = source.gameObject();
    gv::GameObject* copy = owner.world().CreateObject(owner.name() + kShadowSuffix);
    copy->SetLayer(owner.layer());
    copy->transform().SetParent(&owner.transform(), false);
    copy->transform().SetLocalPosition({offset.x, offset.y, 0.0f});
    auto* sprite = copy->AddComponent<gv::SpriteRenderer>();
    sprite->CopyShapeFrom(source);
    sprite->SetSortingLayer(source.sortingLayerName());
    // This counts only within the sorting layer set above: a source at order 5 puts its shadow at
    // 4.
    sprite->SetOrderInLayer(source.orderInLayer() - 1);
    sprite->SetColor(color);
    return copy;
}
