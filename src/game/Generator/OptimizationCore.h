#pragma once
// Keeps large levels cheap: every physics step, registered objects near the reference point are kept
// switched on; the ones left outside switch themselves off after a while (OptimizationHandler).
//
// The reference point is the core's own position unless a provider is set (the camera sets one, so
// the active area follows what the player sees). One core per scene: it makes itself the instance
// when created (SceneInstance()).

#include <functional>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "game/Singletons/SceneSingleton.h"

class OptimizationHandler;

class OptimizationCore : public SceneSingleton<OptimizationCore> {
    GV_COMPONENT(OptimizationCore)
public:
    // Radius, in world units, of the active area (set in the scene).
    static constexpr float kDefaultActiveDistance = 15.0f;

    using ReferencePosition = std::function<gv::Vec2()>;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override { UpdateEnemiesState(); }
    void OnDestroy() override;

    void RegisterHandler(OptimizationHandler* handler);
    // Removes the first occurrence.
    void UnregisterHandler(OptimizationHandler* handler);
    // Refreshes every registered handler strictly inside the active area, in registration order.
    void UpdateEnemiesState();

    // Where the active area is centred; empty = the core's own position.
    void SetReferencePosition(ReferencePosition provider) { m_referencePosition = std::move(provider); }

    std::vector<gv::Ref<OptimizationHandler>> optimizationHandlers;
    float activeDistance = kDefaultActiveDistance;

private:
    gv::Vec2 CentrePosition() const;

    ReferencePosition m_referencePosition;
};
