// Scheduler: timers keyed by (target, key).
//
// A timer of interval i fires once per elapsed interval: several times in one frame when the
// frame's dt spans several intervals (each call receives i as its elapsed time; interval 0 fires
// once a frame with dt). Time is accumulated in double precision so that a 0.01 s timer under a
// 0.01 s frame fires exactly once a frame. Targets are opaque (any RefCounted) and are retained
// while their timer fires, so a call-back may release its own target.
//
// Timers fire in the order they were first scheduled. A timer scheduled during update() (from a
// call-back) starts counting time in the next frame. A target's paused state lives as long as it
// has timers; the paused flag of schedule() applies when the target has none yet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires repeat + 1 times (kRepeatForever: without end), first after delay + interval.
    // Scheduling an existing (target, key) again updates its interval and keeps it.
    void schedule(Callback callback, RefCounted* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const RefCounted* target);
    void unscheduleAllForTarget(const RefCounted* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const RefCounted* target) const;

    void pauseTarget(const RefCounted* target);
    void resumeTarget(const RefCounted* target);
    bool isTargetPaused(const RefCounted* target) const;

    void update(float dt);
    // Total time the scheduler has advanced.
    double getElapsed() const { return elapsed_; }

  private:
    struct Timer;
    Timer* find(const std::string& key, const RefCounted* target) const;
    void fire(Timer& timer, float dt);
    void kill(Timer* timer);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    double elapsed_ = 0;
    uint64_t frame_ = 0; // stamps timers so that those scheduled during an update wait a frame
    bool updating_ = false;
};

} // namespace engine
