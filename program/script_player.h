// ScriptPlayer: the timed parts of a scripted run: replay events to dispatch, shots to take and
// the time to stop, all in simulated seconds.
#pragma once

#include <vector>

#include "program/options.h"
#include "program/replay.h"

namespace engine {
class EventDispatcher;
}

class ScriptPlayer {
  public:
    // Times closer than this count as equal: simulated time is a sum of frame steps.
    static constexpr double kTimeEpsilon = 1e-6;

    ScriptPlayer(std::vector<ReplayEvent> events, std::vector<ShotRequest> shots,
                 std::optional<double> runFor);

    // Dispatches every event due by `time`, in order.
    void dispatchDue(double time, engine::EventDispatcher& dispatcher);
    // The shots due by `time`, each handed out once.
    std::vector<ShotRequest> takeDueShots(double time);
    // The script ends at --run-for, else one second after the last event, else after ten
    // seconds; never before the last shot.
    bool isFinished(double time) const { return time + kTimeEpsilon >= endTime_; }

  private:
    std::vector<ReplayEvent> events_;
    std::vector<ShotRequest> shots_;
    size_t nextEvent_ = 0, nextShot_ = 0;
    double endTime_ = 10;
};
