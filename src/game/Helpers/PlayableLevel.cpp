/*
 * Makes a level object playable in two stages around the filling of its tiles. Prepare adds the
 * components and the factory that must exist beforehand; Finish then derives colliders, look and
 * camera area from the tiles themselves. Dress does the theme part of Finish and relies on the
 * renderers and far walls that Prepare created.
 */
#include "game/Helpers/PlayableLevel.h"

#include <vector>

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
#include "game/Effects/LevelBackdrop.h"
#include "game/Effects/LevelThemes.h"
#include "game/Effects/TilemapShadow.h"
#include "engine/Render/Camera.h"

gv::TileObjectFactory& PlayableLevel::TileObjects() {
    // A single factory shared by all levels. Groups hold only a pointer to it, so it must not die
    // with any one level.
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
    // An object that already has a tile collider keeps it instead of getting a second one.
    if (!levelObject.GetComponent<gv::TilemapCollider2D>()) levelObject.AddComponent<gv::TilemapCollider2D>();
    levelObject.world().CreateObject("Far walls")->AddComponent<gv::ParallaxBackground>();
}

void PlayableLevel::Finish(gv::TilemapGroup& group, const std::string& theme) {
    // The collider was added while the group could still be empty, so its shapes are built again
    // from the finished tiles.
    if (auto* collider = group.gameObject().GetComponent<gv::TilemapCollider2D>())
        collider->RebuildFromTiles();
    // When no look is found the level stays undressed, but the camera area below is still fitted.
    if (const LevelTheme* look = LevelThemes::Shipped().Find(theme)) Dress(group, *look);
    CameraFollow* camera = CameraFollow::SceneInstance();
    auto* bounds = camera ? camera->gameObject().GetComponent<CameraBounds>() : nullptr;
    const gv::TilemapLayer* ground = group.FindLayer(kGroundLayer);
    // A maximum below the minimum means a ground layer without cells; the camera bounds then keep
    // their old values.
    if (!bounds || !ground || ground->maxX() < ground->minX()) return;
    // The outer walls are part of the ground: the view never shows beyond them.
    const gv::Vec2 low{static_cast<float>(ground->minX()), static_cast<float>(ground->minY())};
    // The maximum is the last cell itself, so one is added to reach its far edge. Cells 0 to 19
    // give low 0 and high 20, hence a centre of 10 and a size of 20; without the addition the last
    // column and row would be cut off.
    const gv::Vec2 high{static_cast<float>(ground->maxX() + 1), static_cast<float>(ground->maxY() + 1)};
    bounds->bounds.center = (low + high) * 0.5f;
    bounds->bounds.size = high - low;
}

// Meant to run once per level: each call adds new shadow components rather than reusing earlier
// ones.
void PlayableLevel::Dress(gv::TilemapGroup& group, const LevelTheme& theme) {
    gv::GameObject& level = group.gameObject();
    std::vector<gv::TilemapRenderer*> renderers;
    level.GetComponents(renderers);
    for (gv::TilemapRenderer* renderer : renderers) {
        renderer->SetArtVariant(theme.art);
        renderer->SetColor(theme.LayerColor(renderer->layerName()));
        renderer->SetGlowColor(theme.light);
    }
    if (auto* walls = level.world().FindObjectOfType<gv::ParallaxBackground>()) {
        // A copy, because the tint below is multiplied into the colours. Changing the theme's own
        // list would darken or shift it further with each level dressed.
        std::vector<gv::ParallaxBackground::Layer> layers = theme.farWalls;
        for (auto& layer : layers) layer.color = layer.color * theme.grade;
        walls->SetLayers(std::move(layers));
    }
    if (gv::Camera* camera = gv::Camera::Main(level.world())) camera->SetBackgroundColor(theme.background * theme.grade);

    const LevelThemes& themes = LevelThemes::Shipped();
    for (const std::string& layer : themes.shadows.layers) {
        // The shadow list is common to all themes, so it may name a layer this level does not
        // have.
        if (!group.FindLayer(layer)) continue;
        auto* shadow = level.AddComponent<TilemapShadow>();
        shadow->m_layer = layer;
        shadow->m_offset = themes.shadows.offset;
        shadow->m_color = themes.shadows.color;
    }
    if (const gv::TilemapLayer* ground = group.FindLayer(kGroundLayer))
        LevelBackdrop::Build(level, *ground, theme, themes.backdrop);
}
