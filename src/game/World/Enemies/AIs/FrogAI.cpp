/*
 * Steers a walking enemy that turns at walls and drops and uses its weapon to jump. Start checks
 * the parts, hooks the detector and wall events and sets the movement going. From then on the
 * events switch the lamp and turn the frog, while the periodic AIIteration probes the ground and
 * the obstacle ahead with rays and is the one place that fires the weapon.
 */
#include "game/World/Enemies/AIs/FrogAI.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/World/Enemies/Checkers/ForwardChecker.h"
#include "game/World/Enemies/Checkers/HorizontalChecker.h"
#include "game/World/Enemies/Detectors/DetectorBase.h"
#include "game/World/Enemies/EnemySpace.h"
#include "game/World/Enemies/Movements/MovementBase.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

void FrogAI::Reflect(gv::Reflector& r) {
    AIBase::Reflect(r);
    r.Field("fallOffset", fallOffset);
    r.Field("fallDistance", fallDistance);
    r.Field("jumpForwardDistance", jumpForwardDistance);
    r.Field("jumpUppDistance", jumpUppDistance);
    r.Field("layerMask", layerMask);
}

void FrogAI::Start() {
    // AIIteration and OnWall use these parts without a null test, so any further part they come to
    // need must be listed here too.
    if (!Requires({{"a detector", Detector() != nullptr},
                   {"a movement", Movement() != nullptr},
                   {"a weapon", Weapon() != nullptr},
                   {"a forward checker", GetForwardChecker() != nullptr},
                   {"a horizontal checker", GetHorizontalChecker() != nullptr}}))
        return;
    Detector()->TargetDetected.Subscribe([this](const gv::Ref<gv::Body>&) { SignalOn(); });
    Detector()->TargetMissed.Subscribe([this](const gv::Ref<gv::Body>&) { SignalOff(); });
    GetForwardChecker()->Detected.Subscribe([this] { OnWall(); });
    Movement()->Move();
}

void FrogAI::OnWall() {
    // Only a frog on its feet turns; in the air it is jumping over what it feels.
    if (GetHorizontalChecker()->Any()) Flip();
    // The lamp goes out in the air as well, and stays out until the next TargetDetected.
    SignalOff();
}

void FrogAI::AIIteration() {
    const HorizontalChecker& below = *GetHorizontalChecker();
    if (!below.right && !CheckFall()) Flip();  // the front foot is over a drop too deep to walk off
    if (below.All() && CheckJump()) Weapon()->Fire();
    if (HasTarget() && Weapon()->IsReady()) Weapon()->Fire();
}

bool FrogAI::CheckFall() const {
    const gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(gameObject().world());
    // Without a physics world the answer is that there is ground, so the frog does not flip at
    // every tick over a missing foothold; CheckJump answers false in that case, so it does not
    // jump either.
    if (physics == nullptr) return true;
    const gv::Vec2 origin = EnemySpace::WorldPoint(transform(), fallOffset);
    return static_cast<bool>(
        physics->Raycast(origin, EnemySpace::WorldDirection(transform(), {0, -1}), fallDistance, layerMask));
}

bool FrogAI::CheckJump() const {
    const gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(gameObject().world());
    if (physics == nullptr) return false;
    const gv::Vec2 origin = transform().position().XY();
    auto hits = [&](gv::Vec2 localDirection, float length) {
        return static_cast<bool>(
            physics->Raycast(origin, EnemySpace::WorldDirection(transform(), localDirection), length, layerMask));
    };
    if (!hits({1, 0}, jumpForwardDistance)) return false;  // nothing to jump over
    if (hits({0, 1}, jumpUppDistance)) return false;       // no headroom
    const gv::Vec2 diagonal{jumpForwardDistance, jumpUppDistance};
    const float length = std::sqrt(diagonal.x * diagonal.x + diagonal.y * diagonal.y);
    // Distances of 3 forward and 4 up give a length of 5 and the direction (0.6, 0.8). When both
    // are close to zero the division is skipped and the direction stays zero.
    const gv::Vec2 unit = length > kNoDirectionLength ? diagonal / length : gv::Vec2{};
    return !hits(unit, length);  // the way to the obstacle's top is free
}
