#include "game/Helpers/PlayableLevel.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Layers.h"
#include "engine/Core/World.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Render/ParallaxBackground.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/SceneTileObjectFactory.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Camera/CameraBounds.h"
#include "game/Camera/CameraFollow.h"

gv::TileObjectFactory& PlayableLevel::TileObjects() {
    static gv::SceneTileObjectFactory factory;
    return factory;
}

void PlayableLevel::Prepare(gv::GameObject& levelObject) {
    // Probes of the character and the enemies look for ground by this layer.
    if (auto ground = gv::Layers::NameToIndex(kGroundLayer)) levelObject.SetLayer(*ground);
    auto* group = levelObject.GetComponent<gv::TilemapGroup>();
    if (!group) return;
    group->SetTileObjectFactory(&TileObjects());
    gv::TilemapRenderer::AddForEveryLayer(*group);
    if (!levelObject.GetComponent<gv::TilemapCollider2D>()) levelObject.AddComponent<gv::TilemapCollider2D>();
    levelObject.world().CreateObject("Far walls")->AddComponent<gv::ParallaxBackground>();
}

void PlayableLevel::Finish(gv::TilemapGroup& group) {
    if (auto* collider = group.gameObject().GetComponent<gv::TilemapCollider2D>())
        collider->RebuildFromTiles();
    CameraFollow* camera = CameraFollow::SceneInstance();
    auto* bounds = camera ? camera->gameObject().GetComponent<CameraBounds>() : nullptr;
    const gv::TilemapLayer* ground = group.FindLayer(kGroundLayer);
    if (!bounds || !ground || ground->maxX() < ground->minX()) return;
    // The outer walls are part of the ground: the view never shows beyond them.
    const gv::Vec2 low{static_cast<float>(ground->minX()), static_cast<float>(ground->minY())};
    const gv::Vec2 high{static_cast<float>(ground->maxX() + 1), static_cast<float>(ground->maxY() + 1)};
    bounds->bounds.center = (low + high) * 0.5f;
    bounds->bounds.size = high - low;
}
