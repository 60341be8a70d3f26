#include "engine/Tilemap/SceneTileObjectFactory.h"

#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"

namespace gv {

namespace {
// Cells are one unit; an object sits at the centre of its cell.
constexpr float kCellCentreOffset = 0.5f;
}  // namespace

Ref<GameObject> SceneTileObjectFactory::CreateTileObject(const TileBrush& brush, Vec2i cell, TilemapLayer& layer) {
    GameObject& owner = layer.group().gameObject();
    // Cell (3, -2) gives the local point (3.5, -1.5, 0).
    const Vec3 local{static_cast<float>(cell.x) + kCellCentreOffset, static_cast<float>(cell.y) + kCellCentreOffset, 0.0f};
    const std::string& name = brush.tileObjectTemplate;
    if (Resources::HasTemplate(name)) {
        try {
            const Vec3 world = owner.transform().TransformPoint(local);
            return InstantiateIn(owner.world(), Resources::LoadTemplate(name), &owner.transform(), &world);
        } catch (const LoadError& error) {
            Log::Error(std::string("SceneTileObjectFactory::") + error.what());
            return nullptr;
        }
    }
    // The insert succeeds only the first time a name is seen, so later cells stay quiet.
    if (m_reportedMissing.insert(name).second)
        Log::Warning("SceneTileObjectFactory::no template '" + name + "'; brush '" + brush.name + "' gets a stand-in");
    GameObject* object = owner.world().CreateObject(name);
    object->transform().SetParent(&owner.transform(), false);
    object->transform().SetLocalPosition(local);
    return object;
}

void SceneTileObjectFactory::DestroyTileObject(Ref<GameObject> object) {
    if (GameObject* live = object.Get()) live->world().Destroy(live);
}

}  // namespace gv
