/*
 * Gives game code access to pooled tween nodes without holding pointers. Each call looks the node
 * up afresh from engine serial, slot and generation, so a destroyed engine or a reused slot yields
 * nullptr and the call does nothing. Setters go through Editable, which also turns away changes
 * while the node is busy, and then write straight into the node for the engine and timeline to
 * read later.
 */
#include "engine/Tween/TweenHandle.h"

#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Tween/TweenEngine.h"

namespace gv {

// Copies the generation the slot has now, so the handle goes dead when that node is retired.
TweenHandle::TweenHandle(TweenEngine& engine, uint32_t index)
    : m_engineSerial(engine.serial()), m_index(index), m_generation(engine.Node(index).generation) {}

TweenEngine* TweenHandle::Engine() const {
    return m_engineSerial == 0 ? nullptr : TweenEngine::FindBySerial(m_engineSerial);
}

TweenNode* TweenHandle::Node() const {
    TweenEngine* engine = Engine();
    return engine ? engine->Resolve(m_index, m_generation) : nullptr;
}

// Replacing a std::function while it runs would destroy the closure that is executing.
TweenNode* TweenHandle::Editable() const {
    TweenNode* node = Node();
    if (node && node->busy) {
        Log::Warning("TweenHandle::a tween cannot be changed from inside its own callbacks");
        return nullptr;
    }
    return node;
}

// A tween still waiting out its delay counts as playing.
bool TweenHandle::IsPlaying() const {
    const TweenNode* node = Node();
    return node && !node->paused;
}

float TweenHandle::Duration() const {
    const TweenNode* node = Node();
    return node ? node->durationSeconds : 0.0f;
}

float TweenHandle::Elapsed() const {
    const TweenNode* node = Node();
    return node ? static_cast<float>(node->elapsedSeconds) : 0.0f;
}

void TweenHandle::Kill(bool complete) {
    if (TweenNode* node = Node()) {
        (void)node;
        // A node was found, so Engine() cannot be null here.
        Engine()->Kill(m_index, complete);
    }
}

// Ignored for nested tweens, because Advance tests the flag on top-level nodes alone.
void TweenHandle::Pause() {
    if (TweenNode* node = Node(); node && node->parent == kNoTweenNode) node->paused = true;
}

void TweenHandle::Play() {
    if (TweenNode* node = Node(); node && node->parent == kNoTweenNode) node->paused = false;
}

void TweenHandle::ApplyEase(Ease ease) {
    if (TweenNode* node = Editable()) node->ease = ease;
}

void TweenHandle::ApplyDelay(float seconds) {
    TweenNode* node = Editable();
    if (!node || node->started) return;
    // InsertChild has already added the delay to the child's start time and would not see a later
    // change.
    if (node->parent != kNoTweenNode) {
        Log::Warning("TweenHandle::set the delay before the tween goes into a sequence");
        return;
    }
    // Negative values and NaN both fail the comparison and become 0.
    node->delaySeconds = seconds > 0.0f ? seconds : 0.0f;
}

void TweenHandle::ApplyLoops(int loops, LoopType type) {
    TweenNode* node = Editable();
    if (!node || node->started) return;
    if (node->parent != kNoTweenNode) {
        Log::Warning("TweenHandle::set the loops before the tween goes into a sequence");
        return;
    }
    // Any negative count becomes -1 and 0 becomes 1, so a node always has at least one loop to
    // play.
    node->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    node->loopType = type;
}

void TweenHandle::ApplyUnscaledTime(bool unscaled) {
    if (TweenNode* node = Editable()) node->unscaledTime = unscaled;
}

// Transform tweens read and write through this same target, so setting it also decides which
// object they move. A null target leaves the present one in place.
void TweenHandle::ApplyTarget(const GameObject* target) {
    TweenNode* node = Editable();
    if (!node || !target) return;
    node->hasTarget = true;
    node->target = Ref<GameObject>(const_cast<GameObject*>(target));
}

// Each slot holds one function, so a second call replaces the first; an empty function clears the
// slot.
void TweenHandle::ApplyCallback(std::function<void()> TweenNode::*slot, std::function<void()> callback) {
    if (TweenNode* node = Editable()) node->*slot = std::move(callback);
}

}  // namespace gv
