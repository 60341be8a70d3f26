// Every component of the game, registered by type name for scene and template files.
// One line per component, in one group per folder of src/game.
#include "game/GameComponents.h"

#include "engine/Core/ComponentRegistry.h"
#include "game/Audio/AudioRandomPitch.h"
#include "game/Audio/AudioRegistrer.h"
#include "game/Audio/TriggerSound.h"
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
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/Generator/PatternGenerator.h"
#include "game/Generator/TilemapFitter.h"
#include "game/Generator/TilemapGenerator.h"
#include "game/GVData/Context.h"
#include "game/Helpers/EditorManager.h"
#include "game/Helpers/GeneratorManager.h"
#include "game/Helpers/HomeManager.h"
#include "game/Helpers/LevelManager.h"
#include "game/Helpers/MapTestManager.h"
#include "game/Helpers/MenuManager.h"
#include "game/Helpers/PostLevelManager.h"
#include "game/Helpers/SceneLoaderMananger.h"
#include "game/Helpers/TutorialManager.h"
#include "game/Localization/LocalizationText.h"
#include "game/Localization/LocalizationTextMesh.h"
#include "game/Localization/UILocalization.h"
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
#include "game/Player/Controller2D.h"
#include "game/Player/Hands.h"
#include "game/Player/Player.h"
#include "game/Player/PlayerAnimation.h"
#include "game/Player/PlayerInput.h"
#include "game/Player/PlayerParticles.h"
#include "game/Player/PlayerSkinSetup.h"
#include "game/Player/PlayerSounds.h"
#include "game/Player/SimpleAxis.h"
#include "game/Player/SkinEffects.h"
#include "game/Services/Ads/AdsChest.h"
#include "game/Services/Ads/AdsDialog.h"
#include "game/UI/CoinUpdater.h"
#include "game/UI/ControlsAutoHide.h"
#include "game/UI/ControlsScaler.h"
#include "game/UI/Dialogs/CharacterDialog.h"
#include "game/UI/Dialogs/ChestDialog.h"
#include "game/UI/Dialogs/CloudDialog.h"
#include "game/UI/Dialogs/CompletedDialog.h"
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
#include "game/UI/Dialogs/MapEditorDialog.h"
#include "game/UI/Dialogs/MapEditorMenuDialog.h"
#include "game/UI/Dialogs/PauseDialog.h"
#include "game/UI/Dialogs/PopupDialog.h"
#include "game/UI/Dialogs/RelicsDialog.h"
#include "game/UI/Dialogs/SettingsDialog.h"
#include "game/UI/Dialogs/ShopDialog.h"
#include "game/UI/Dialogs/Toast.h"
#include "game/UI/FPSDisplay.h"
#include "game/UI/LevelItem.h"
#include "game/UI/MapNameItem.h"
#include "game/UI/MenuCharacter.h"
#include "game/UI/RaycastInterceptor.h"
#include "game/UI/RelicItem.h"
#include "game/UI/Rotator.h"
#include "game/UI/ScaleScrollRect.h"
#include "game/UI/SceneUI.h"
#include "game/UI/Selector.h"
#include "game/UI/ShopItem.h"
#include "game/UI/SnapScrollRect.h"
#include "game/UI/Toggle.h"
#include "game/UI/ToggleRecolored.h"
#include "game/UI/TrailPreview.h"
#include "game/UI/UIMenuMain.h"
#include "game/World/Enemies/AIs/ActiveTurretAI.h"
#include "game/World/Enemies/AIs/FrogAI.h"
#include "game/World/Enemies/AIs/RunAI.h"
#include "game/World/Enemies/AIs/StandOnShootAI.h"
#include "game/World/Enemies/AIs/StaticOneShotAI.h"
#include "game/World/Enemies/AIs/TurretAI.h"
#include "game/World/Enemies/AutoDestroy.h"
#include "game/World/Enemies/AutoWeapon.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/CircleDetector.h"
#include "game/World/Enemies/Detectors/FieldDetector.h"
#include "game/World/Enemies/Detectors/LineDetector.h"
#include "game/World/Enemies/Detectors/RayDetector.h"
#include "game/World/Enemies/Effects/DamageDealerEffects.h"
#include "game/World/Enemies/Effects/HealthEffects.h"
#include "game/World/Enemies/Effects/WeaponEffects.h"
#include "game/World/Enemies/EnemyDeathNotifier.h"
#include "game/World/Enemies/Movements/BasicMovement.h"
#include "game/World/Enemies/Movements/GravityPillow.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Enemies/Sounds/LaserPairSounds.h"
#include "game/World/Enemies/Sounds/WeaponSounds.h"
#include "game/World/Enemies/SpriteSwitcher.h"
#include "game/World/Enemies/Weapons/AimedGunWeapon.h"
#include "game/World/Enemies/Weapons/BeamReach.h"
#include "game/World/Enemies/Weapons/ExplosionWeapon.h"
#include "game/World/Enemies/Weapons/FireOnDie.h"
#include "game/World/Enemies/Weapons/HomingMissile.h"
#include "game/World/Enemies/Weapons/HorizontalBasicWeapon.h"
#include "game/World/Enemies/Weapons/ImpulseWeapon.h"
#include "game/World/Enemies/Weapons/Laser.h"
#include "game/World/Enemies/Weapons/LaserPairWeapon.h"
#include "game/World/Enemies/Weapons/MissileWeapon.h"
#include "game/World/Enemies/Weapons/MultiLaserWeapon.h"
#include "game/World/Enemies/Weapons/NullWeapon.h"
#include "game/World/Enemies/Weapons/SelfWeaponDestroy.h"
#include "game/World/Environment/CheckPoint.h"
#include "game/World/Environment/Chest.h"
#include "game/World/Environment/Coin.h"
#include "game/World/Environment/Distributor.h"
#include "game/World/Environment/Door.h"
#include "game/World/Environment/Exit.h"
#include "game/World/Environment/ExitMarker.h"
#include "game/World/Environment/Fun.h"
#include "game/World/Environment/InputManager.h"
#include "game/World/Environment/Key.h"
#include "game/World/Environment/LiftEngine.h"
#include "game/World/Environment/LiftRiders.h"
#include "game/World/Environment/MeshCoinUpdater.h"
#include "game/World/Environment/Module.h"
#include "game/World/Environment/Relic.h"
#include "game/World/Environment/RespawnAnimationEvents.h"
#include "game/World/Environment/RespawnCountdown.h"
#include "game/World/Environment/Respawner.h"
#include "game/World/Environment/Ring.h"
#include "game/World/Environment/Root.h"
#include "game/World/Environment/Scoreboard.h"
#include "game/World/Environment/ShopItemUnlocker.h"
#include "game/World/Health/DamageDealer.h"
#include "game/World/Health/Health.h"
#include "game/World/Health/Impulse.h"
#include "game/World/Health/PlayerHealth.h"
#include "game/World/Items/BasicItem.h"
#include "game/World/Items/BombItem.h"
#include "game/World/Items/MineItem.h"
#include "game/World/Items/Shield.h"
#include "game/World/Items/Terminal.h"
#include "game/World/Items/ThrowableItem.h"

