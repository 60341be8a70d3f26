/*
 * Builds the physics, tween and interface systems on the caller's World. Physics comes first and
 * takes its settings from an asset file, or the defaults when that file cannot be loaded.
 */
#include "app/EngineRuntime.h"

#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/UI/UISystem.h"

namespace gv {

namespace {

PhysicsSettings LoadPhysicsSettings() {
    try {
        return PhysicsSettings::LoadFile(Resources::PathOf(PhysicsSettings::kAssetPath));
    } catch (const LoadError& error) {
        Log::Error(std::string("EngineRuntime::physics settings not usable, defaults used: ") + error.what());
        return {};
    }
}

}  // namespace

// Order matters: systems run in the order they were added within each frame stage.
EngineRuntime::EngineRuntime(World& world)
    : m_physics(std::make_unique<PhysicsWorld>(world, LoadPhysicsSettings())),
      m_tweens(std::make_unique<TweenEngine>(world)),
      m_ui(std::make_unique<UISystem>(world)) {}

// Defined here because the header only forward declares the three systems, and unique_ptr needs
// their full types to delete them.
EngineRuntime::~EngineRuntime() = default;

}  // namespace gv
