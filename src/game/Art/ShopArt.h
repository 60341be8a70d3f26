#pragma once
// The shop's item pictures: each ware drawn on a round badge of its own colour.

namespace gv {

class TextureAtlas;

// Adds "shop/bomb_pack", "shop/shield", "shop/mine_pack" and "shop/magnet".
void PaintShopArt(TextureAtlas& atlas);

}  // namespace gv
