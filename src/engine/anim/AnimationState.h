#pragma once
// Tracks of a skeleton's animations. Each track plays one animation and may hold a queue of
// animations that follow it. Advancing fires, in time order, every named event the track's time
// passes (each once, also when one step jumps over several) and a completion each time an
// animation reaches its end (every cycle of a looping one). A finished animation that does not
// loop stays the track's current one, held at its end, until something replaces it.
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/WeakListeners.h"

namespace engine {

// A track's animation as it plays: passed by value to callbacks, so it outlives replacement.
struct TrackEntry {
    int trackIndex = 0;
    const AnimationData* animation = nullptr;
    bool loop = false;
    // Seconds since the animation started (after its delay); grows past the end.
    float trackTime = 0;
    // Seconds still to wait before a queued animation starts, counted once it is next in line.
    float delay = 0;

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    // The time within the animation: wrapped for a loop, held at the end otherwise.
    float animationTime() const;
    bool IsComplete() const { return trackTime >= animation->duration; }

private:
    friend class AnimationState;
    std::uint64_t m_serial = 0;
    // Track time up to which events and completions have fired; below 0 before the first step.
    float m_firedUpTo = -1;
    // A track time at or before the next event or completion after m_firedUpTo, so a step that
    // stays below it has nothing to fire (the lowest float: not known yet).
    float m_nextDue = std::numeric_limits<float>::lowest();
    // For the next queued entry: the track time of the current one at which it starts (below 0
    // until it is next in line).
    float m_startAt = -1;
};

class AnimationState {
public:
    using EventListeners = WeakListeners<const TrackEntry&, const EventData&>;
    using CompleteListeners = WeakListeners<const TrackEntry&>;

    explicit AnimationState(const SkeletonData* data = nullptr) : m_data(data) {}
    void SetData(const SkeletonData* data);

    // Replaces what the track plays and drops its queue. False (nothing changes) for a name the
    // skeleton lacks. The overload without `loop` uses the animation's own loop flag.
    bool SetAnimation(int track, const std::string& name, bool loop);
    bool SetAnimation(int track, const std::string& name);
    // Queues the animation after the last one of the track: it starts when that one next
    // completes, `delay` seconds later. On an empty track it starts at once (after the delay).
    bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Empties a track (its queue too) or every track.
    void ClearTrack(int track);
    void ClearTracks();
    // The track's current animation, or none. Valid until the state next changes.
    const TrackEntry* GetCurrent(int track) const {
        if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return nullptr;
        const Track& t = m_tracks[static_cast<std::size_t>(track)];
        return t.active ? &t.current : nullptr;
    }
    int trackCount() const { return static_cast<int>(m_tracks.size()); }
    // Changes whenever what the tracks play or where they are in it may have changed.
    std::uint64_t version() const { return m_version; }

    // Advances every track by `delta` seconds, firing events and completions. Inline: every
    // skeleton is advanced every frame, and most steps only move its tracks on.
    void Update(float delta) {
        if (!(delta >= 0)) return;
        ++m_version;
        // Only a callback, under AdvanceTrack, can add or clear tracks: then the list is found again.
        for (Track *t = m_tracks.data(), *end = t + m_tracks.size(); t != end; ++t) {
            if (MoveOnQuietly(*t, delta)) continue;
            const auto i = static_cast<std::size_t>(t - m_tracks.data());
            AdvanceTrack(static_cast<int>(i), delta);
            if (i + 1 >= m_tracks.size()) return;
            t = m_tracks.data() + i;
            end = m_tracks.data() + m_tracks.size();
        }
    }

    EventListeners& events() { return m_events; }
    CompleteListeners& completions() { return m_completions; }

private:
    struct Track {
        bool active = false;
        TrackEntry current;
        std::deque<TrackEntry> queue;
    };
    const AnimationData* Find(const std::string& name) const;
    TrackEntry MakeEntry(int track, const AnimationData* anim, bool loop, float delay);
    Track& TrackAt(int track);
    // Fires what the current entry passes up to its track time; false when a callback replaced it.
    bool FireUpTo(int track, float upTo);
    // The m_nextDue of an entry that has fired up to its m_firedUpTo.
    static float NextDue(const TrackEntry& e);
    // Fixes when the first queued entry starts, once it is next in line.
    static void ScheduleNext(Track& t);
    void AdvanceTrack(int track, float delta);
    // Most steps of a track switch nothing and pass nothing to fire: AdvanceTrack's result without
    // its walk. False, with nothing changed, for any other step.
    static bool MoveOnQuietly(Track& t, float delta) {
        if (!t.active || !t.queue.empty()) return false;
        TrackEntry& e = t.current;
        const float upTo = e.trackTime + delta;
        if (!(upTo >= 0 && upTo > e.m_firedUpTo && upTo < e.m_nextDue)) return false;
        e.trackTime = upTo;
        e.m_firedUpTo = upTo;
        return true;
    }
    bool IsCurrent(int track, std::uint64_t serial) const;

    const SkeletonData* m_data;
    std::vector<Track> m_tracks;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_version = 0;
    EventListeners m_events;
    CompleteListeners m_completions;
};

}  // namespace engine
