#pragma once
// Makes and removes the object that a brush brings to a cell (coins, keys, doors, enemies, traps).
// The tile layers call it; what an object is made from (a template by name) is the factory's business.

#include "engine/Core/Ref.h"
#include "engine/Math/Vec2i.h"

namespace gv {

class GameObject;
class TilemapLayer;
struct TileBrush;

class TileObjectFactory {
public:
    virtual ~TileObjectFactory() = default;
    // The object for `brush` at grid `cell` of `layer`, or none when it cannot be made.
    virtual Ref<GameObject> CreateTileObject(const TileBrush& brush, Vec2i cell, TilemapLayer& layer) = 0;
    virtual void DestroyTileObject(Ref<GameObject> object) = 0;
};

}  // namespace gv
