#pragma once
// Plays rig animations on numbered tracks. Each track has a current animation and a queue; higher
// tracks are applied after lower ones, so an upper-body track can override the legs' run cycle.
// Events fire when the playhead crosses their time, once per crossing, also across a loop wrap;
// completion fires each time a looping animation finishes a cycle and once for a non-looping one.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Skeleton/SkeletonData.h"

namespace gv {

class Skeleton;

struct TrackEntry {
    const RigAnimation* animation = nullptr;  // owned by the SkeletonData the state keeps alive
    bool loop = false;
    // Seconds after the previous entry started at which this queued entry takes over.
    double startAfterSeconds = 0.0;
    double trackTimeSeconds = 0.0;
    bool started = false;  // false until the first update, so keys at time 0 fire once
    // Where the animation is now: wrapped for a loop, held at the end otherwise.
    float AnimationTimeSeconds() const;
};

class AnimationState {
public:
    using EventListener = std::function<void(int track, const RigAnimation& animation, const RigEvent& event)>;
    using CompleteListener = std::function<void(int track, const RigAnimation& animation)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

    // Replaces what the track plays and clears its queue. False (track unchanged) for an unknown name.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. A positive delay starts it that many seconds after that
    // entry starts; zero or less starts it when that entry completes (one cycle for a loop), moved
    // earlier by the delay. On an empty track it starts after the delay. False for an unknown name.
    bool AddAnimation(int track, std::string_view name, bool loop, float delaySeconds);
    void ClearTrack(int track);
    void ClearTracks() { m_tracks.clear(); }

    void Update(float deltaSeconds);
    // Sets the skeleton to its setup pose, then poses it with every track in order.
    void Apply(Skeleton& skeleton) const;

    // Null when the track plays nothing.
    const TrackEntry* Current(int track) const;
    size_t QueuedCount(int track) const;

    EventListener onEvent;
    CompleteListener onComplete;

private:
    struct Track {
        bool hasCurrent = false;
        TrackEntry current;
        std::deque<TrackEntry> queue;
        double emptyTimeSeconds = 0.0;  // time waited on an empty track for its first queued entry
    };

    Track& TrackAt(int track);
    void UpdateTrack(int index, Track& track, double deltaSeconds);
    void Advance(int index, TrackEntry& entry, double fromSeconds, double toSeconds);

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Track> m_tracks;
};

}  // namespace gv
