/*
 * Plays animations on numbered tracks and reports the events and completions their time passes.
 * AdvanceTrack moves a track through as many queued switches as the step reaches, and FireUpTo
 * calls the listeners for the stretch of time just covered. Listeners may change the tracks while
 * they run, so after a callback the code looks the track up again and compares serials instead of
 * trusting a reference. NextDue caches a bound that lets quiet steps skip the search.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Lower than a first event at time 0, which therefore passes the strict "later than what has
// fired" test. As a next due time it forces a full check.
constexpr float kNotStarted = std::numeric_limits<float>::lowest();
// One step fires at most this many cycles of a looping animation; a huge step over a short loop
// would otherwise flood the listeners.
constexpr int kMaxCyclesPerStep = 256;
// Queued animations that may start within one step (each of zero length would start the next).
constexpr int kMaxSwitchesPerStep = 64;
}  // namespace

float TrackEntry::animationTime() const {
    const float d = animation->duration;
    // Covers a start delay, when trackTime is negative, and keeps a zero length away from fmod.
    // With a length of 2, track time 5 gives 1 in a loop and 2 otherwise.
    if (trackTime <= 0 || d <= 0) return 0;
    if (!loop) return std::min(trackTime, d);
    return std::fmod(trackTime, d);
}

void AnimationState::SetData(const SkeletonData* data) {
    ++m_version;
    m_data = data;
    // The entries point to animations of the previous data, so they cannot outlast the change. The
    // new data is not owned either and must outlive its use here.
    ClearTracks();
}

const AnimationData* AnimationState::Find(const std::string& name) const {
    const AnimationData* anim = m_data ? m_data->FindAnimation(name) : nullptr;
    if (!anim)
        Log::Warning("skeleton \"", m_data ? m_data->name() : std::string("(none)"), "\" has no animation \"",
                     name, "\"");
    return anim;
}

TrackEntry AnimationState::MakeEntry(int track, const AnimationData* anim, bool loop, float delay) {
    TrackEntry e;
    e.trackIndex = track;
    e.animation = anim;
    e.loop = loop;
    e.delay = std::max(0.0f, delay);
    // A fresh serial tells a replacement from the entry before it, even when the same animation is
    // set again.
    e.m_serial = m_nextSerial++;
    e.m_firedUpTo = kNotStarted;
    return e;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (static_cast<std::size_t>(track) >= m_tracks.size())
        m_tracks.resize(static_cast<std::size_t>(track) + 1);
    return m_tracks[static_cast<std::size_t>(track)];
}

bool AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return false;
    const AnimationData* anim = Find(name);
    if (!anim) return false;
    ++m_version;
    Track& t = TrackAt(track);
    t.active = true;
    t.current = MakeEntry(track, anim, loop, 0);
    t.queue.clear();
    return true;
}

bool AnimationState::SetAnimation(int track, const std::string& name) {
    // Looked up without Find, so an unknown name is warned about once, by the overload called
    // next.
    const AnimationData* anim = m_data ? m_data->FindAnimation(name) : nullptr;
    return SetAnimation(track, name, anim && anim->loop);
}

bool AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track < 0) return false;
    const AnimationData* anim = Find(name);
    if (!anim) return false;
    ++m_version;
    Track& t = TrackAt(track);
    TrackEntry entry = MakeEntry(track, anim, loop, delay);
    if (t.active) {
        t.queue.push_back(entry);
        ScheduleNext(t);
        return true;
    }
    // Nothing to follow: the delay counts from now.
    entry.trackTime = -entry.delay;
    entry.delay = 0;
    t.active = true;
    t.current = entry;
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return;
    ++m_version;
    // Reset in place, so the other tracks keep their numbers.
    m_tracks[static_cast<std::size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() {
    ++m_version;
    m_tracks.clear();
}

bool AnimationState::IsCurrent(int track, std::uint64_t serial) const {
    const TrackEntry* e = GetCurrent(track);
    return e && e->m_serial == serial;
}

void AnimationState::ScheduleNext(Track& t) {
    // A start time of 0 or more is already fixed; queuing further animations must not move it.
    if (t.queue.empty() || t.queue.front().m_startAt >= 0) return;
    const TrackEntry& e = t.current;
    const float d = e.duration();
    // The current entry's next completion from what has fired; a finished one counts from now.
    float completion = std::max(d, e.trackTime);
    // A loop of length 2 that has fired up to 3 next completes at (1 + 1) * 2 = 4. At exactly 4
    // that completion has already fired, so the answer is 6.
    if (e.loop) completion = d > 0 ? (std::floor(std::max(0.0f, e.m_firedUpTo) / d) + 1) * d : e.trackTime;
    t.queue.front().m_startAt = std::max(0.0f, completion + t.queue.front().delay);
}

// Each round either plays up to the next switch and carries the rest of the step into the new
// entry, or spends the rest and returns. From 0.9 in an animation of length 1 with another queued
// without delay, a step of 0.3 uses 0.1 and starts the next one with 0.2. If the rounds run out,
// the remaining time is dropped.
void AnimationState::AdvanceTrack(int track, float delta) {
    float remaining = delta;
    for (int switches = 0; switches <= kMaxSwitchesPerStep; ++switches) {
        Track& t = m_tracks[static_cast<std::size_t>(track)];
        if (!t.active) return;
        TrackEntry& e = t.current;
        if (!t.queue.empty()) {
            const float switchAt = std::max(t.queue.front().m_startAt, e.trackTime);
            if (e.trackTime + remaining >= switchAt) {
                remaining -= switchAt - e.trackTime;
                e.trackTime = switchAt;
                // Fires the old entry's last moments, its completion included, before the switch.
                // If a callback replaced the entry, the rest of the step is dropped.
                if (!FireUpTo(track, switchAt)) return;
                Track& same = m_tracks[static_cast<std::size_t>(track)];
                // The queue still has its front: whatever removes queued entries also replaces the
                // current one, and FireUpTo would have returned false.
                same.current = same.queue.front();
                same.current.delay = 0;
                same.current.m_startAt = -1;
                same.queue.pop_front();
                ScheduleNext(same);
                continue;
            }
        }
        e.trackTime += remaining;
        FireUpTo(track, e.trackTime);
        return;
    }
}

float AnimationState::NextDue(const TrackEntry& e) {
    const AnimationData& anim = *e.animation;
    const float from = e.m_firedUpTo;
    const float d = anim.duration;
    float next = std::numeric_limits<float>::infinity();
    if (!e.loop) {
        for (const EventData& ev : anim.events)
            if (ev.time > from) next = std::min(next, ev.time);
        if (d > from) next = std::min(next, d);
        // Infinity once everything has fired, so a held animation no longer needs a search.
        return next;
    }
    // A zero-length loop completes on every step.
    if (d <= 0) return kNotStarted;
    // The times are worked out as FireUpTo works them out, so the bound holds to the last bit. Two
    // cycles from the one FireUpTo starts at; none of a later cycle lies below where it starts.
    const int first = from <= 0 ? 0 : static_cast<int>(std::floor(from / d));
    float earliest = 0;
    for (const EventData& ev : anim.events) earliest = std::min(earliest, ev.time);
    // Only an event with a negative time lowers this bound: at -0.25 in a loop of length 2, cycle
    // 3 first fires at 5.75, not 6.
    next = static_cast<float>(first + 2) * d + earliest;
    for (int cycle = first; cycle <= first + 1; ++cycle) {
        const float start = static_cast<float>(cycle) * d;
        for (const EventData& ev : anim.events)
            if (const float at = start + ev.time; at > from) next = std::min(next, at);
        if (const float end = start + d; end > from) next = std::min(next, end);
    }
    return next;
}

// Covers times after m_firedUpTo up to and including upTo, so adjoining steps neither repeat nor
// miss a moment. Events go out in list order, so time order relies on the list being sorted.
bool AnimationState::FireUpTo(int track, float upTo) {
    TrackEntry& current = m_tracks[static_cast<std::size_t>(track)].current;
    if (upTo < 0 || !(upTo > current.m_firedUpTo)) return true;
    // Most steps pass nothing to fire.
    if (upTo < current.m_nextDue) {
        current.m_firedUpTo = upTo;
        return true;
    }
    // Listeners get this copy, because a callback may replace the entry or move the track list.
    // The reference above must not be used after the first callback.
    TrackEntry entry = current;
    const std::uint64_t serial = entry.m_serial;
    const AnimationData& anim = *entry.animation;
    const float from = entry.m_firedUpTo;
    const float d = anim.duration;

    // Records progress before each callback, so a callback that advances the state again does not
    // fire the same moment twice; false when the callback replaced the entry.
    auto fired = [&](float time) {
        if (!IsCurrent(track, serial)) return false;
        TrackEntry& e = m_tracks[static_cast<std::size_t>(track)].current;
        e.m_firedUpTo = time;
        e.m_nextDue = kNotStarted;
        return true;
    };
    auto fireEvent = [&](const EventData& ev, float time) {
        if (!fired(time)) return false;
        // An earlier callback may have advanced the track, so the copy's time is refreshed.
        entry.trackTime = m_tracks[static_cast<std::size_t>(track)].current.trackTime;
        m_events.Invoke(entry, ev);
        return IsCurrent(track, serial);
    };
    auto fireComplete = [&](float time) {
        if (!fired(time)) return false;
        entry.trackTime = m_tracks[static_cast<std::size_t>(track)].current.trackTime;
        m_completions.Invoke(entry);
        return IsCurrent(track, serial);
    };

    if (!entry.loop || d <= 0) {
        // One pass (a zero-length loop completes once per step).
        const bool once = !entry.loop;
        for (const EventData& ev : anim.events) {
            const bool due = once ? (ev.time > from && ev.time <= upTo) : true;
            if (due && !fireEvent(ev, ev.time)) return false;
        }
        if ((!once || (d > from && d <= upTo)) && !fireComplete(d)) return false;
    } else {
        // The test also keeps the huge negative not-started value out of the conversion to int.
        int cycle = from <= 0 ? 0 : static_cast<int>(std::floor(from / d));
        const int lastCycle = static_cast<int>(std::floor(upTo / d));
        // Keeps the latest cycles: with a length of 0.5 and a jump to 500, firing starts at cycle
        // 1000 - 256 = 744. Earlier ones are skipped for good, since progress is then set to upTo.
        cycle = std::max(cycle, lastCycle - kMaxCyclesPerStep);
        // With length 2, an event at 0.5 and a step from 1 to 4.6, this fires the completion at 2,
        // the event at 2.5, the completion at 4 and the event at 4.5.
        for (; cycle <= lastCycle; ++cycle) {
            const float start = static_cast<float>(cycle) * d;
            for (const EventData& ev : anim.events) {
                const float at = start + ev.time;
                if (at > from && at <= upTo && !fireEvent(ev, at)) return false;
            }
            const float end = start + d;
            if (end > from && end <= upTo && !fireComplete(end)) return false;
        }
    }
    if (!IsCurrent(track, serial)) return false;
    TrackEntry& done = m_tracks[static_cast<std::size_t>(track)].current;
    done.m_firedUpTo = upTo;
    // Worked out after m_firedUpTo is set, because the search starts from it; later steps below
    // this time take the short way.
    done.m_nextDue = NextDue(done);
    return true;
}

}  // namespace engine
