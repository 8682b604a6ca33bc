// Finger: one finger that plays. A gesture is queued as touch events and handed to the event
// dispatcher one frame apart, as a finger would give them: down, a run of moves at a bounded
// speed, a short rest, up. The bot and the monkey act only through fingers; what they send can
// be written as a replay script. Each finger has its own touch id, so several can be down at once.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class EventDispatcher;
}

namespace autoplay {

class Finger {
  public:
    enum class Kind { Down, Move, Up, Cancel, KeyBack, Pause };

    struct Pace {
        float pointsPerFrame = 18; // top speed of a move (1,800 points a second at 100 frames)
        int minMoves = 4;          // even a short drag is several moves
        int holdFrames = 2;        // between down and the first move
        int restFrames = 3;        // after the last move, before up
        int afterFrames = 3;       // after up, before the next gesture may start
    };
    // As fast as the kitchen takes touches: the upper bound of what a level allows.
    static Pace quickPace() { return Pace{}; }
    // A practised player: 800 points a second, a moment to press and lift, and three tenths of a
    // second to look and choose between gestures.
    static Pace humanPace() { return Pace{8, 6, 6, 5, 30}; }
    // "human" or "quick"; false for anything else.
    static bool paceNamed(const std::string& name, Pace& pace);

    Finger() = default;
    explicit Finger(Pace pace, int touchId = 0) : pace_(pace), id_(touchId) {}

    // Nothing is queued: the next gesture may be planned.
    bool idle() const { return queue_.empty(); }
    bool fingerDown() const { return down_; }
    const Pace& pace() const { return pace_; }
    int touchId() const { return id_; }

    // Down at the first point, moves along the path (straight segments, at most the pace's speed),
    // a rest of `restFrames` (the pace's when negative), up at the last point.
    void drag(const std::vector<engine::Vec2>& path, int restFrames = -1);
    // Down and up at one point, `holdFrames` apart.
    void tap(engine::Vec2 at, int holdFrames = -1);
    // Down, the moves of `path`, then the system takes the touch away.
    void dragThenCancel(const std::vector<engine::Vec2>& path);
    // The back key, pressed and released.
    void back();
    // Nothing happens for `frames` frames.
    void pause(int frames);

    // Hands the next queued event, if any, to the dispatcher. `now` is the simulated time of the
    // frame about to run; it is written to the replay script.
    void tick(engine::EventDispatcher& dispatcher, double now);

    // Writes every event sent from now on as a line of a replay script; null stops.
    void record(std::FILE* script) { script_ = script; }
    unsigned long long gestures() const { return gestures_; }

  private:
    struct Event {
        Kind kind;
        engine::Vec2 at;
    };
    void push(Kind kind, engine::Vec2 at = {}) { queue_.push_back({kind, at}); }
    void moveAlong(const std::vector<engine::Vec2>& path);
    void write(const Event& event, double now);

    Pace pace_;
    int id_ = 0; // touch id; written in scripts as finger id + 1 (the bare word is finger 1)
    std::deque<Event> queue_;
    bool down_ = false;
    std::FILE* script_ = nullptr;
    unsigned long long gestures_ = 0;
};

} // namespace autoplay
