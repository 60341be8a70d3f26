#pragma once
// Enemy pictures painted beside the atlas's own: the aiming sentry (a base and a separate barrel
// that turns on it) and the hovering gunship's gun pod.

namespace gv {

class TextureAtlas;

void AddEnemyArt(TextureAtlas& atlas);

}  // namespace gv
