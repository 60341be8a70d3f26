/*
 * Moves the playheads of numbered tracks, switches to queued entries and poses a skeleton from the
 * result. SetAnimation and AddAnimation fill the tracks; Update gives each one to UpdateTrack,
 * which cuts the frame at every hand-over and passes the pieces to Advance, where playheads move
 * and listeners are called. Apply only reads the tracks, so it can follow Update any number of
 * times.
 */
#include "engine/Skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Skeleton/Skeleton.h"

namespace gv {

// At a track time of 5 s a 2 s animation gives 1 s when looping and 2 s when not. Zero length
// returns early because fmod by zero gives no usable number.
float TrackEntry::AnimationTimeSeconds() const {
    double duration = animation->durationSeconds;
    if (duration <= 0.0) return 0.0f;
    if (loop) return static_cast<float>(std::fmod(trackTimeSeconds, duration));
    return static_cast<float>(std::min(trackTimeSeconds, duration));
}

// Asking for track 3 first also creates empty tracks 0 to 2. The reference holds only until
// m_tracks grows again.
AnimationState::Track& AnimationState::TrackAt(int track) {
    size_t index = static_cast<size_t>(std::max(track, 0));
    if (index >= m_tracks.size()) m_tracks.resize(index + 1);
    return m_tracks[index];
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const RigAnimation* animation = m_data->FindAnimation(name);
    // Checked before TrackAt, so a refused call creates no tracks.
    if (!animation || track < 0) return false;
    Track& t = TrackAt(track);
    t.queue.clear();
    t.current = TrackEntry{animation, loop};
    t.hasCurrent = true;
    return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delaySeconds) {
    const RigAnimation* animation = m_data->FindAnimation(name);
    if (!animation || track < 0) return false;
    Track& t = TrackAt(track);
    TrackEntry entry{animation, loop};
    bool afterSomething = t.hasCurrent || !t.queue.empty();
    if (!afterSomething || delaySeconds > 0.0f) {
        entry.startAfterSeconds = std::max(0.0f, delaySeconds);
    } else {
        const TrackEntry& previous = t.queue.empty() ? t.current : t.queue.back();
        // After a 2 s animation a delay of -0.5 gives 1.5 s; a delay of -3 would fall before the
        // start and becomes 0.
        entry.startAfterSeconds = std::max(0.0, previous.animation->durationSeconds + static_cast<double>(delaySeconds));
    }
    if (!afterSomething) t.emptyTimeSeconds = 0.0;
    t.queue.push_back(entry);
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    // The slot itself stays, since removing it would renumber the higher tracks. No completion is
    // reported.
    m_tracks[static_cast<size_t>(track)] = Track{};
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return nullptr;
    const Track& t = m_tracks[static_cast<size_t>(track)];
    return t.hasCurrent ? &t.current : nullptr;
}

size_t AnimationState::QueuedCount(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return 0;
    return m_tracks[static_cast<size_t>(track)].queue.size();
}

void AnimationState::Update(float deltaSeconds) {
    // Written as a negation so that NaN is turned away as well as zero and negative steps.
    if (!(deltaSeconds > 0.0f)) return;
    for (size_t i = 0; i < m_tracks.size(); ++i) UpdateTrack(static_cast<int>(i), m_tracks[i], deltaSeconds);
}

void AnimationState::UpdateTrack(int index, Track& track, double deltaSeconds) {
    if (!track.hasCurrent) {
        if (track.queue.empty()) return;
        // An entry queued on an empty track waits out its delay, then plays the time left over.
        track.emptyTimeSeconds += deltaSeconds;
        double wait = track.queue.front().startAfterSeconds;
        if (track.emptyTimeSeconds < wait) return;
        // With a wait of 0.5 s and 0.6 s gathered, the entry plays 0.1 s of this frame.
        deltaSeconds = track.emptyTimeSeconds - wait;
        track.current = track.queue.front();
        track.queue.pop_front();
        track.hasCurrent = true;
    }
    double remaining = deltaSeconds;
    // Hand over to queued entries as their start times pass, each playing the time left after the
    // hand-over, so a long frame neither drops an event nor delays the next animation.
    while (!track.queue.empty()) {
        double from = track.current.trackTimeSeconds;
        // Compared with the unwrapped track time, so a looping entry also counts from its own
        // start, not from its latest wrap.
        double handOver = track.queue.front().startAfterSeconds;
        if (from + remaining < handOver) break;
        // At 1.9 s with a 0.3 s frame and a hand-over at 2 s, the old entry plays 0.1 s and the
        // next gets 0.2 s. If the hand-over time has already passed, nothing more is played and
        // the next entry gets the whole remainder.
        double played = std::max(0.0, handOver - from);
        Advance(index, track.current, from, from + played);
        remaining -= played;
        track.current = track.queue.front();
        track.queue.pop_front();
    }
    Advance(index, track.current, track.current.trackTimeSeconds, track.current.trackTimeSeconds + remaining);
}

// Moves the entry's playhead and reports the events and completions it crossed, in time order.
void AnimationState::Advance(int index, TrackEntry& entry, double fromSeconds, double toSeconds) {
    const RigAnimation& animation = *entry.animation;
    bool first = !entry.started;
    entry.started = true;
    entry.trackTimeSeconds = toSeconds;
    double duration = animation.durationSeconds;
    bool wraps = entry.loop && duration > 0.0;
    // The start is left out and the end included, so a time that falls on the border of two
    // updates counts once. The first update includes its start too, or events at time 0 would be
    // lost.
    auto crossed = [&](double at) { return (at > fromSeconds || (first && at >= fromSeconds)) && at <= toSeconds; };

    if (!wraps) {
        for (const RigEvent& event : animation.events)
            if (crossed(event.timeSeconds) && onEvent) onEvent(index, animation, event);
        // The playhead runs on past the end, so the duration is crossed only once. A looping
        // animation of zero length also comes here, away from the division below.
        if (crossed(duration) && onComplete) onComplete(index, animation);
        return;
    }
    // Each cycle k repeats the events at k * duration + t; a cycle completes at (k + 1) * duration.
    auto firstCycle = static_cast<long long>(std::floor(fromSeconds / duration));
    // For a 1 s loop moving from 0.9 to 2.1 s the cycles are 0, 1 and 2; completions fire at 1 and
    // 2 s, while the one at 3 s is not yet crossed.
    auto lastCycle = static_cast<long long>(std::floor(toSeconds / duration));
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        double start = static_cast<double>(cycle) * duration;
        for (const RigEvent& event : animation.events)
            if (crossed(start + event.timeSeconds) && onEvent) onEvent(index, animation, event);
        if (crossed(start + duration) && onComplete) onComplete(index, animation);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Animations write only the values they have keys for, so without this reset the pose of an
    // animation that has ended would linger.
    skeleton.SetToSetupPose();
    for (const Track& track : m_tracks)
        if (track.hasCurrent) track.current.animation->Apply(skeleton, track.current.AnimationTimeSeconds());
}

}  // namespace gv
