#pragma once
// The shop's item pictures, each ware drawn on a round badge of its own colour, and the icons of the
// screens around it (cloud save, shop, the steppers' arrow).

namespace gv {

class TextureAtlas;

// Adds "shop/bomb_pack", "shop/shield", "shop/mine_pack", "shop/magnet", "ui/icon/cloud",
// "ui/icon/shop" and "ui/icon/arrow".
void PaintShopArt(TextureAtlas& atlas);

}  // namespace gv
