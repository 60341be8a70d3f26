#pragma once
// Runs every tween and sequence of a world once a frame, in FrameStage::Tweens (after routines,
// before LateUpdate, so the camera sees this frame's moves).
//
// Create one right after the World and destroy it before the World:
//     World world;  TweenEngine tweens(world);
// The most recently created engine that still exists is the one gv::Tweens builds on.
//
// Tweens live in a pool of reusable nodes, so a running game allocates nothing per frame. A tween
// created during a frame (in Update, or in a tween callback) takes its first step at the next tweens
// stage that begins after its creation. Tweens advance in creation order, so when two tweens drive
// the same value the later one's write stands.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/World.h"
#include "engine/Tween/TweenNode.h"
#include "engine/Tween/TweenTimeline.h"

namespace gv {

class TweenEngine final : public EngineSystem {
public:
    TweenEngine();  // not attached: advanced by hand with Advance (tools, benchmarks)
    explicit TweenEngine(World& world);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine of the running game. Without one, tweens go to an engine that never runs (and an
    // error is logged once), so a stray tween can do no harm.
    static TweenEngine& Current();
    // The live engine with this serial, or nullptr once it has been destroyed.
    static TweenEngine* FindBySerial(uint32_t serial);
    uint32_t serial() const { return m_serial; }

    void OnStage(FrameStage stage) override;
    void OnWorldDestroyed() override { m_world = nullptr; }
    // One tweens stage with these deltas (game time, real time).
    void Advance(float scaledDeltaSeconds, float unscaledDeltaSeconds);

    // A fresh node, queued to start at the next stage.
    uint32_t CreateNode(bool isSequence);
    // The live node a handle names, or nullptr.
    TweenNode* Resolve(uint32_t index, uint32_t generation);
    TweenNode& Node(uint32_t index) { return *m_nodes[index]; }

    // Ends a top-level tween; with `complete` it first jumps to its end (an endless one to the end of
    // its current loop), raising the callbacks on the way. OnKill is raised either way.
    void Kill(uint32_t index, bool complete);
    // Every top-level tween whose target is this object; answers how many were ended.
    int KillTarget(ObjectId target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(ObjectId target) const;
    // Top-level tweens alive (running, paused or waiting to start).
    int ActiveCount() const;

    // Sequence building. Each answers false (and changes nothing) when the piece cannot be added.
    bool InsertChild(uint32_t sequence, uint32_t child, double atSeconds);
    bool AppendChild(uint32_t sequence, uint32_t child);
    bool JoinChild(uint32_t sequence, uint32_t child);
    bool InsertCallback(uint32_t sequence, double atSeconds, std::function<void()> callback);
    bool AppendCallback(uint32_t sequence, std::function<void()> callback);
    bool AppendInterval(uint32_t sequence, double seconds);
    bool PrependInterval(uint32_t sequence, double seconds);

    // From(): takes the current value as the end and jumps to the given value at once.
    void ApplyFrom(uint32_t index);

private:
    friend class TweenTimeline;

    // Retires a node and everything nested in it; `quiet` skips OnKill (lost targets).
    void Retire(uint32_t index, bool quiet);
    void Complete(uint32_t index);
    void RecycleRetired();
    void DropFinished();
    void AdvanceNode(uint32_t index, float deltaSeconds);
    static bool HasLostTarget(const TweenNode& node);
    bool IsEditableSequence(uint32_t sequence) const;
    bool CanNest(uint32_t sequence, uint32_t child) const;

    std::vector<std::unique_ptr<TweenNode>> m_nodes;  // stable addresses: callbacks may create tweens
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_retired;
    std::vector<uint32_t> m_pending;  // created since the last stage began
    std::vector<uint32_t> m_active;   // top-level nodes in creation order
    TweenTimeline m_timeline;
    World* m_world = nullptr;
    uint32_t m_serial;
    bool m_dormant = false;  // the fallback engine that never runs
};

}  // namespace gv
