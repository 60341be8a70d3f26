/*
 * Keeps a pool of tween nodes and moves the top-level ones forward on each Advance. A new node
 * waits in m_pending until the next Advance shifts it to m_active; from there it is handed to
 * m_timeline, which sets values and raises callbacks. Ending a node marks it dead and bumps its
 * generation, while its slot returns to m_free later, from within Advance, so code further up the
 * call stack still sees the same node while callbacks run. Sequence building edits the child list
 * and duration of a node that has not started. Engines register in a shared list, through which
 * Current and the handles find them.
 */
#include "engine/Tween/TweenEngine.h"

#include <algorithm>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

namespace gv {

namespace {

// A function-local static is built on first use, so an engine can register whenever it is
// constructed. The list is complete before that engine's constructor ends, so it also outlives
// engines with static storage, whose destructors still need it.
std::vector<TweenEngine*>& LiveEngines() {
    static std::vector<TweenEngine*> engines;
    return engines;
}

// Counting starts at 1 because a TweenHandle with engine serial 0 is an empty handle.
uint32_t g_nextSerial = 1;

}  // namespace

// Appending keeps the list in construction order, which Current relies on to find the newest
// engine.
TweenEngine::TweenEngine() : m_timeline(*this), m_serial(g_nextSerial++) { LiveEngines().push_back(this); }

TweenEngine::TweenEngine(World& world) : TweenEngine() {
    m_world = &world;
    world.AddSystem(this);
}

// m_world is null for an engine run by hand and after OnWorldDestroyed, so a world that is already
// gone is not touched. Tweens still alive are dropped without raising OnKill.
TweenEngine::~TweenEngine() {
    if (m_world) m_world->RemoveSystem(this);
    auto& engines = LiveEngines();
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
}

// Walks the list backwards, so the newest engine wins and the previous one takes over again when
// it is destroyed.
TweenEngine& TweenEngine::Current() {
    auto& engines = LiveEngines();
    for (auto it = engines.rbegin(); it != engines.rend(); ++it) {
        if (!(*it)->m_dormant) return **it;
    }
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Error("TweenEngine::no tween engine exists; tweens will not run");
    }
    // The fallback registers itself like any other engine, so handles made on it still resolve by
    // serial. Its flag keeps the search above from choosing it, so an engine created later takes
    // over. It has no world, hence no stage advances it.
    static TweenEngine dormant;
    dormant.m_dormant = true;
    return dormant;
}

TweenEngine* TweenEngine::FindBySerial(uint32_t serial) {
    for (TweenEngine* engine : LiveEngines()) {
        if (engine->m_serial == serial) return engine;
    }
    return nullptr;
}

// A slot taken from m_free was already reset by RecycleRetired and carries a raised generation, so
// only these two flags need setting. The last freed slot is reused first.
uint32_t TweenEngine::CreateNode(bool isSequence) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_nodes.size());
        m_nodes.push_back(std::make_unique<TweenNode>());
    }
    TweenNode& node = *m_nodes[index];
    node.alive = true;
    node.isSequence = isSequence;
    m_pending.push_back(index);
    return index;
}

// The generation tells the present owner of a slot from earlier ones: after a retirement turns 3
// into 4, a handle that remembers 3 gets nullptr even if the slot is in use again.
TweenNode* TweenEngine::Resolve(uint32_t index, uint32_t generation) {
    if (index >= m_nodes.size()) return nullptr;
    TweenNode& node = *m_nodes[index];
    return node.alive && node.generation == generation ? &node : nullptr;
}

void TweenEngine::Retire(uint32_t index, bool quiet) {
    TweenNode& node = *m_nodes[index];
    if (!node.alive) return;
    // Dead before anything else happens, so a callback that tries to end the same tween again
    // returns early and cannot queue the slot twice.
    node.alive = false;
    ++node.generation;
    for (const SequenceChild& child : node.children) {
        if (child.node != kNoTweenNode) Retire(child.node, true);
    }
    m_retired.push_back(index);
    // Raised last, when handles already read as dead. The slot is not in m_free yet, so a tween
    // created by the callback cannot overwrite this node while its function is running.
    if (!quiet && node.onKill) node.onKill();
}

