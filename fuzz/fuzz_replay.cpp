// Fuzzes the replay-script parser: a script is accepted whole, with events in time order inside
// the limits and their line numbers rising, or refused with one message naming the file and the
// line, and no events.
#include <cmath>
#include <cstdint>

#include "engine/input/event_dispatcher.h"
#include "fuzz_support.h"
#include "program/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script = fuzz::text(data, size);
    std::vector<ReplayEvent> events{ReplayEvent{}};
    std::string error;
    if (!parseReplay(script, "fuzz.replay", events, error)) {
        FUZZ_CHECK(events.empty());
        FUZZ_CHECK(fuzz::startsWith(error, "fuzz.replay:"));
        return 0;
    }
    FUZZ_CHECK(error.empty());
    double previousTime = 0;
    int previousLine = 0;
    for (const ReplayEvent& e : events) {
        FUZZ_CHECK(e.time >= previousTime && e.time <= kReplayMaxTime);
        FUZZ_CHECK(e.line > previousLine);
        FUZZ_CHECK(std::isfinite(e.x) && std::fabs(e.x) <= kReplayMaxCoordinate);
        FUZZ_CHECK(std::isfinite(e.y) && std::fabs(e.y) <= kReplayMaxCoordinate);
        FUZZ_CHECK(replayKindName(e.kind)[0] != '?');
        previousTime = e.time;
        previousLine = e.line;
    }
    // Playing the events into a dispatcher without a scene drops them safely, in any order.
    engine::EventDispatcher dispatcher;
    for (const ReplayEvent& e : events)
        dispatchReplayEvent(e, dispatcher);
    return 0;
}
