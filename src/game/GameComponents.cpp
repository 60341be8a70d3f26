// Every component of the game, registered by type name for scene and template files.
// One line per component, grouped by subsystem.
#include "game/GameComponents.h"

#include "engine/Core/ComponentRegistry.h"
#include "game/Audio/AudioRandomPitch.h"
#include "game/Audio/AudioRegistrer.h"
#include "game/Audio/TriggerSound.h"
#include "game/GVData/Context.h"
#include "game/Helpers/GeneratorManager.h"
#include "game/Helpers/LevelManager.h"
#include "game/Helpers/PostLevelManager.h"
#include "game/Helpers/TutorialManager.h"
#include "game/Localization/LocalizationText.h"
#include "game/Localization/LocalizationTextMesh.h"
#include "game/Localization/UILocalization.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/TilemapFitter.h"
#include "game/Generator/TilemapGenerator.h"
#include "game/Helpers/EditorManager.h"
#include "game/Helpers/MapTestManager.h"
#include "game/MapEditor/EditorUI.h"
#include "game/MapEditor/ExtendedButton.h"
#include "game/MapEditor/MapEditorCamera.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/MapEditor/MapEditorGrid.h"
#include "game/MapEditor/MapEditorWorkspace.h"
#include "game/MapEditor/MapLoader.h"
#include "game/MapEditor/ToggleItemSelector.h"
#include "game/MapEditor/ToggleLayerSelector.h"
#include "game/MapEditor/ToggleToolSelector.h"
#include "game/UI/Dialogs/MapEditorDialog.h"
#include "game/UI/Dialogs/MapEditorMenuDialog.h"
#include "game/UI/MapNameItem.h"
#include "game/Camera/CameraBounds.h"
#include "game/Camera/CameraFollow.h"
#include "game/Camera/Distortion.h"
#include "game/Camera/DistortionController.h"
#include "game/Effects/EnemyShadow.h"
#include "game/Effects/ParallaxNoise.h"
#include "game/Effects/Rope2D.h"
#include "game/Effects/SceneEffects.h"
#include "game/Effects/SkeletonShadow.h"
#include "game/Effects/SpriteShadow.h"
#include "game/Effects/TilemapShadow.h"
#include "game/Effects/Water2D.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Environment/CheckPoint.h"
#include "game/World/Environment/Chest.h"
#include "game/World/Environment/Coin.h"
#include "game/World/Environment/Distributor.h"
#include "game/World/Environment/Door.h"
#include "game/World/Environment/Fun.h"
#include "game/World/Environment/Key.h"
#include "game/World/Environment/LiftEngine.h"
#include "game/World/Environment/LiftRiders.h"
#include "game/World/Environment/MeshCoinUpdater.h"
#include "game/World/Environment/Module.h"
#include "game/World/Environment/Relic.h"
#include "game/World/Environment/Ring.h"
#include "game/World/Environment/Scoreboard.h"
#include "game/World/Environment/ShopItemUnlocker.h"
#include "game/Services/Ads/AdsChest.h"
#include "game/Services/Ads/AdsDialog.h"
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
#include "game/World/Enemies/Weapons/NullWeapon.h"
#include "game/World/Enemies/AIs/ActiveTurretAI.h"
#include "game/World/Enemies/AIs/FrogAI.h"
#include "game/World/Enemies/AIs/RunAI.h"
#include "game/World/Enemies/AIs/StandOnShootAI.h"
#include "game/World/Enemies/AIs/StaticOneShotAI.h"
#include "game/World/Enemies/AIs/TurretAI.h"
#include "game/World/Enemies/AutoWeapon.h"
#include "game/World/Enemies/Weapons/AimedGunWeapon.h"
#include "game/World/Enemies/EnemyDeathNotifier.h"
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
#include "game/Player/Controller2D.h"
#include "game/Player/Player.h"
#include "game/Player/PlayerAnimation.h"
#include "game/Player/PlayerInput.h"
#include "game/Player/PlayerParticles.h"
#include "game/Player/PlayerSkinSetup.h"
#include "game/Player/PlayerSounds.h"
#include "game/Player/SimpleAxis.h"
#include "game/Player/SkinEffects.h"
#include "game/Player/Hands.h"
#include "game/World/Items/BasicItem.h"
#include "game/World/Items/BombItem.h"
#include "game/World/Items/MineItem.h"
#include "game/World/Items/Shield.h"
#include "game/World/Items/Terminal.h"
#include "game/World/Items/ThrowableItem.h"
#include "game/World/Enemies/Effects/DamageDealerEffects.h"
#include "game/World/Enemies/Effects/HealthEffects.h"
#include "game/World/Enemies/Effects/WeaponEffects.h"
#include "game/World/Enemies/Sounds/LaserPairSounds.h"
#include "game/World/Enemies/Sounds/WeaponSounds.h"
#include "game/World/Enemies/Weapons/ExplosionWeapon.h"
#include "game/World/Enemies/Weapons/FireOnDie.h"
#include "game/World/Enemies/Weapons/HomingMissile.h"
#include "game/World/Enemies/Weapons/HorizontalBasicWeapon.h"
#include "game/World/Enemies/Weapons/ImpulseWeapon.h"
#include "game/World/Enemies/Weapons/Laser.h"
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"
#include "game/World/Enemies/Weapons/MissileWeapon.h"
#include "game/World/Enemies/Weapons/BeamReach.h"
#include "game/World/Enemies/Weapons/MultiLaserWeapon.h"
#include "game/World/Enemies/Weapons/SelfWeaponDestroy.h"
#include "game/Helpers/HomeManager.h"
#include "game/Helpers/MenuManager.h"
#include "game/Helpers/SceneLoaderMananger.h"
#include "game/UI/CoinUpdater.h"
#include "game/UI/ControlsAutoHide.h"
#include "game/UI/ControlsScaler.h"
#include "game/UI/Dialogs/Dialog.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/DialogTrigger.h"
#include "game/UI/Dialogs/ExitDialog.h"
#include "game/UI/Dialogs/FloatingPanel.h"
#include "game/UI/Dialogs/FloatingPanelTrigger.h"
#include "game/UI/Dialogs/GeneratorDialog.h"
#include "game/UI/Dialogs/HelpDialog.h"
#include "game/UI/Dialogs/InfoDialog.h"
#include "game/UI/Dialogs/LevelsDialog.h"
#include "game/UI/Dialogs/PauseDialog.h"
#include "game/UI/Dialogs/PopupDialog.h"
#include "game/UI/Dialogs/SettingsDialog.h"
#include "game/UI/Dialogs/Toast.h"
#include "game/UI/Dialogs/CompletedDialog.h"
#include "game/UI/Dialogs/CharacterDialog.h"
#include "game/UI/Dialogs/ChestDialog.h"
#include "game/UI/Dialogs/CloudDialog.h"
#include "game/UI/Dialogs/RelicsDialog.h"
#include "game/UI/Dialogs/ShopDialog.h"
#include "game/UI/RelicItem.h"
#include "game/UI/ScaleScrollRect.h"
#include "game/UI/Selector.h"
#include "game/UI/ShopItem.h"
#include "game/UI/SnapScrollRect.h"
#include "game/UI/TrailPreview.h"
#include "game/UI/FPSDisplay.h"
#include "game/UI/LevelItem.h"
#include "game/UI/MenuCharacter.h"
#include "game/UI/RaycastInterceptor.h"
#include "game/UI/Rotator.h"
#include "game/UI/SceneUI.h"
#include "game/UI/Toggle.h"
#include "game/UI/ToggleRecolored.h"
#include "game/UI/UIMenuMain.h"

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
    registry.Register<LevelManager>();
    registry.Register<PostLevelManager>();
    registry.Register<TutorialManager>();
    registry.Register<CompletedDialog>();
    registry.Register<SceneLoaderMananger>();
    registry.Register<MenuManager>();
    registry.Register<HomeManager>();
    // Progress and saves
    registry.Register<Context>();
    // Languages
    registry.Register<LocalizationTextMesh>();
    registry.Register<LocalizationText>();
    registry.Register<Tarn::Localization::UILocalization>();
    // Maps and map editor
    registry.Register<MapLoader>();
    registry.Register<MapEditorCore>();
    registry.Register<MapEditorGrid>();
    registry.Register<MapEditorWorkspace>();
    registry.Register<MapEditorCamera>();
    registry.Register<ToggleLayerSelector>();
    registry.Register<ToggleItemSelector>();
    registry.Register<ExtendedButton>();
    registry.Register<ToggleToolSelector>();
    registry.Register<EditorUI>();
    registry.Register<EditorManager>();
    registry.Register<MapTestManager>();
    registry.Register<MapEditorDialog>();
    registry.Register<MapEditorMenuDialog>();
    registry.Register<MapNameItem>();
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
    registry.Register<AutoWeapon>();
    registry.Register<AimedGunWeapon>();
    registry.Register<EnemyDeathNotifier>();
    // Enemies: behaviours
    registry.Register<ActiveTurretAI>();
    registry.Register<FrogAI>();
    registry.Register<RunAI>();
    registry.Register<StandOnShootAI>();
    registry.Register<StaticOneShotAI>();
    registry.Register<TurretAI>();
    // Audio
    registry.Register<Tarn::Audio::AudioRegistrer>();
    registry.Register<Tarn::Audio::AudioRandomPitch>();
    registry.Register<Tarn::Audio::TriggerSound>();
    // Health and damage
    registry.Register<Health>();
    registry.Register<PlayerHealth>();
    registry.Register<DamageDealer>();
    registry.Register<Impulse>();
    // Weapons and projectiles
    registry.Register<NullWeapon>();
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
    // Level world: collectibles and interactive objects
    registry.Register<Coin>();
    registry.Register<Module>();
    registry.Register<World::Environment::Relic>();
    registry.Register<Chest>();
    registry.Register<Key>();
    registry.Register<Door>();
    registry.Register<LiftEngine>();
    registry.Register<LiftRiders>();
    registry.Register<Fun>();
    registry.Register<Distributor>();
    registry.Register<Ring>();
    registry.Register<Scoreboard>();
    registry.Register<ShopItemUnlocker>();
    registry.Register<MeshCoinUpdater>();
    // Advertising: the rewarded chest
    registry.Register<AdsChest>();
    registry.Register<AdsDialog>();
    // Enemies
    registry.Register<Signal>();
    // Player
    registry.Register<Controller2D>();
    registry.Register<Tarn::Player>();
    registry.Register<Tarn::PlayerInput>();
    registry.Register<Tarn::PlayerAnimation>();
    registry.Register<Tarn::PlayerSounds>();
    registry.Register<PlayerSkinSetup>();
    registry.Register<SimpleAxis>();
    registry.Register<SkinEffects>();
    registry.Register<Tarn::PlayerParticles>();
    // Hands and items
    registry.Register<Hands>();
    registry.Register<BasicItem>();
    registry.Register<Shield>();
    registry.Register<ThrowableItem>();
    registry.Register<BombItem>();
    registry.Register<MineItem>();
    registry.Register<Terminal>();
    registry.Register<ImpulseWeapon>();
    registry.Register<HorizontalBasicWeapon>();
    registry.Register<MultiLaserWeapon>();
    registry.Register<BeamReach>();
    registry.Register<LaserPairWeapon>();
    registry.Register<SelfWeaponDestroy>();
    registry.Register<ExplosionWeapon>();
    registry.Register<FireOnDie>();
    registry.Register<MissileWeapon>();
    registry.Register<HomingMissile>();
    registry.Register<Laser>();
    registry.Register<WeaponEffects>();
    registry.Register<DamageDealerEffects>();
    registry.Register<HealthEffects>();
    registry.Register<WeaponSounds>();
    registry.Register<LaserPairSounds>();
    // Interface: the dialog framework
    registry.Register<DialogSystem>();
    registry.Register<Dialog>();
    registry.Register<PopupDialog>();
    registry.Register<Toast>();
    registry.Register<DialogTrigger>();
    registry.Register<FloatingPanel>();
    registry.Register<FloatingPanelTrigger>();
    // Interface: menus, dialogs and the level's overlay
    registry.Register<UIMenuMain>();
    registry.Register<MenuCharacter>();
    registry.Register<LevelsDialog>();
    registry.Register<LevelItem>();
    registry.Register<GeneratorDialog>();
    registry.Register<SettingsDialog>();
    registry.Register<InfoDialog>();
    registry.Register<ExitDialog>();
    registry.Register<SceneUI>();
    registry.Register<PauseDialog>();
    registry.Register<HelpDialog>();
    registry.Register<CoinUpdater>();
    registry.Register<ControlsScaler>();
    registry.Register<ControlsAutoHide>();
    registry.Register<FPSDisplay>();
    registry.Register<ToggleRecolored>();
    // Scene files name it in full: the engine has a Toggle of its own.
    registry.Add(std::string(Tarn::UI::Toggle::kFullTypeName), [] { return std::make_unique<Tarn::UI::Toggle>(); });
    registry.Register<Rotator>();
    registry.Register<RaycastInterceptor>();
    // Interface: the character window, shop, relics gallery, chest and cloud save
    registry.Register<CharacterDialog>();
    registry.Register<Selector>();
    registry.Register<TrailPreview>();
    registry.Register<SnapScrollRect>();
    registry.Register<ScaleScrollRect>();
    registry.Register<ShopDialog>();
    registry.Register<ShopItem>();
    registry.Register<RelicsDialog>();
    registry.Register<RelicItem>();
    registry.Register<ChestDialog>();
    registry.Register<CloudDialog>();
    // Visual effects: shadows, drifting backgrounds, the death burst, the screen pass, water and rope
    registry.Register<SpriteShadow>();
    registry.Register<EnemyShadow>();
    registry.Register<TilemapShadow>();
    registry.Register<SkeletonShadow>();
    registry.Register<ParallaxNoise>();
    registry.Register<SceneEffects>();
    registry.Register<Distortion>();
    registry.Register<DistortionController>();
    registry.Register<Water2D>();
    registry.Register<Rope2D>();
}
