#pragma once
// Base of every enemy behaviour. It gathers the enemy's parts from its own object when created (any
// may be missing; each behaviour says which it needs) and calls the behaviour's decision once every
// `tickRate` frames: with the default 5, in the object's 5th, 10th, 15th... frame. Behaviours that
// must react sooner do so in event handlers or in their own physics-step code.

#include <initializer_list>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class DetectorBase;
class MovementBase;
class WeaponBase;
class ForwardChecker;
class HorizontalChecker;
class Signal;
class SpriteSwitcher;

class AIBase : public gv::Component {
public:
    // Deciding every frame would be wasted work for what enemies decide.
    static constexpr int kDefaultTickRate = 5;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Update() override;

    // The companions found at creation (none when missing or destroyed since).
    DetectorBase* Detector() const;
    MovementBase* Movement() const;
    WeaponBase* Weapon() const;
    ForwardChecker* GetForwardChecker() const;
    HorizontalChecker* GetHorizontalChecker() const;
    Signal* GetSignal() const;
    SpriteSwitcher* GetSpriteSwitcher() const;
    int tickRate() const { return m_tickRate; }

protected:
    // The behaviour's periodic decision.
    virtual void AIIteration() = 0;
    // Turns the enemy round: mirrors its x scale, and with it every ray, field and walk.
    void Flip();
    // The lamp that shows the enemy has noticed the player; nothing happens without one.
    void SignalOn();
    void SignalOff();
    // Whether the detector currently holds a live target (false without a detector).
    bool HasTarget() const;
    // Logs which required companions are missing and switches the behaviour off; true when all are there.
    bool Requires(std::initializer_list<std::pair<const char*, bool>> parts);

private:
    gv::Ref<DetectorBase> detector;
    gv::Ref<MovementBase> movement;
    gv::Ref<WeaponBase> weapon;
    gv::Ref<ForwardChecker> forwardChecker;
    gv::Ref<HorizontalChecker> horizontalChecker;
    gv::Ref<Signal> signal;
    gv::Ref<SpriteSwitcher> spriteSwitcher;
    int m_tickRate = kDefaultTickRate;
    int tickCount = 1;
};
