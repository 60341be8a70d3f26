/*
 * Turns a level number into a built map: it looks up the generator on its own object, overlays the
 * matching module's parameters and starts the full build.
 */
#include "game/Generator/GeneratorPresets.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "game/Generator/TilemapGenerator.h"

void GeneratorPresets::Init(int level) {
    m_tilemapGenerator = gameObject().GetComponent<TilemapGenerator>();
    // Leaves before a module is chosen, so currentModule() keeps its earlier value.
    if (!m_tilemapGenerator) {
        gv::Log::Error("GeneratorPresets::no TilemapGenerator on '" + gameObject().name() + "'");
        return;
    }
    m_currentModule = FindNecessaryModule(level);
    // Content is meant to cover every reachable level; past the last range the last module goes on.
    if (!m_currentModule && !m_levelModules.empty()) m_currentModule = m_levelModules.back();
    // The build below runs either way; without a module it uses whatever parameters the generator
    // already holds.
    if (m_currentModule) {
        ApplyLevelModule(*m_tilemapGenerator, *m_currentModule);
    } else {
        gv::Log::Error("GeneratorPresets::no level modules; level " + std::to_string(level) +
                       " is built with the generator's own settings");
    }
    m_tilemapGenerator->FullGenerateMap();
}

std::shared_ptr<const LevelModule> GeneratorPresets::FindNecessaryModule(int level) const {
    // Both ends count and the first match wins: with ranges 1 to 3 and 3 to 5, level 3 takes the
    // first. Null entries are passed over.
    for (const auto& module : m_levelModules)
        if (module && module->levelRange.start <= level && level <= module->levelRange.end) return module;
    return nullptr;
}

void GeneratorPresets::ApplyLevelModule(TilemapGenerator& tilemapGenerator, const LevelModule& module) {
    // Replaces the default lines that ApplySettings put there, so this must happen before the
    // build.
    tilemapGenerator.mainLine = module.mainLine;
    tilemapGenerator.subLine = module.subLine;
    tilemapGenerator.chunkGround = module.chunkGround;
    tilemapGenerator.chunkEnvironment = module.chunkEnvironment;
    tilemapGenerator.chunkEnemies = module.chunkEnemies;
    tilemapGenerator.chunkForeground = module.chunkForeground;
}