void TweenEngine::RecycleRetired() {
    for (uint32_t index : m_retired) {
        TweenNode& node = *m_nodes[index];
        // Keep the children's storage, so a recycled sequence does not allocate again.
        std::vector<SequenceChild> children = std::move(node.children);
        children.clear();
        // The generation must survive the reset. Back at its default of 1, it could match a handle
        // kept from an earlier use of the slot.
        uint32_t generation = node.generation;
        // Assigning a fresh node also destroys the stored callbacks and accessors, which releases
        // whatever they captured.
        node = TweenNode{};
        node.generation = generation;
        node.children = std::move(children);
        m_free.push_back(index);
    }
    m_retired.clear();
}

void TweenEngine::Complete(uint32_t index) {
    TweenNode& node = *m_nodes[index];
    node.pendingComplete = false;
    if (node.IsEndless()) {
        // An endless tween completes at the end of the loop it is in.
        int loop = node.durationSeconds > 0.0f ? static_cast<int>(node.elapsedSeconds / node.durationSeconds) : 0;
        // Giving the tween a finite loop count makes TotalSeconds finite. With a duration of 2 and
        // 5 seconds elapsed, loop is 2, loops becomes 3 and the jump goes to 6 seconds.
        node.loops = loop + 1;
    }
    // A tween completed while still waiting skips the rest of its delay.
    node.delayElapsedSeconds = node.delaySeconds;
    bool ok = m_timeline.Goto(node, node.TotalSeconds());
    // A callback raised during the jump may have killed the tween, in which case it is already
    // retired.
    if (!node.alive) return;
    Retire(index, !ok && node.targetLost);
}

// Without complete, even a busy tween is retired at once; Raise then reports it dead and the
// running move unwinds. With complete, a busy tween must wait, because jumping to the end here
// would start a second move inside the first.
void TweenEngine::Kill(uint32_t index, bool complete) {
    if (index >= m_nodes.size()) return;
    TweenNode& node = *m_nodes[index];
    if (!node.alive) return;
    if (node.parent != kNoTweenNode) {
        Log::Warning("TweenEngine::a tween inside a sequence is ended by its sequence");
        return;
    }
    if (complete && node.busy) {
        node.pendingComplete = true;  // finished by the stage once its own callback has returned
        return;
    }
    if (complete) {
        Complete(index);
        return;
    }
    Retire(index, false);
}

int TweenEngine::KillTarget(ObjectId target, bool complete) {
    int count = 0;
    // Up to the sizes at the call: tweens made by the callbacks of the ended ones are left alone.
    auto killMatching = [&](const std::vector<uint32_t>& list) {
        for (size_t i = 0, listed = list.size(); i < listed; ++i) {
            TweenNode& node = *m_nodes[list[i]];
            if (!node.alive || node.parent != kNoTweenNode || !node.hasTarget || node.target.Id() != target) continue;
            Kill(list[i], complete);
            // A busy tween counts as well, although with complete it is merely marked here and
            // ends later.
            ++count;
        }
    };
    killMatching(m_active);
    killMatching(m_pending);
    return count;
}

// Both counts are taken before the first kill, so a tween created by a callback lands behind
// pendingCount and is left running. Entries that died meanwhile are ignored by Kill.
void TweenEngine::KillAll(bool complete) {
    size_t activeCount = m_active.size();
    size_t pendingCount = m_pending.size();
    for (size_t i = 0; i < activeCount; ++i) Kill(m_active[i], complete);
    for (size_t i = 0; i < pendingCount; ++i) Kill(m_pending[i], complete);
}

bool TweenEngine::IsTweening(ObjectId target) const {
    // Both lists matter: a tween made since the last stage began is still in m_pending. Nested
    // tweens are left out, so a sequence answers for its own target alone.
    for (const auto* list : {&m_active, &m_pending}) {
        for (uint32_t index : *list) {
            const TweenNode& node = *m_nodes[index];
            if (node.alive && node.parent == kNoTweenNode && node.hasTarget && node.target.Id() == target) return true;
        }
    }
    return false;
}

int TweenEngine::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&m_active, &m_pending}) {
        for (uint32_t index : *list) {
            const TweenNode& node = *m_nodes[index];
            if (node.alive && node.parent == kNoTweenNode) ++count;
        }
    }
    return count;
}

