/*
 * Counts down in Update and switches the object off when time runs out, while the core calls
 * ResetTimer to refill it. Only a handler that found a core in Start takes part in this.
 */
#include "game/Generator/OptimizationHandler.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "game/Generator/OptimizationCore.h"

void OptimizationHandler::Reflect(gv::Reflector& r) { r.Field("disableDelay", disableDelay); }

void OptimizationHandler::Start() {
    OptimizationCore* core = OptimizationCore::SceneInstance();
    if (!core) {
        // Nothing would ever switch the object on again, so it stays on and never counts down.
        gv::Log::Warning("OptimizationHandler::no OptimizationCore in the scene; '" + gameObject().name() +
                         "' stays active");
        return;
    }
    core->RegisterHandler(this);
    m_registered = true;
}

void OptimizationHandler::Update() {
    if (!m_registered) return;
    currentTime -= gv::Time::DeltaTime();
    // The test is strict: with a delay of 3 and frames of 0.5 s, six updates reach exactly 0 and
    // the seventh switches off.
    if (currentTime < 0.0f) gameObject().SetActive(false);
}

void OptimizationHandler::OnDestroy() {
    if (!m_registered) return;
    // The core may already be gone when a scene is torn down.
    if (OptimizationCore* core = OptimizationCore::SceneInstance()) core->UnregisterHandler(this);
    m_registered = false;
}

void OptimizationHandler::ResetTimer() {
    gameObject().SetActive(true);
    currentTime = disableDelay;
}
