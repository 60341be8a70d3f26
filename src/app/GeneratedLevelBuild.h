#pragma once
// Builds one generated level the way the "Generator" scene does (module choice, then one complete
// build with the stream seeded just before the layout is drawn), for the tool commands.

#include <filesystem>
#include <memory>

#include "engine/Core/World.h"
#include "engine/Tilemap/SceneTileObjectFactory.h"
#include "game/Generator/GeneratorContent.h"

class TilemapGenerator;

namespace gv {

class GeneratedLevelBuild {
public:
    // Throws LoadError for bad content.
    GeneratedLevelBuild(int level, int32_t seed);

    TilemapGenerator& generator() const { return *m_generator; }
    const GeneratorContent& content() const { return m_content; }

private:
    GeneratorContent m_content;
    SceneTileObjectFactory m_factory;
    World m_world;
    TilemapGenerator* m_generator = nullptr;
};

}  // namespace gv