void TweenEngine::OnStage(FrameStage stage) {
    if (stage == FrameStage::Tweens) Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

bool TweenEngine::HasLostTarget(const TweenNode& node) {
    if (!node.hasTarget) return false;
    GameObject* object = node.target.Get();
    // An object whose destruction has begun counts as lost even while the reference still
    // resolves.
    return !object || object->IsDestroying();
}

void TweenEngine::AdvanceNode(uint32_t index, float deltaSeconds) {
    TweenNode& node = *m_nodes[index];
    if (node.delayElapsedSeconds < node.delaySeconds) {
        node.delayElapsedSeconds += deltaSeconds;
        if (node.delayElapsedSeconds < node.delaySeconds) return;
        // Time beyond the delay is passed on instead of being lost. With a delay of 0.5, 0.48
        // already waited and a step of 0.03, the tween starts 0.01 seconds in.
        deltaSeconds = node.delayElapsedSeconds - node.delaySeconds;
        node.delayElapsedSeconds = node.delaySeconds;
    } else if (node.started && deltaSeconds <= 0.0f) {
        return;  // time stands still for this tween
    }
    bool ok = m_timeline.Goto(node, node.elapsedSeconds + deltaSeconds);
    if (!node.alive) return;
    // The order matters: a lost target ends the tween without OnKill, before a completion
    // requested by a callback or a normal finish is considered.
    if (!ok && node.targetLost) {
        Retire(index, true);
    } else if (node.pendingComplete) {
        Complete(index);
    } else if (node.complete) {
        Retire(index, false);
    }
}

// A tween can be nested after it entered m_active, for example while its delay runs. Its sequence
// drives it from then on, so leaving it here would advance it twice. The order of the remaining
// entries is kept.
void TweenEngine::DropFinished() {
    std::erase_if(m_active, [this](uint32_t index) {
        const TweenNode& node = *m_nodes[index];
        return !node.alive || node.parent != kNoTweenNode;
    });
}

void TweenEngine::Advance(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
    for (uint32_t index : m_pending) {
        const TweenNode& node = *m_nodes[index];
        if (node.alive && node.parent == kNoTweenNode) m_active.push_back(index);
    }
    m_pending.clear();
    // Slots are reused only once no list names them any more, or a tween made in a callback below
    // could be advanced through the stale entry of the tween that had its slot.
    DropFinished();
    RecycleRetired();
    // By index and up to the count at the start: callbacks may create tweens (they wait for the next
    // stage in m_pending) but never shrink this list.
    size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = m_active[i];
        TweenNode& node = *m_nodes[index];
        if (!node.alive || node.parent != kNoTweenNode) continue;
        // Tested before the pause, so a paused tween whose object is gone is retired too.
        if (HasLostTarget(node)) {
            Retire(index, true);  // the animated object is gone: end without a word
            continue;
        }
        if (node.paused) continue;
        AdvanceNode(index, node.unscaledTime ? unscaledDeltaSeconds : scaledDeltaSeconds);
    }
    DropFinished();
    RecycleRetired();
}

// Swaps the roles of the two ends. With a current value of 5 and a setting of 2, the tween runs
// from 2 to 5, or from 7 to 5 when relative. Components outside the mask keep the current value at
// both ends.
void TweenEngine::ApplyFrom(uint32_t index) {
    TweenNode& node = *m_nodes[index];
    if (node.isSequence || node.started || node.busy) return;
    TweenValue current;
    if (!m_timeline.Read(node, current)) return;
    node.endValue = current;
    node.startValue = current;
    for (int i = 0; i < 4; ++i) {
        if (!(node.componentMask & (1u << i))) continue;
        node.startValue.v[i] = node.relative ? current.v[i] + node.endSetting.v[i] : node.endSetting.v[i];
    }
    // Tells EnsureStarted to keep these ends. Reading again at the start would take the value
    // written below for the current one.
    node.fromApplied = true;
    m_timeline.Write(node, node.startValue);
}

bool TweenEngine::IsEditableSequence(uint32_t sequence) const {
    const TweenNode& node = *m_nodes[sequence];
    if (node.alive && node.isSequence && !node.started && node.parent == kNoTweenNode) return true;
    Log::Warning("TweenEngine::a sequence can only be built before it starts and before it is nested");
    return false;
}

// Also rules out cycles: once B sits inside A, B has a parent and is no longer editable, so A
// cannot be put into B.
bool TweenEngine::CanNest(uint32_t sequence, uint32_t child) const {
    if (child >= m_nodes.size() || child == sequence) return false;
    const TweenNode& node = *m_nodes[child];
    if (!node.alive || node.started || node.parent != kNoTweenNode) {
        Log::Warning("TweenEngine::only a fresh top-level tween can go into a sequence");
        return false;
    }
    return true;
}

