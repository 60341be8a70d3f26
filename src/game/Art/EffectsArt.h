#pragma once
// Pictures of the small effects that give the world feedback, in the flat style of the rest: blood
// drops, the pale dust the character kicks up, the water's body and the rope's strand.

namespace gv {

class TextureAtlas;

// Adds "fx/blood", "fx/dust", "fx/water" and "fx/rope", and the pictures of the pool and rope tiles.
void PaintEffectsArt(TextureAtlas& atlas);

}  // namespace gv
