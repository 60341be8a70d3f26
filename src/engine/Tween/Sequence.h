#pragma once
// Handle to a sequence: tweens and callbacks placed on one timeline, played as one tween (with its
// own delay, loops and callbacks; a sequence has no ease of its own, its tweens have theirs). Build it completely before it starts, i.e. in
// the same frame it was made; a tween that goes into a sequence is driven by it from then on.
//
//     auto sequence = Tweens::Sequence();
//     sequence.AppendInterval(1.0f).AppendCallback([this] { ShowDialog(); })
//             .Append(Tweens::To(get, set, coins, 1.0f)).SetLoops(-1);
//
// Callbacks at the same time run in the order they were added. A restarting loop puts every child
// back to its start, so callbacks at 0 run at the start of each loop.

#include <functional>

#include "engine/Tween/TweenHandle.h"

namespace gv {

class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    Sequence(TweenEngine& engine, uint32_t index) : TweenSettings<Sequence>(engine, index) {}

    // At the current end of the sequence.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the last tween appended or inserted (plays alongside it).
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    bool CanTake(const TweenHandle& tween) const;
};

}  // namespace gv
