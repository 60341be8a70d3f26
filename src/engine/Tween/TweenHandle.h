#pragma once
// A handle to a running tween or sequence. Copies name the same tween. A handle reads as dead
// (IsActive false) once its tween has finished, been killed or lost its target; every call on a
// dead or empty handle does nothing, so components can keep one and kill it without checking.
//
// Settings return the handle for chaining:
//     Tweens::Move(transform, target, 2.0f).SetEase(Ease::OutSine).OnComplete([this] { Arrived(); });
// Timing settings (delay, loops, relative, From) only take effect before the tween starts; nothing
// can be changed from inside the tween's own callbacks.

#include <cstdint>
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenNode.h"

namespace gv {

class TweenEngine;

class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const { return Node() != nullptr; }
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one loop, and seconds played so far over all loops (delay excluded).
    float Duration() const;
    float Elapsed() const;

    // Ends the tween. With `complete` it first jumps to its end (an endless one to the end of the
    // current loop), raising the callbacks on the way. OnKill is raised either way. A tween inside a
    // sequence is ended by its sequence only.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool operator==(const TweenHandle& o) const {
        return m_engineSerial == o.m_engineSerial && m_index == o.m_index && m_generation == o.m_generation;
    }

protected:
    TweenHandle(TweenEngine& engine, uint32_t index);

    TweenNode* Node() const;
    // The node if its settings may change now (alive and not inside its own callbacks).
    TweenNode* Editable() const;
    TweenEngine* Engine() const;

    void ApplyEase(Ease ease);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyUnscaledTime(bool unscaled);
    void ApplyTarget(const GameObject* target);
    void ApplyCallback(std::function<void()> TweenNode::*slot, std::function<void()> callback);

    friend class Sequence;

    uint32_t m_engineSerial = 0;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

// The chained settings shared by tweens and sequences; each returns the concrete handle.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self& SetEase(Ease ease) { ApplyEase(ease); return self(); }
    Self& SetDelay(float seconds) { ApplyDelay(seconds); return self(); }
    // loops: how many times it plays (-1 forever). In a sequence an endless tween plays once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { ApplyLoops(loops, type); return self(); }
    // Unscaled (real) time keeps running while the game is paused with time scale 0. Inside a
    // sequence the outermost sequence's choice counts.
    Self& SetUpdate(bool unscaledTime) { ApplyUnscaledTime(unscaledTime); return self(); }
    // Ties the tween to an object: it ends quietly (no callbacks at all) once the object is
    // destroyed, and Tweens::Kill(object) finds it. Transform tweens are tied to their object already.
    Self& SetTarget(const GameObject& target) { ApplyTarget(&target); return self(); }
    Self& SetTarget(const Component& target) { ApplyTarget(&target.gameObject()); return self(); }

    Self& OnStart(std::function<void()> callback) { ApplyCallback(&TweenNode::onStart, std::move(callback)); return self(); }
    Self& OnUpdate(std::function<void()> callback) { ApplyCallback(&TweenNode::onUpdate, std::move(callback)); return self(); }
    // After every loop, the last one included.
    Self& OnStepComplete(std::function<void()> callback) {
        ApplyCallback(&TweenNode::onStepComplete, std::move(callback));
        return self();
    }
    Self& OnComplete(std::function<void()> callback) { ApplyCallback(&TweenNode::onComplete, std::move(callback)); return self(); }
    // When the tween leaves the engine: after completing, or when killed.
    Self& OnKill(std::function<void()> callback) { ApplyCallback(&TweenNode::onKill, std::move(callback)); return self(); }

protected:
    using TweenHandle::TweenHandle;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace gv
