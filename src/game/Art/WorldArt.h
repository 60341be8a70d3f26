#pragma once
// Pictures of the level's interactive objects: door halves, lift platforms, fans, the hoop and its
// scoreboard, the ball dispenser, the coin sign, the twelve relics and the pick-up bursts.

namespace gv {

class TextureAtlas;

// Adds "world/door_top", "world/door_bottom", "world/door_frame", "world/lift", "world/lift_rail",
// "world/fan", "world/fan_housing", "world/hoop_back", "world/hoop_front", "world/board",
// "world/dispenser", "world/ball", "world/coin_sign", "relic/01" .. "relic/12", "fx/star",
// "fx/ring_burst" and the editor's names for their brushes.
void PaintWorldArt(TextureAtlas& atlas);

}  // namespace gv
