#pragma once
// Makes tile objects as children of the layer group's object, one cell-centred object per tile, named
// after the brush's template. Object templates are not loadable yet, so the objects are empty
// stand-ins carrying the template name; once templates exist this is where they are instantiated.

#include "engine/Tilemap/TileObjectFactory.h"

namespace gv {

class SceneTileObjectFactory : public TileObjectFactory {
public:
    Ref<GameObject> CreateTileObject(const TileBrush& brush, Vec2i cell, TilemapLayer& layer) override;
    void DestroyTileObject(Ref<GameObject> object) override;
};

}  // namespace gv
