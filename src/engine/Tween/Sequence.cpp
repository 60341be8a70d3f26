/*
 * Forwards each building step to the tween engine, which holds the timeline; the handle passes
 * only indices. A step the sequence can't accept is silently skipped, and every method returns the
 * handle so that a chain carries on either way.
 */
#include "engine/Tween/Sequence.h"

#include <utility>

#include "engine/Tween/TweenEngine.h"

namespace gv {

// Indices mean something only within one engine, so a tween whose engine serial differs is
// refused, as is one that is no longer active.
bool Sequence::CanTake(const TweenHandle& tween) const {
    return Editable() && tween.IsActive() && tween.m_engineSerial == m_engineSerial;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (CanTake(tween)) {
        Engine()->AppendChild(m_index, tween.m_index);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (CanTake(tween)) {
        Engine()->JoinChild(m_index, tween.m_index);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (CanTake(tween)) {
        Engine()->InsertChild(m_index, tween.m_index, atSeconds);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Editable()) Engine()->AppendInterval(m_index, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Editable()) Engine()->PrependInterval(m_index, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Editable()) Engine()->AppendCallback(m_index, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Editable()) Engine()->InsertCallback(m_index, atSeconds, std::move(callback));
    return *this;
}

}  // namespace gv
