// Timing of scripted runs.
#include "program/script_player.h"

#include <algorithm>

// Hands out a run's input and screenshots as simulated time advances, and settles when the run
// ends. Two cursors move only forward through the lists, so each item comes out once. Shots are
// sorted here, stably; events must arrive in time order, because the last one sets the default end
// and dispatching stops at the first not yet due.
ScriptPlayer::ScriptPlayer(std::vector<ReplayEvent> events, std::vector<ShotRequest> shots,
                           std::optional<double> runFor)
    : events_(std::move(events)), shots_(std::move(shots)) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const ShotRequest& a, const ShotRequest& b) { return a.time < b.time; });
    if (runFor)
        endTime_ = *runFor;
    else if (!events_.empty())
        endTime_ = events_.back().time + 1.0;
    else
        endTime_ = 10.0;
    // With a run time of 5 and a shot at 12, the end moves to 12.
    if (!shots_.empty()) endTime_ = std::max(endTime_, shots_.back().time);
}

void ScriptPlayer::dispatchDue(double time, engine::EventDispatcher& dispatcher) {
    while (nextEvent_ < events_.size() && events_[nextEvent_].time <= time + kTimeEpsilon) {
        dispatchReplayEvent(events_[nextEvent_], dispatcher);
        ++nextEvent_;
    }
}

std::vector<ShotRequest> ScriptPlayer::takeDueShots(double time) {
    std::vector<ShotRequest> due;
    while (nextShot_ < shots_.size() && shots_[nextShot_].time <= time + kTimeEpsilon)
        due.push_back(shots_[nextShot_++]);
    return due;
}
