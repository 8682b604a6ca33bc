// Finger: gestures as touch events, one a frame.
#include "bot/finger.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event_dispatcher.h"
#include "engine/input/key_code.h"

namespace autoplay {

// An unknown name leaves `pace` as it was, so the caller's earlier value stands. The match is
// exact, including case.
bool Finger::paceNamed(const std::string& name, Pace& pace) {
    if (name == "human")
        pace = humanPace();
    else if (name == "quick")
        pace = quickPace();
    else
        return false;
    return true;
}

// Starts at the second point because the caller has already queued Down at the first. A path of
// one point queues nothing here.
void Finger::moveAlong(const std::vector<engine::Vec2>& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        const engine::Vec2 from = path[i - 1], to = path[i];
        const float length = (to - from).length();
        // Rounding up keeps each move within the pace: 100 points at 18 a frame give 6 moves of
        // about 16.7. The floor of 1 keeps the division away from zero.
        int steps = static_cast<int>(std::ceil(length / std::max(1.0f, pace_.pointsPerFrame)));
        // The minimum applies to the whole gesture, spread over its first segment.
        if (i == 1) steps = std::max(steps, pace_.minMoves);
        // Two equal points have length 0 and would give 0 steps; one move is still sent for them.
        steps = std::max(steps, 1);
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            push(Kind::Move, from + (to - from) * t);
        }
    }
}

// Only fills the queue; tick() sends the events later. An empty path returns before it is counted
// as a gesture.
void Finger::drag(const std::vector<engine::Vec2>& path, int restFrames) {
    if (path.empty()) return;
    ++gestures_;
    push(Kind::Down, path.front());
    for (int i = 0; i < pace_.holdFrames; ++i)
        push(Kind::Pause);
    if (path.size() == 1) {
        // A path of one point still sends one move, made on the spot.
        push(Kind::Move, path.front());
    } else {
        moveAlong(path);
    }
    // Zero is a real choice here, up straight after the last move; only a negative value takes the
    // pace's rest.
    const int rest = restFrames < 0 ? pace_.restFrames : restFrames;
    for (int i = 0; i < rest; ++i)
        push(Kind::Pause);
    push(Kind::Up, path.back());
    // These pauses keep idle() false, so a caller that waits for it leaves a gap before the next
    // gesture.
    for (int i = 0; i < pace_.afterFrames; ++i)
        push(Kind::Pause);
}

// Sends no move at all. At the human pace a default tap takes 38 ticks: down, 6 pauses, up, 30
// pauses.
void Finger::tap(engine::Vec2 at, int holdFrames) {
    ++gestures_;
    push(Kind::Down, at);
    const int hold = holdFrames < 0 ? pace_.holdFrames : holdFrames;
    for (int i = 0; i < hold; ++i)
        push(Kind::Pause);
    push(Kind::Up, at);
    for (int i = 0; i < pace_.afterFrames; ++i)
        push(Kind::Pause);
}

void Finger::dragThenCancel(const std::vector<engine::Vec2>& path) {
    if (path.empty()) return;
    ++gestures_;
    push(Kind::Down, path.front());
    for (int i = 0; i < pace_.holdFrames; ++i)
        push(Kind::Pause);
    if (path.size() > 1) moveAlong(path);
    // Follows the last move without a rest and carries no position, as touchCancelled() takes only
    // the touch id.
    push(Kind::Cancel);
    for (int i = 0; i < pace_.afterFrames; ++i)
        push(Kind::Pause);
}

// One queued event stands for both press and release, so tick() sends the two in the same frame.
void Finger::back() {
    ++gestures_;
    push(Kind::KeyBack);
    for (int i = 0; i < pace_.afterFrames; ++i)
        push(Kind::Pause);
}

// Not counted as a gesture; zero or a negative number queues nothing.
void Finger::pause(int frames) {
    for (int i = 0; i < frames; ++i)
        push(Kind::Pause);
}

void Finger::write(const Event& event, double now) {
    if (!script_) return;
    // Finger 1 writes the bare words, the others add their number.
    char finger[16] = "";
    // Touch id 0 leaves the suffix empty and writes "down"; id 1 writes "down2".
    if (id_ > 0 && id_ < 99) std::snprintf(finger, sizeof finger, "%d", id_ + 1);
    switch (event.kind) {
    case Kind::Down:
        // Nine significant digits are enough to read a float back unchanged.
        std::fprintf(script_, "%.6f down%s %.9g %.9g\n", now, finger, event.at.x, event.at.y);
        break;
    case Kind::Move:
        std::fprintf(script_, "%.6f move%s %.9g %.9g\n", now, finger, event.at.x, event.at.y);
        break;
    case Kind::Up:
        std::fprintf(script_, "%.6f up%s %.9g %.9g\n", now, finger, event.at.x, event.at.y);
        break;
    case Kind::Cancel:
        std::fprintf(script_, "%.6f cancel%s\n", now, finger);
        break;
    case Kind::KeyBack:
        std::fprintf(script_, "%.6f key back\n", now);
        break;
    // A pause leaves no line; it shows only as the gap between the times of its neighbours.
    case Kind::Pause:
        break;
    }
}

void Finger::tick(engine::EventDispatcher& dispatcher, double now) {
    if (queue_.empty()) return;
    const Event event = queue_.front();
    // Taken off the queue before it is dispatched, so whatever the dispatcher calls sees the queue
    // without this event.
    queue_.pop_front();
    write(event, now);
    switch (event.kind) {
    case Kind::Down:
        // Set before the dispatcher is called, so fingerDown() is already right while the touch is
        // being handled.
        down_ = true;
        dispatcher.touchBegan(id_, event.at);
        break;
    case Kind::Move:
        dispatcher.touchMoved(id_, event.at);
        break;
    case Kind::Up:
        down_ = false;
        dispatcher.touchEnded(id_, event.at);
        break;
    case Kind::Cancel:
        down_ = false;
        dispatcher.touchCancelled(id_);
        break;
    case Kind::KeyBack:
        dispatcher.keyPressed(engine::KeyCode::Back);
        dispatcher.keyReleased(engine::KeyCode::Back);
        break;
    case Kind::Pause:
        break;
    }
}

} // namespace autoplay
