// Every component of the game, registered by type name for scene and template files.
// One line per component, grouped by subsystem.
#include "game/GameComponents.h"

#include "engine/Core/ComponentRegistry.h"
#include "game/Audio/AudioRandomPitch.h"
#include "game/Audio/AudioRegistrer.h"
#include "game/GVData/Context.h"
#include "game/Helpers/GeneratorManager.h"
#include "game/Localization/LocalizationTextMesh.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/TilemapFitter.h"
#include "game/Generator/TilemapGenerator.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Camera/CameraBounds.h"
#include "game/Camera/CameraFollow.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Environment/CheckPoint.h"
#include "game/World/Environment/Exit.h"
#include "game/World/Environment/ExitMarker.h"
#include "game/World/Environment/InputManager.h"
#include "game/World/Environment/RespawnAnimationEvents.h"
#include "game/World/Environment/RespawnCountdown.h"
#include "game/World/Environment/Respawner.h"
#include "game/World/Environment/Root.h"
#include "game/World/Health/DamageDealer.h"
#include "game/World/Health/Health.h"
#include "game/World/Health/Impulse.h"
#include "game/World/Health/PlayerHealth.h"

void RegisterGameComponents() {
    [[maybe_unused]] gv::ComponentRegistry& registry = gv::ComponentRegistry::Instance();
    // Level generation
    registry.Register<PatternGenerator>();
    registry.Register<OptimizationCore>();
    registry.Register<OptimizationHandler>();
    registry.Register<TilemapFitter>();
    registry.Register<TilemapGenerator>();
    registry.Register<GeneratorPresets>();
    // Game flow
    registry.Register<GeneratorManager>();
    // Progress and saves
    registry.Register<Context>();
    // Languages
    registry.Register<LocalizationTextMesh>();
    // Maps and map editor
    registry.Register<MapLoader>();
    // Audio
    registry.Register<Tarn::Audio::AudioRegistrer>();
    registry.Register<Tarn::Audio::AudioRandomPitch>();
    // Health and damage
    registry.Register<Health>();
    registry.Register<PlayerHealth>();
    registry.Register<DamageDealer>();
    registry.Register<Impulse>();
    // Level world
    registry.Register<Root>();
    registry.Register<Respawner>();
    registry.Register<CheckPoint>();
    registry.Register<Exit>();
    registry.Register<ExitMarker>();
    registry.Register<InputManager>();
    registry.Register<RespawnAnimationEvents>();
    registry.Register<RespawnCountdown>();
    registry.Register<CameraFollow>();
    registry.Register<CameraBounds>();
    // Enemies
    registry.Register<Signal>();
}
