// The scheduler: a flat list of timers in the order they were scheduled.
//
// Like the action manager, update() never erases from the list while it walks it; unscheduled
// timers are marked dead and swept afterwards, and a dead timer's call-back is destroyed only once
// the list is consistent again (destroying it can release a node that calls back in here).
#include "engine/time/scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace engine {

namespace {

// Frame times arrive as floats: a hundred frames of a nominal 0.01 s sum to a little under 1 s.
// A timer fires when it is within this fraction of its interval, and the shortfall is forgiven
// (time since the last firing never goes negative), so the error cannot build up over many
// intervals. An interval equal to the frame time still fires exactly once a frame.
constexpr double kDueTolerance = 1e-6;

double nonNegative(float seconds) { return seconds > 0 ? double(seconds) : 0.0; }

} // namespace

struct Scheduler::Timer {
    Callback callback;
    RefCounted* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned fired = 0;
    double sinceLast = 0; // time since the last firing, or since scheduling
    uint64_t frame = 0;   // the frame it was scheduled in
    bool paused = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Emptied first: a call-back destroyed here may call back in and must find no timers.
    std::vector<std::unique_ptr<Timer>> timers;
    timers.swap(timers_);
}

Scheduler::Timer* Scheduler::find(const std::string& key, const RefCounted* target) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, RefCounted* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) {
        logError("Scheduler::schedule: empty call-back for '%s'", key.c_str());
        return;
    }
    if (Timer* existing = find(key, target)) {
        existing->interval = nonNegative(interval);
        return;
    }
    // The target's other timers decide whether it is paused.
    for (const auto& t : timers_) {
        if (!t->dead && t->target == target) {
            paused = t->paused;
            break;
        }
    }
    auto t = std::make_unique<Timer>();
    t->callback = std::move(callback);
    t->target = target;
    t->key = key;
    t->interval = nonNegative(interval);
    t->delay = nonNegative(delay);
    t->repeat = repeat;
    t->frame = frame_;
    t->paused = paused;
    timers_.push_back(std::move(t));
}

void Scheduler::kill(Timer* timer) {
    timer->dead = true;
    if (updating_) return; // swept by update()
    auto found =
        std::find_if(timers_.begin(), timers_.end(),
                     [timer](const std::unique_ptr<Timer>& t) { return t.get() == timer; });
    // Out of the list before it is destroyed: its call-back may call back in here.
    std::unique_ptr<Timer> gone = std::move(*found);
    timers_.erase(found);
}

void Scheduler::unschedule(const std::string& key, const RefCounted* target) {
    if (Timer* t = find(key, target)) kill(t);
}

void Scheduler::unscheduleAllForTarget(const RefCounted* target) {
    for (const auto& t : timers_)
        if (t->target == target) t->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (const auto& t : timers_)
        t->dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const RefCounted* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const RefCounted* target) {
    for (const auto& t : timers_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const RefCounted* target) {
    for (const auto& t : timers_)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(const RefCounted* target) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target) return t->paused;
    return false;
}

void Scheduler::fire(Timer& t, float dt) {
    t.sinceLast += dt;
    // Catch up: one call per interval that has gone by. Each call may unschedule or pause the
    // timer, or change its interval.
    while (!t.dead && !t.paused) {
        const double due = (t.fired == 0 ? t.delay : 0.0) + t.interval;
        if (due > 0 && t.sinceLast < due * (1.0 - kDueTolerance)) break;
        const bool everyFrame = !(t.interval > 0);
        t.sinceLast = everyFrame ? 0.0 : std::max(0.0, t.sinceLast - due);
        if (t.fired < std::numeric_limits<unsigned>::max()) ++t.fired;
        // Marked dead before its last call, so that the call-back may schedule the same key anew.
        if (t.repeat != kRepeatForever && t.fired > t.repeat) t.dead = true;
        t.callback(everyFrame ? dt : static_cast<float>(t.interval));
        if (everyFrame) break;
    }
}

void Scheduler::update(float dt) {
    // A programmer's error: stops debug and sanitizer builds; a release build refuses it.
    assert(!updating_ && "Scheduler::update: called from inside an update");
    if (updating_) {
        logError("Scheduler::update: called from inside an update");
        return;
    }
    updating_ = true;
    ++frame_;
    elapsed_ += dt;
    // Indices, not iterators: call-backs may schedule new timers while we walk.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused || t->frame == frame_) continue;
        // A target nobody owns yet (count 0) must not be retained: releasing it would delete it.
        Ref<RefCounted> keep;
        if (t->target && t->target->referenceCount() > 0) keep = Ref<RefCounted>(t->target);
        fire(*t, dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    // The dead are destroyed only once the list is consistent again.
    std::vector<std::unique_ptr<Timer>> dead;
    size_t out = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->dead)
            dead.push_back(std::move(timers_[i]));
        else if (out++ != i)
            timers_[out - 1] = std::move(timers_[i]);
    }
    timers_.resize(out);
}

} // namespace engine
