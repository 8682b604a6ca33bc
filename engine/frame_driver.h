// FrameDriver: what every back-end's loop does around Director::frame, written once. It paces
// the frames to the director's animation interval and runs the background/foreground sequence.
// The back-end keeps only what is its own: where events and display frames come from, how it
// waits, and what it does before and after a frame.
#pragma once

#include <optional>

namespace engine {

class Application;
class AudioEngine;

class FrameDriver {
  public:
    // Longest step one frame may take: after a stall the game slows down instead of jumping.
    static constexpr double kMaxFrameStep = 0.25;

    // A frame is due once `dueShare` of the animation interval has gone by since the last one: 1
    // for a loop that waits for its time; less for one called at the display's rate, so that a
    // display a little faster than the interval draws every callback while one twice as fast
    // draws every other. `audio` may be null.
    FrameDriver(Application& application, AudioEngine* audio, double dueShare = 1.0);

    // The game is away while any reason holds; reasons are the back-end's own bits. The first
    // reason sends the application and its sound to the background, the last one gone brings them
    // back, and the time away does not count.
    void setAway(unsigned reason, bool on);
    unsigned away() const { return away_; }

    // Frames run: nothing holds the game away and the director animates.
    bool playing() const;
    // The step of a frame at `now` (seconds of the back-end's monotonic clock), or none when no
    // frame is due: the game is not playing, or it is too early. The first frame after a pause
    // steps one interval.
    std::optional<double> due(double now);
    // Seconds from `now` until a frame comes due (after due() found it too early).
    double untilDue(double now) const;
    // The next frame steps one interval, whatever the clock says (after a wait that must not
    // count).
    void restartClock() { restart_ = true; }

  private:
    Application& application_;
    AudioEngine* audio_;
    double dueShare_;
    unsigned away_ = 0;
    bool restart_ = true;
    double last_ = 0; // the last frame's time
};

} // namespace engine
