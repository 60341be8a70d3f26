#pragma once
// The pictures of the level themes: each theme paints its own ground, near wall panels, far walls and
// distant structures, named "<picture>@<theme>" so a tile layer wearing the theme finds them first
// ("tile/ground/fill@foundry") and falls back to the plain picture for everything the theme leaves as
// it is. Three themes, all dark and industrial, each with its own light:
//   works    slate and steel under warm lamps (the plain ground), lit windows far off;
//   foundry  rusted iron plates and soot-black brick, furnace glow behind;
//   cistern  teal concrete and glazed tiles, cold cyan lamps along aqueduct arches.

#include <cstdint>

namespace gv {

class TextureAtlas;

void PaintThemeArt(TextureAtlas& atlas, uint32_t seed);

}  // namespace gv
