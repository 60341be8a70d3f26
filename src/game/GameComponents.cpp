// Every component of the game, registered by type name for scene and template files.
// One line per component, grouped by subsystem.
#include "game/GameComponents.h"

#include "engine/Core/ComponentRegistry.h"
#include "game/Audio/AudioRandomPitch.h"
#include "game/Audio/AudioRegistrer.h"
#include "game/GVData/Context.h"
#include "game/Localization/LocalizationText.h"
#include "game/Localization/LocalizationTextMesh.h"
#include "game/Localization/UILocalization.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/TilemapFitter.h"
#include "game/Generator/TilemapGenerator.h"
#include "game/MapEditor/MapLoader.h"

void RegisterGameComponents() {
    [[maybe_unused]] gv::ComponentRegistry& registry = gv::ComponentRegistry::Instance();
    // Level generation
    registry.Register<PatternGenerator>();
    registry.Register<OptimizationCore>();
    registry.Register<OptimizationHandler>();
    registry.Register<TilemapFitter>();
    registry.Register<TilemapGenerator>();
    registry.Register<GeneratorPresets>();
    // Progress and saves
    registry.Register<Context>();
    // Languages
    registry.Register<LocalizationTextMesh>();
    registry.Register<LocalizationText>();
    registry.Register<Tarn::Localization::UILocalization>();
    // Maps and map editor
    registry.Register<MapLoader>();
    // Audio
    registry.Register<Tarn::Audio::AudioRegistrer>();
    registry.Register<Tarn::Audio::AudioRandomPitch>();
}