// Fills the shared component registry and creates no component itself. It has to run before a
// scene or template file that names one of these types is read, since such files refer to
// components by type name. The body has no branch, so one run adds the menu, level and editor
// types alike. It keeps no flag of its own: a second call repeats every registration.
void RegisterGameComponents() {
    // Bound by reference, so the calls below fill the object that Instance() hands out and not a
    // local copy that would be gone when the function returns.
    [[maybe_unused]] gv::ComponentRegistry& registry = gv::ComponentRegistry::Instance();
    // Audio: sounds placed in the scenes
    registry.Register<Tarn::Audio::AudioRegistrer>();
    // The component is a template argument, so a line needs the class's name with its namespace
    // and its header among the includes above. A wrong name stops the build here. A component left
    // out of the list still compiles, but this function then adds no entry for it.
    registry.Register<Tarn::Audio::AudioRandomPitch>();
    registry.Register<Tarn::Audio::TriggerSound>();
    // Camera: the level camera, its bounds and the screen distortion
    registry.Register<CameraFollow>();
    // Calling Register outright means the list does not depend on static initialisers in the
    // components' own source files, which a linker may leave out when nothing else refers to an
    // object in a static library.
    registry.Register<CameraBounds>();
    registry.Register<Distortion>();
    registry.Register<DistortionController>();
    // Effects: shadows, drifting backgrounds, scene effects, water and rope
    registry.Register<SpriteShadow>();
    // The four shadow components each have a line: a call names exactly the one type in its angle
    // brackets, so a related class has to be listed separately.
    registry.Register<EnemyShadow>();
    registry.Register<TilemapShadow>();
    registry.Register<SkeletonShadow>();
    registry.Register<ParallaxNoise>();
    registry.Register<SceneEffects>();
    registry.Register<Water2D>();
    registry.Register<Rope2D>();
    // Generator: level generation and activity culling
    registry.Register<PatternGenerator>();
    registry.Register<OptimizationCore>();
    // The includes are in alphabetical order and the registrations are not, so compare the two as
    // sets when checking that a folder is complete. The Generator folder, for example, has six
    // includes and six registrations.
    registry.Register<OptimizationHandler>();
    registry.Register<TilemapFitter>();
    registry.Register<TilemapGenerator>();
    registry.Register<GeneratorPresets>();
    // GVData: the progress and the content catalogues
    registry.Register<Context>();
    // Helpers: the scene and run managers
    registry.Register<GeneratorManager>();
    // The group follows the folder of the header, not the subject. GeneratorManager and
    // LevelManager are listed here because their headers are in game/Helpers, although Generator
    // has a group of its own.
    registry.Register<LevelManager>();
    registry.Register<PostLevelManager>();
    registry.Register<TutorialManager>();
    // The spelling has to match the class and its header. As components are registered by type
    // name, renaming the class also changes the name that scene and template files must use.
    registry.Register<SceneLoaderMananger>();
    registry.Register<MenuManager>();
    registry.Register<HomeManager>();
    // The editor and map test managers have no build switch or run-time condition around them, so
    // they are registered in every program that calls this function, as are the MapEditor types
    // further down.
    registry.Register<EditorManager>();
    registry.Register<MapTestManager>();
    // Localization: texts in the chosen language
    registry.Register<LocalizationTextMesh>();
    registry.Register<LocalizationText>();
    // The one type of this group that is inside a namespace; the two text components above it are
    // named without one.
    registry.Register<Tarn::Localization::UILocalization>();
    // MapEditor: map loading and the editor
    registry.Register<MapLoader>();
    registry.Register<MapEditorCore>();
    registry.Register<MapEditorGrid>();
    registry.Register<MapEditorWorkspace>();
    registry.Register<MapEditorCamera>();
    registry.Register<ToggleLayerSelector>();
    // The three selectors here whose names begin with Toggle are types of their own and use the
    // plain Register. Tarn::UI::Toggle, in the UI group, is the only component added under an
    // explicit string.
    registry.Register<ToggleItemSelector>();
    registry.Register<ExtendedButton>();
    registry.Register<ToggleToolSelector>();
    registry.Register<EditorUI>();
    // Player: the character, its input, look and hands
    registry.Register<Controller2D>();
    // Player is a class inside Tarn, so Tarn cannot also contain a namespace called Player. That
    // is why the other classes of this folder are written Tarn::PlayerInput and not
    // Tarn::Player::PlayerInput.
    registry.Register<Tarn::Player>();
    registry.Register<Tarn::PlayerInput>();
    registry.Register<Tarn::PlayerAnimation>();
    registry.Register<Tarn::PlayerSounds>();
    // This folder mixes types from Tarn with types named without a namespace, so check the class's
    // header for the right form before adding a line; the neighbouring lines are no guide.
    registry.Register<PlayerSkinSetup>();
    registry.Register<SimpleAxis>();
    registry.Register<SkinEffects>();
    registry.Register<Tarn::PlayerParticles>();
    registry.Register<Hands>();
    // Services/Ads: the rewarded chest and its offer
    registry.Register<AdsChest>();
    // A dialog by name, but its header is in game/Services/Ads, so it is listed here and not under
    // UI/Dialogs.
    registry.Register<AdsDialog>();
    // UI: menus, the level overlay, the shop and their widgets
    registry.Register<MapNameItem>();
    registry.Register<UIMenuMain>();
    registry.Register<MenuCharacter>();
    registry.Register<LevelItem>();
    registry.Register<SceneUI>();
    registry.Register<CoinUpdater>();
    registry.Register<ControlsScaler>();
    registry.Register<ControlsAutoHide>();
    registry.Register<FPSDisplay>();
    registry.Register<ToggleRecolored>();
    registry.Register<Rotator>();
    registry.Register<RaycastInterceptor>();
    registry.Register<Selector>();
    registry.Register<TrailPreview>();
    registry.Register<SnapScrollRect>();
    registry.Register<ScaleScrollRect>();
    registry.Register<ShopItem>();
    // The entry after this one calls Add with a string key and a factory. The lambda captures
    // nothing, so it refers to no local of this function and can still be called after the return.
    // Each call makes a new Toggle and hands its ownership to the caller in a unique_ptr, which
    // requires that Toggle can be constructed without arguments.
    registry.Register<RelicItem>();
    // Scene files name it in full: the engine has a Toggle of its own.
    registry.Add(std::string(Tarn::UI::Toggle::kFullTypeName), [] { return std::make_unique<Tarn::UI::Toggle>(); });
    // UI/Dialogs: the dialog framework and its dialogs
    registry.Register<MapEditorDialog>();
    registry.Register<MapEditorMenuDialog>();
    registry.Register<DialogSystem>();
    // Dialog and PopupDialog are registered beside the specific dialogs, so a file can name them
    // directly too.
    registry.Register<Dialog>();
    registry.Register<PopupDialog>();
    registry.Register<Toast>();
    registry.Register<DialogTrigger>();
    registry.Register<FloatingPanel>();
    registry.Register<FloatingPanelTrigger>();
    registry.Register<LevelsDialog>();
    registry.Register<GeneratorDialog>();
    registry.Register<SettingsDialog>();
    registry.Register<InfoDialog>();
    registry.Register<ExitDialog>();
    registry.Register<PauseDialog>();
    registry.Register<HelpDialog>();
    registry.Register<CharacterDialog>();
    registry.Register<ShopDialog>();
    registry.Register<RelicsDialog>();
    registry.Register<ChestDialog>();
    registry.Register<CloudDialog>();
    // With this line the group matches the 22 headers included from game/UI/Dialogs. AdsDialog is
    // not part of that count, because it belongs to the Services/Ads group.
    registry.Register<CompletedDialog>();
    // World/Enemies: companions every kind of enemy shares
    registry.Register<SpriteSwitcher>();
    registry.Register<AutoDestroy>();
    registry.Register<AutoWeapon>();
    registry.Register<EnemyDeathNotifier>();
    // A short, general name used without a namespace. A second class of the same name in the same
    // scope would clash with it across the program; a namespace avoids that, as for Relic further
    // down.
    registry.Register<Signal>();
    // World/Enemies/AIs: the enemies' behaviours
    registry.Register<ActiveTurretAI>();
    registry.Register<FrogAI>();
    registry.Register<RunAI>();
    registry.Register<StandOnShootAI>();
    registry.Register<StaticOneShotAI>();
    registry.Register<TurretAI>();
    // World/Enemies/Checkers: ground and wall checks
    registry.Register<ForwardChecker>();
    registry.Register<HorizontalChecker>();
    // World/Enemies/Detectors: what the enemies sense
    registry.Register<CircleDetector>();
    registry.Register<FieldDetector>();
    registry.Register<LineDetector>();
    registry.Register<RayDetector>();
    // World/Enemies/Effects: particles of damage, health and weapons
    registry.Register<WeaponEffects>();
    registry.Register<DamageDealerEffects>();
    // This folder is separate from game/Effects, whose shadows, water and rope are registered near
    // the top.
    registry.Register<HealthEffects>();
    // World/Enemies/Movements: how enemies move
    registry.Register<BasicMovement>();
    registry.Register<GravityPillow>();
    // World/Enemies/Sounds: weapon sounds
    registry.Register<WeaponSounds>();
    // Registered apart from LaserPairWeapon, which is in the Weapons group. Neither line brings in
    // the other, so removing one type leaves the other's entry in place.
    registry.Register<LaserPairSounds>();
    // World/Enemies/Weapons: weapons, projectiles and blasts
    registry.Register<AimedGunWeapon>();
    registry.Register<NullWeapon>();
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
    // Completes the folder: 13 headers from Enemies/Weapons, 13 registrations.
    registry.Register<Laser>();
    // World/Environment: respawn, checkpoints, the exit, the level root, collectibles and the level's
    // interactive objects
    registry.Register<Root>();
    registry.Register<Respawner>();
    registry.Register<CheckPoint>();
    registry.Register<Exit>();
    registry.Register<ExitMarker>();
    // Listed here and not with the managers of game/Helpers, because its header is in
    // World/Environment.
    registry.Register<InputManager>();
    registry.Register<RespawnAnimationEvents>();
    registry.Register<RespawnCountdown>();
    registry.Register<Coin>();
    registry.Register<Module>();
    // The only component here from the namespace World::Environment; the other types of this
    // folder are named without one. Since World is a namespace, no class called World can exist in
    // the global scope.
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
    // A different type from the CoinUpdater of the UI group; a file has to name the one it means.
    // It is the last of the 22 types of this folder.
    registry.Register<MeshCoinUpdater>();
    // World/Health: health and damage
    registry.Register<Health>();
    // Has its own line beside Health, because registering one of the two types does not register
    // the other.
    registry.Register<PlayerHealth>();
    registry.Register<DamageDealer>();
    // Not to be confused with ImpulseWeapon, which is registered with the enemy weapons.
    registry.Register<Impulse>();
    // World/Items: carried items and their terminals
    registry.Register<BasicItem>();
    registry.Register<Shield>();
    registry.Register<ThrowableItem>();
    registry.Register<BombItem>();
    registry.Register<MineItem>();
    // The list is complete once this call returns. No line uses the result of an earlier one, but
    // an exception thrown by a call would leave the function at once, without the entries below
    // it.
    registry.Register<Terminal>();
}
