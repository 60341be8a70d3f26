// Every component of the game, registered by type name for scene and template files.
// One line per component, grouped by subsystem.
#include "game/GameComponents.h"

#include "engine/Core/ComponentRegistry.h"
#include "game/Audio/AudioRandomPitch.h"
#include "game/Audio/AudioRegistrer.h"
#include "game/GVData/Context.h"
#include "game/Localization/LocalizationTextMesh.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/TilemapFitter.h"
#include "game/Generator/TilemapGenerator.h"
#include "game/MapEditor/MapLoader.h"
#include "game/World/Health/DamageDealer.h"
#include "game/World/Health/Health.h"
#include "game/World/Health/Impulse.h"
#include "game/World/Health/PlayerHealth.h"
#include "game/World/Enemies/AutoDestroy.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/CircleDetector.h"
#include "game/World/Enemies/Detectors/FieldDetector.h"
#include "game/World/Enemies/Detectors/LineDetector.h"
#include "game/World/Enemies/Detectors/RayDetector.h"
#include "game/World/Enemies/Movements/BasicMovement.h"
#include "game/World/Enemies/Movements/GravityPillow.h"
#include "game/World/Enemies/SpriteSwitcher.h"
#include "game/World/Enemies/Effects/DamageDealerEffects.h"
#include "game/World/Enemies/Effects/HealthEffects.h"
#include "game/World/Enemies/Effects/WeaponEffects.h"
#include "game/World/Enemies/Sounds/LaserPairSounds.h"
#include "game/World/Enemies/Sounds/WeaponSounds.h"
#include "game/World/Enemies/Weapons/ExplosionWeapon.h"
#include "game/World/Enemies/Weapons/FireOnDie.h"
#include "game/World/Enemies/Weapons/HorizontalBasicWeapon.h"
#include "game/World/Enemies/Weapons/ImpulseWeapon.h"
#include "game/World/Enemies/Weapons/Laser.h"
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"
#include "game/World/Enemies/Weapons/MultiLaserWeapon.h"
#include "game/World/Enemies/Weapons/NullWeapon.h"
#include "game/World/Enemies/Weapons/SelfWeaponDestroy.h"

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
    // Maps and map editor
    registry.Register<MapLoader>();
    // Enemies: sensing, movement and their small companions
    registry.Register<CircleDetector>();
    registry.Register<FieldDetector>();
    registry.Register<LineDetector>();
    registry.Register<RayDetector>();
    registry.Register<ForwardChecker>();
    registry.Register<HorizontalChecker>();
    registry.Register<BasicMovement>();
    registry.Register<GravityPillow>();
    registry.Register<SpriteSwitcher>();
    registry.Register<AutoDestroy>();
    // Audio
    registry.Register<Tarn::Audio::AudioRegistrer>();
    registry.Register<Tarn::Audio::AudioRandomPitch>();
    // Health and damage
    registry.Register<Health>();
    registry.Register<PlayerHealth>();
    registry.Register<DamageDealer>();
    registry.Register<Impulse>();
    // Weapons and projectiles
    registry.Register<NullWeapon>();
    registry.Register<ImpulseWeapon>();
    registry.Register<HorizontalBasicWeapon>();
    registry.Register<MultiLaserWeapon>();
    registry.Register<LaserPairWeapon>();
    registry.Register<SelfWeaponDestroy>();
    registry.Register<ExplosionWeapon>();
    registry.Register<FireOnDie>();
    registry.Register<Laser>();
    registry.Register<WeaponEffects>();
    registry.Register<DamageDealerEffects>();
    registry.Register<HealthEffects>();
    registry.Register<WeaponSounds>();
    registry.Register<LaserPairSounds>();
}
