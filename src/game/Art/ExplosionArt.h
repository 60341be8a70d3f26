#pragma once
// Pictures of a blast, in flat bands like the rest of the art: the white flash, the fireball, the
// smoke puff that rises from it and the bits of casing it throws out.

namespace gv {

class TextureAtlas;

// Adds "fx/flash", "fx/fireball", "fx/puff" and "fx/debris".
void PaintExplosionArt(TextureAtlas& atlas);

}  // namespace gv
