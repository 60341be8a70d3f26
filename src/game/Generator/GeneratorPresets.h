#pragma once
// Picks the level module for a level number, applies it to the generator on the same object and runs
// the build. The generator keeps its fixed settings; the module brings the line parameters and the
// pattern groups, so the series grows longer, more branched and more dangerous as it goes on.

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "game/Generator/LevelModule.h"

class TilemapGenerator;

class GeneratorPresets : public gv::Component {
    GV_COMPONENT(GeneratorPresets)
public:
    // Finds the generator, chooses and applies the module, then builds. A level that no module's
    // range holds uses the last module of the list.
    void Init(int level);
    // The first module, in list order, whose inclusive range holds the level; nullptr when none does.
    std::shared_ptr<const LevelModule> FindNecessaryModule(int level) const;
    // Copies both line parameter sets and shares the four pattern groups; nothing else changes.
    static void ApplyLevelModule(TilemapGenerator& tilemapGenerator, const LevelModule& module);

    void SetLevelModules(std::vector<std::shared_ptr<const LevelModule>> modules) { m_levelModules = std::move(modules); }
    const std::vector<std::shared_ptr<const LevelModule>>& levelModules() const { return m_levelModules; }
    const std::shared_ptr<const LevelModule>& currentModule() const { return m_currentModule; }

private:
    std::vector<std::shared_ptr<const LevelModule>> m_levelModules;  // priority order, set in the scene
    TilemapGenerator* m_tilemapGenerator = nullptr;
    std::shared_ptr<const LevelModule> m_currentModule;
};