bool TweenEngine::InsertChild(uint32_t sequence, uint32_t child, double atSeconds) {
    if (!IsEditableSequence(sequence) || !CanNest(sequence, child)) return false;
    TweenNode& node = *m_nodes[child];
    if (node.IsEndless()) {
        Log::Warning("TweenEngine::an endless tween inside a sequence plays one loop");
        // Must happen before the length is taken, since TotalSeconds of an endless tween with a
        // duration is infinite and would make the sequence infinite too.
        node.loops = 1;
    }
    TweenNode& owner = *m_nodes[sequence];
    SequenceChild entry;
    entry.node = child;
    // A nested tween's delay becomes part of its place on the timeline.
    entry.startSeconds = std::max(0.0, atSeconds) + node.delaySeconds;
    // The length covers all loops and is fixed here. A child placed at 1.0 with delay 0.5,
    // duration 2 and 2 loops starts at 1.5, lasts 4 and stretches the sequence to at least 5.5.
    entry.lengthSeconds = node.TotalSeconds();
    node.delaySeconds = 0.0f;
    node.parent = sequence;
    owner.children.push_back(std::move(entry));
    // Stored without the child's delay, so a joined tween lines up with the requested place and
    // applies its own delay.
    owner.lastAppendStartSeconds = std::max(0.0, atSeconds);
    double end = owner.children.back().startSeconds + owner.children.back().lengthSeconds;
    owner.durationSeconds = std::max(owner.durationSeconds, static_cast<float>(end));
    return true;
}

// The end of the sequence is its duration, so trailing intervals and the longest child count,
// whichever piece was added last.
bool TweenEngine::AppendChild(uint32_t sequence, uint32_t child) {
    if (!IsEditableSequence(sequence)) return false;
    return InsertChild(sequence, child, m_nodes[sequence]->durationSeconds);
}

// Starts the child together with the one added last; several joins in a row share that start.
// Callbacks and intervals at the end do not move this point.
bool TweenEngine::JoinChild(uint32_t sequence, uint32_t child) {
    if (!IsEditableSequence(sequence)) return false;
    TweenNode& owner = *m_nodes[sequence];
    double at = owner.lastAppendStartSeconds;
    if (!InsertChild(sequence, child, at)) return false;
    owner.lastAppendStartSeconds = at;
    return true;
}

bool TweenEngine::InsertCallback(uint32_t sequence, double atSeconds, std::function<void()> callback) {
    if (!IsEditableSequence(sequence)) return false;
    TweenNode& owner = *m_nodes[sequence];
    // The entry's node stays kNoTweenNode, which is how DriveChild recognises a callback.
    SequenceChild entry;
    entry.callback = std::move(callback);
    entry.startSeconds = std::max(0.0, atSeconds);
    owner.children.push_back(std::move(entry));
    owner.durationSeconds = std::max(owner.durationSeconds, static_cast<float>(std::max(0.0, atSeconds)));
    return true;
}

bool TweenEngine::AppendCallback(uint32_t sequence, std::function<void()> callback) {
    if (!IsEditableSequence(sequence)) return false;
    return InsertCallback(sequence, m_nodes[sequence]->durationSeconds, std::move(callback));
}

bool TweenEngine::AppendInterval(uint32_t sequence, double seconds) {
    if (!IsEditableSequence(sequence)) return false;
    TweenNode& owner = *m_nodes[sequence];
    // No entry is needed for a gap: the longer duration pushes back whatever is appended next.
    owner.durationSeconds += static_cast<float>(std::max(0.0, seconds));
    return true;
}

bool TweenEngine::PrependInterval(uint32_t sequence, double seconds) {
    if (!IsEditableSequence(sequence)) return false;
    TweenNode& owner = *m_nodes[sequence];
    double shift = std::max(0.0, seconds);
    for (SequenceChild& child : owner.children) child.startSeconds += shift;
    // Moves along with the children, so a later join still meets the last child. Prepending 1
    // second turns starts of 0 and 2 into 1 and 3.
    owner.lastAppendStartSeconds += shift;
    owner.durationSeconds += static_cast<float>(shift);
    return true;
}

}  // namespace gv
