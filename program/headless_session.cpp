// HeadlessSession: boot, frames and shutdown on the null back-end.
#include "program/headless_session.h"

#include <filesystem>

#include "app/game_application.h"
#include "engine/engine.h"
#include "engine/store/file_store.h"
#include "program/desktop_host.h"
#include "program/startup.h"

namespace autoplay {

// Boots the engine on null back-ends, launches the game in a chosen scene and steps it frame by
// frame on a simulated clock. A start ends any earlier launch before booting anew, a frame moves
// the director and the clock by the same interval, and a stop shuts the director down. The
// back-ends and the store are members whose addresses are handed over at boot, so they must
// outlive the running engine; the destructor therefore stops before they go.
HeadlessSession::HeadlessSession(const ProgramOptions& options) : options_(options) {
    // Progress lives as long as the session: levels won in one run open the next ones.
    if (options_.dataDir.empty())
        store_ = std::make_unique<engine::MemoryStore>();
    else
        store_ = std::make_unique<engine::FileStore>(std::filesystem::path(options_.dataDir) /
                                                     "store.txt");
}

HeadlessSession::~HeadlessSession() { stop(); }

bool HeadlessSession::start(const std::string& startScene, int level, std::string& error) {
    stop();
    engine::clearRecentLogLines();
    engine::gameRandom().reset();
    // The host of the headless program: the exit dialogue exists (and is declined); no adverts,
    // so the loading scene runs its full time.
    host_.clearAnswers();
    host_.setAnswer("showExitDialogue", engine::HostAnswer::done());

    engine::Services services;
    services.platform = &platform_;
    services.renderer = nullptr;
    services.audio = &audio_;
    services.store = store_.get();
    services.host = &host_;
    services.assetRoot = findAssetRoot(options_.assetsDir).string();
    engine::Director& director = engine::Director::getInstance();
    director.boot(services);
    director.setFrameSize(engine::Size(float(options_.width), float(options_.height)));
    // Set before the launch, so that the stop() after a failed scene build shuts the director down
    // instead of returning at once.
    started_ = true;

    // The scene and level go into a copy, which leaves options_ as given for the next start.
    ProgramOptions launch = options_;
    launch.startScene = startScene;
    launch.level = level;
    auto report = std::make_shared<StartReport>();
    configureFirstScene(launch, report);
    applyWebAddresses(options_);
    GameApplication& application = GameApplication::launch();
    application.initContextAttributes();
    application.applicationDidFinishLaunching();
    // The factory is static and would otherwise outlast this launch.
    GameApplication::firstSceneFactory = nullptr;
    // Read after the launch, so that an interval set while launching is the one frame() steps by.
    interval_ = director.getAnimationInterval();
    frames_ = 0;
    if (!report->error.empty()) {
        error = report->error;
        stop();
        return false;
    }
    return true;
}

void HeadlessSession::stop() {
    if (!started_) return;
    engine::Director::getInstance().shutdown();
    started_ = false;
    // Comes after the shutdown, so that calls recorded during it are dropped too.
    forgetRecordedCalls();
}

void HeadlessSession::frame() {
    engine::Director::getInstance().frame(static_cast<float>(interval_));
    platform_.advanceClock(interval_);
    ++frames_;
}

engine::EventDispatcher& HeadlessSession::input() {
    return engine::Director::getInstance().getEventDispatcher();
}

void HeadlessSession::forgetRecordedCalls() {
    audio_.clearCalls();
    host_.clearCalls();
}

} // namespace autoplay
