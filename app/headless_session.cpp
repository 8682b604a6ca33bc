// HeadlessSession: the null back-ends around a game session, and the frame steps.
#include "app/headless_session.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/store/file_store.h"

namespace {

// A dataDir of "saves" gives the file saves/store.txt.
std::unique_ptr<engine::KeyValueStore> storeIn(const std::string& dataDir) {
    if (dataDir.empty()) return std::make_unique<engine::MemoryStore>(false);
    return std::make_unique<engine::FileStore>(std::filesystem::path(dataDir) / "store.txt");
}

} // namespace

// Members are built in the order of their declaration, so the back-ends exist before game_ takes
// their addresses, and game_ is destroyed first, while its stop() can still use them. The clock
// hook reads frames_ and interval_, which are set after host_, so it must not be called during
// construction.
HeadlessSession::HeadlessSession(SessionSettings settings, const HostSettings& host,
                                 const std::string& dataDir)
    : store_(storeIn(dataDir)),
      host_(host, StandInHost::Hooks{[this] { return now(); }, nullptr, nullptr}),
      game_(std::move(settings), SessionBackEnds{&platform_, nullptr, &audio_, store_.get(), &host_,
                                                 [this] { return audio_.effectsPlayed(); },
                                                 [this] { return platform_.openedUrls(); },
                                                 [this] { return host_.calls(); }}) {}

bool HeadlessSession::start(std::string& error) {
    // A later start is a new run, as a new process would be.
    if (starts_++ > 0) engine::clearRecentLogLines();
    forgetRecordedCalls();
    // Back to zero before the launch, so that now() reads 0 while the first scene is built.
    frames_ = 0;
    const bool started = game_.start();
    // Read after the start because launching is what sets the interval.
    interval_ = engine::Director::getInstance().getAnimationInterval();
    if (!started) {
        error = game_.startError();
        // A failed start leaves the game running on a blank scene; stopping it makes started()
        // false.
        game_.stop();
    }
    return started;
}

// The frame runs on the time before the step: now() is 0 during the first frame, and 1.5 once 150
// frames of 0.01 are done.
void HeadlessSession::frame() {
    engine::Director::getInstance().frame(static_cast<float>(interval_));
    platform_.advanceClock(interval_);
    ++frames_;
}

void HeadlessSession::forgetRecordedCalls() {
    audio_.clearCalls();
    host_.clearCalls();
}
