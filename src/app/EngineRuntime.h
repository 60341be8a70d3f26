#pragma once
// The engine systems of a running game, made once beside the World and destroyed before it: the
// physics world, the tween engine and the interface (drawing and sound join them here).

#include <memory>

namespace gv {

class World;
class PhysicsWorld;
class TweenEngine;
class UISystem;

class EngineRuntime {
public:
    explicit EngineRuntime(World& world);
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

private:
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<TweenEngine> m_tweens;
    std::unique_ptr<UISystem> m_ui;
};

}  // namespace gv
