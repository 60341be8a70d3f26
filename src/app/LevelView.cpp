/*
 * Generates a level from its number and seed, then dresses it for viewing. The generator content
 * is loaded and seeded first, the generator object is made from it, and Init is called before the
 * tilemap group is read. Renderers are then added for its layers, and the entrance found in the
 * finished map decides where the camera stands.
 */
#include "app/LevelView.h"

#include <filesystem>

#include "engine/Core/Resources.h"
#include "engine/Render/Camera.h"
#include "engine/Render/ParallaxBackground.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "app/AssetsFolder.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"

namespace gv {

namespace {

// The first cell painted with the named brush, searched layer by layer.
bool FindBrushCell(const TilemapGroup& group, std::string_view brushName, Vec2& cell) {
    // A group without brushes, or without one of that name, returns false and leaves cell
    // untouched, as does a map where the brush is not painted.
    const TileBrush* brush = group.brushes() ? group.brushes()->FindByName(brushName) : nullptr;
    if (!brush) return false;
    for (const auto& layer : group.layers()) {
        for (int32_t y = layer->minY(); y <= layer->maxY(); ++y) {
            for (int32_t x = layer->minX(); x <= layer->maxX(); ++x) {
                if (layer->GetBrushId(x, y) != brush->id) continue;
                // Adding 0.5 moves from the cell's lower corner to its middle: cell (3, -2) gives
                // (3.5, -1.5).
                cell = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                return true;
            }
        }
    }
    return false;
}
}  // namespace

LevelView::LevelView(int level, int32_t seed) {
    m_content = GeneratorContent::LoadFromAssets(AssetsFolder());
    m_content.drawing.useSeed = true;
    m_content.drawing.seed = seed;
    GameObject* object = GeneratorLevel::Create(m_world, m_content, nullptr);
    object->GetComponent<GeneratorPresets>()->Init(level);
    m_group = object->GetComponent<TilemapGroup>();
    TilemapRenderer::AddForEveryLayer(*m_group);
    std::vector<TilemapRenderer*> renderers;
    // Collected only after AddForEveryLayer, which puts the renderers on this object.
    object->GetComponents(renderers);
    for (TilemapRenderer* renderer : renderers) renderer->SetDrawTileObjectBrushes(true);
    m_world.CreateObject("Far walls")->AddComponent<ParallaxBackground>();

    FindBrushCell(*m_group, "Entrance", m_entrance);
    GameObject* cameraObject = m_world.CreateObject("Camera");
    m_camera = cameraObject->AddComponent<Camera>();
    m_camera->SetOrthographicSize(kOrthographicSize);
    // The entrance sits a little below the middle, as it does when the player stands there.
    cameraObject->transform().SetPosition({m_entrance.x + 3.0f, m_entrance.y + 2.0f, 0.0f});
}

}  // namespace gv
