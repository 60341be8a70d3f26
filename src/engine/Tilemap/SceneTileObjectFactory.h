#pragma once
// Makes tile objects from the object templates their brushes name, as children of the layer group's
// object, centred on their cells. A brush whose template does not exist gets an empty stand-in named
// after the template (logged once per name), so a level still shows where the object belongs.

#include <set>
#include <string>

#include "engine/Tilemap/TileObjectFactory.h"

namespace gv {

class SceneTileObjectFactory : public TileObjectFactory {
public:
    Ref<GameObject> CreateTileObject(const TileBrush& brush, Vec2i cell, TilemapLayer& layer) override;
    void DestroyTileObject(Ref<GameObject> object) override;

private:
    std::set<std::string, std::less<>> m_reportedMissing;
};

}  // namespace gv
