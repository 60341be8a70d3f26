#pragma once
// Pictures of the hazards the player meets and carries: bombs, the bomb dispenser, the armed mine,
// blasts and the laser trap's housing.

namespace gv {

class TextureAtlas;

// Adds "item/bomb", "item/bomb_lit", "trap/mine_armed", "trap/bomb_dispenser", "trap/laser_housing",
// "fx/blast", "fx/ring" and the editor's names for the barrel, mine and dispenser brushes.
void PaintWeaponArt(TextureAtlas& atlas);

}  // namespace gv
