// Replay scripts: recorded input, one event a line, played back at simulated times.
//
//   T down X Y     a finger touches the screen at design point (X, Y)
//   T move X Y     it moves there
//   T up X Y       it is lifted there
//   T cancel       the system takes the touch away
//   T key back     the back key is pressed and released
//
// Touch events name their finger by a number after the word, 1 to 10 (`T down2 X Y`, `T cancel3`);
// the bare word is finger 1. Finger n is touch id n - 1.
//
// T is in simulated seconds since start, never earlier than the line before; X and Y are design
// points within -10000..10000. '#' starts a comment; blank lines are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class EventDispatcher;
}

struct ReplayEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyBack };
    double time = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
    int finger = 1; // touch events: 1 to kReplayMaxFinger
    int line = 0;   // where it was written, for messages
};

// Parses a whole script. On the first malformed line returns false with error
// "FILE:LINE: what is wrong" and leaves `out` empty.
bool parseReplay(std::string_view text, const std::string& fileName, std::vector<ReplayEvent>& out,
                 std::string& error);

// Reads and parses a script file (or a pipe); a file that can't be read, a folder and a file over
// kReplayMaxBytes are errors too.
bool loadReplayFile(const std::string& path, std::vector<ReplayEvent>& out, std::string& error);

// Hands one event to the dispatcher (the finger's touch id; the back key as a press and a release).
void dispatchReplayEvent(const ReplayEvent& event, engine::EventDispatcher& dispatcher);

// The event's name as written in scripts ("down", "key back").
const char* replayKindName(ReplayEvent::Kind kind);

// Limits that keep a hostile script from running for ages or sending points to infinity.
constexpr double kReplayMaxTime = 86400.0;
constexpr float kReplayMaxCoordinate = 10000.0f;
constexpr int kReplayMaxFinger = 10;
// A script of a whole day of touches is a few MB; a longer file is not a script.
constexpr size_t kReplayMaxBytes = 16u << 20;
