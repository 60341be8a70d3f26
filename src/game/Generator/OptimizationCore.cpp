/*
 * Holds the registered handlers and, on each physics step, restarts the countdown of those near
 * the centre point. Handlers add themselves in Start and take themselves out in OnDestroy. The
 * core never switches an object off; it only stops refreshing it, and the handler's own timer does
 * the rest.
 */
#include "game/Generator/OptimizationCore.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Generator/OptimizationHandler.h"

void OptimizationCore::Reflect(gv::Reflector& r) { r.Field("activeDistance", activeDistance); }

void OptimizationCore::Awake() { RegisterSceneInstance(); }

void OptimizationCore::OnDestroy() {
    SceneSingleton<OptimizationCore>::OnDestroy();
    optimizationHandlers.clear();
}

void OptimizationCore::RegisterHandler(OptimizationHandler* handler) { optimizationHandlers.emplace_back(handler); }

void OptimizationCore::UnregisterHandler(OptimizationHandler* handler) {
    auto it = std::find(optimizationHandlers.begin(), optimizationHandlers.end(), gv::Ref<OptimizationHandler>(handler));
    if (it != optimizationHandlers.end()) optimizationHandlers.erase(it);
}

gv::Vec2 OptimizationCore::CentrePosition() const {
    return m_referencePosition ? m_referencePosition() : transform().position().XY();
}

void OptimizationCore::UpdateEnemiesState() {
    const gv::Vec2 centre = CentrePosition();
    // Comparing squares spares a square root. With a distance of 15 the limit is 225, so an object
    // at offset (9, 12), exactly 15 away, is not refreshed.
    const float activeDistanceSquared = activeDistance * activeDistance;
    // By index: switching an object on runs its components' hooks, which must not upset the walk.
    for (size_t i = 0; i < optimizationHandlers.size(); ++i) {
        OptimizationHandler* handler = optimizationHandlers[i].Get();
        if (!handler) continue;
        const gv::Vec2 offset = handler->transform().position().XY() - centre;
        if (offset.SqrLength() < activeDistanceSquared) handler->ResetTimer();
    }
}
