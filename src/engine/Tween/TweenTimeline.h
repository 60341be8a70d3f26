#pragma once
// Moves a tween or sequence to a position on its timeline: takes the start values on the first
// move, walks the loops in between (raising OnStepComplete at every loop end), writes the eased
// value, drives a sequence's children in time order (backwards when a yoyo loop plays back) and
// raises the callbacks crossed on the way.

#include <cstdint>

#include "engine/Tween/TweenNode.h"

namespace gv {

class TweenEngine;

class TweenTimeline {
public:
    explicit TweenTimeline(TweenEngine& engine) : m_engine(engine) {}

    // Answers false when the node's tree must stop now: it was killed inside a callback, or a
    // target it animates is gone (then node.targetLost is set on the node that found out).
    bool Goto(TweenNode& node, double elapsedSeconds);
    // Takes the start values (and raises OnStart) if that has not happened yet.
    bool EnsureStarted(TweenNode& node);
    // Reads the animated value now (false when the target is gone).
    bool Read(TweenNode& node, TweenValue& out);
    bool Write(TweenNode& node, const TweenValue& value);

private:
    bool ApplyAt(TweenNode& node, int loop, double positionSeconds);
    bool DriveChildren(TweenNode& sequence, double positionSeconds);
    bool DriveChild(TweenNode& sequence, SequenceChild& child, double positionSeconds, bool forward);
    void BeginLoop(TweenNode& node);
    void RewindQuietly(TweenNode& node);
    bool Raise(TweenNode& node, const std::function<void()>& callback);
    static int LoopIndex(const TweenNode& node, double elapsedSeconds);

    TweenEngine& m_engine;
};

}  // namespace gv
