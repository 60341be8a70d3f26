#include "engine/Tilemap/SceneTileObjectFactory.h"

#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"

namespace gv {

namespace {
// Cells are one unit; an object sits at the centre of its cell.
constexpr float kCellCentreOffset = 0.5f;
}  // namespace

Ref<GameObject> SceneTileObjectFactory::CreateTileObject(const TileBrush& brush, Vec2i cell, TilemapLayer& layer) {
    GameObject& owner = layer.group().gameObject();
    GameObject* object = owner.world().CreateObject(brush.tileObjectTemplate);
    object->transform().SetParent(&owner.transform(), false);
    object->transform().SetLocalPosition(
        {static_cast<float>(cell.x) + kCellCentreOffset, static_cast<float>(cell.y) + kCellCentreOffset, 0.0f});
    return object;
}

void SceneTileObjectFactory::DestroyTileObject(Ref<GameObject> object) {
    if (GameObject* live = object.Get()) live->world().Destroy(live);
}

}  // namespace gv
