#pragma once
// Pictures of the hazards the player meets and carries: bombs, the bomb dispenser, the armed mine,
// the shock ring of a blast and the laser trap's housing.

namespace gv {

class TextureAtlas;

// Adds "item/bomb", "item/bomb_lit", "trap/mine_armed", "trap/bomb_dispenser", "trap/laser_housing",
// "fx/ring" (a blast's shock ring) and the editor's names for the barrel, mine and dispenser brushes.
void PaintWeaponArt(TextureAtlas& atlas);

}  // namespace gv
