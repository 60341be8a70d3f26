#include "app/GeneratedLevelBuild.h"

#include "app/AssetsFolder.h"
#include "app/GameStart.h"

#include "engine/Core/Resources.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/TilemapGenerator.h"

namespace gv {

GeneratedLevelBuild::GeneratedLevelBuild(int level, int32_t seed) {
    const std::filesystem::path assets = gv::AssetsFolder();
    // Tile objects are real templates: their layers and components must be known.
    PrepareContent();
    m_content = GeneratorContent::LoadFromAssets(assets);
    // As the scene's seed switch does: the stream restarts from the seed just before the layout.
    m_content.drawing.useSeed = true;
    m_content.drawing.seed = seed;
    GameObject* object = GeneratorLevel::Create(m_world, m_content, &m_factory);
    m_generator = object->GetComponent<TilemapGenerator>();
    object->GetComponent<GeneratorPresets>()->Init(level);
}

}  // namespace gv
