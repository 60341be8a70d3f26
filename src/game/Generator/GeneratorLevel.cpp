/*
 * Assembles the level object inside one construction bracket of the world, handing each component
 * its part of the loaded content. No level is built here; the generator is left disabled with its
 * settings in place.
 */
#include "game/Generator/GeneratorLevel.h"

#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/TilemapGenerator.h"

gv::GameObject* GeneratorLevel::Create(gv::World& world, const GeneratorContent& content,
                                       gv::TileObjectFactory* factory) {
    world.BeginConstruction();
    gv::GameObject* object = world.CreateObject("Generator");
    auto* group = object->AddComponent<gv::TilemapGroup>();
    // The content's order becomes the group's layer order, so it must not be sorted or changed on
    // the way.
    for (const std::string& name : content.layers) group->AddLayer(name);
    group->SetBrushes(content.brushes);
    group->SetTileObjectFactory(factory);
    object->AddComponent<PatternGenerator>();
    auto* generator = object->AddComponent<TilemapGenerator>();
    generator->ApplySettings(content.layout);
    generator->ApplyDrawingSettings(content.drawing);
    generator->SetEnabled(false);
    object->AddComponent<GeneratorPresets>()->SetLevelModules(content.levelModules);
    world.EndConstruction();
    return object;
}
