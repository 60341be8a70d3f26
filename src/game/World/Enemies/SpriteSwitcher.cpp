/*
 * Awake caches the renderer on the same object, so Switch has an effect only after that; without a
 * renderer it does nothing.
 */
#include "game/World/Enemies/SpriteSwitcher.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"

void SpriteSwitcher::Reflect(gv::Reflector& r) { r.ArtField("sprite", sprite); }

void SpriteSwitcher::Awake() { spriteRenderer = gameObject().GetComponent<gv::SpriteRenderer>(); }

void SpriteSwitcher::Switch() {
    if (gv::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(sprite);
}
