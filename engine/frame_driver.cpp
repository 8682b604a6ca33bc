// The frame pacing and the background/foreground sequence of every back-end's loop.
#include "engine/frame_driver.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/director.h"

namespace engine {

FrameDriver::FrameDriver(Application& application, AudioEngine* audio, double dueShare)
    : application_(application), audio_(audio), dueShare_(dueShare) {}

void FrameDriver::setAway(unsigned reason, bool on) {
    const unsigned before = away_;
    away_ = on ? (away_ | reason) : (away_ & ~reason);
    // Only the change between no reason and some reason acts. With reason 1 held, adding 2 makes
    // the mask 3 and calls nothing; the game returns only when both bits are cleared.
    if (before == 0 && away_ != 0) {
        application_.applicationDidEnterBackground();
        if (audio_) audio_->pauseAll();
    } else if (before != 0 && away_ == 0) {
        if (audio_) audio_->resumeAll();
        application_.applicationWillEnterForeground();
        // Time spent away does not count: the level clock must not jump.
        restart_ = true;
    }
}

bool FrameDriver::playing() const { return away_ == 0 && Director::getInstance().isAnimating(); }

std::optional<double> FrameDriver::due(double now) {
    if (!playing()) {
        restart_ = true;
        return std::nullopt;
    }
    const double interval = Director::getInstance().getAnimationInterval();
    if (restart_) {
        // Puts the last frame one interval back, so however long the gap was, the elapsed time
        // comes out as one interval.
        last_ = now - interval;
        restart_ = false;
    }
    const double elapsed = now - last_;
    if (elapsed < interval * dueShare_) return std::nullopt;
    // Takes the real time even when the step is cut: after a 2 second stall the frame steps 0.25
    // and the other 1.75 seconds are dropped, not caught up.
    last_ = now;
    return std::min(elapsed, kMaxFrameStep);
}

double FrameDriver::untilDue(double now) const {
    const double interval = Director::getInstance().getAnimationInterval();
    return std::max(0.0, interval * dueShare_ - (now - last_));
}

} // namespace engine
