// The headless run on the engine's null back-end.
#include "program/headless_runner.h"

#include <memory>

#include "app/game_application.h"
#include "engine/audio/null_audio.h"
#include "engine/engine.h"
#include "engine/platform/null/null_platform.h"
#include "engine/store/file_store.h"
#include "program/desktop_host.h"
#include "program/script_player.h"
#include "program/shot_renderer.h"
#include "program/startup.h"
#include "program/state_dump.h"

namespace {

// The null host set up like the desktop one: the exit dialogue exists (and is declined); the
// advertising methods only with --host-interstitial.
void configureHost(engine::NullHost& host, const HostOptions& options) {
    host.setAnswer("showExitDialogue", engine::HostAnswer::done());
    if (!options.interstitialClosedAfter) return;
    for (const std::string& method : advertisingMethods())
        host.setAnswer(method, engine::HostAnswer::done());
    host.setAnswer("isInterstialClosed", engine::HostAnswer::boolean(false));
}

std::vector<std::string> methodNames(const engine::NullHost& host) {
    std::vector<std::string> names;
    for (const auto& call : host.calls())
        names.push_back(call.method);
    return names;
}

} // namespace

HeadlessResult runHeadless(const ProgramOptions& options, const std::vector<ReplayEvent>& events) {
    HeadlessResult result;
    engine::clearRecentLogLines(); // the dump's log is this run's
    engine::NullPlatform platform;
    engine::NullAudio audio;
    engine::NullHost host;
    configureHost(host, options.host);
    std::unique_ptr<engine::KeyValueStore> store;
    if (options.dataDir.empty())
        store = std::make_unique<engine::MemoryStore>();
    else
        store = std::make_unique<engine::FileStore>(std::filesystem::path(options.dataDir) /
                                                    "store.txt");

    engine::Services services;
    services.platform = &platform;
    services.renderer = nullptr; // nothing is drawn but the shots
    services.audio = &audio;
    services.store = store.get();
    services.host = &host;
    services.assetRoot = findAssetRoot(options.assetsDir).string();

    engine::Director& director = engine::Director::getInstance();
    director.boot(services);
    director.setFrameSize(engine::Size(float(options.width), float(options.height)));
    auto report = std::make_shared<StartReport>();
    configureFirstScene(options, report);
    applyWebAddresses(options);

    GameApplication& application = GameApplication::launch();
    application.initContextAttributes();
    application.applicationDidFinishLaunching();
    GameApplication::firstSceneFactory = nullptr;
    if (!report->error.empty()) {
        result.exitCode = 2;
        result.error = "cannot start in the scene '" + options.startScene + "': " + report->error;
        director.shutdown();
        return result;
    }

    std::unique_ptr<ShotRenderer> shooter;
    if (!options.shots.empty()) {
        std::string error;
        shooter = createShotRenderer(options.width, options.height, error);
        if (!shooter) {
            result.exitCode = 1;
            result.error = "cannot take screenshots: " + error;
            director.shutdown();
            return result;
        }
    }

    std::optional<InterstitialStub> interstitial;
    if (options.host.interstitialClosedAfter)
        interstitial.emplace(*options.host.interstitialClosedAfter);
    auto updateInterstitial = [&](double now) {
        if (!interstitial) return;
        if (!interstitial->isShown() && host.callCount("showAdmobInterstitial") > 0)
            interstitial->shown(now);
        host.setAnswer("isInterstialClosed",
                       engine::HostAnswer::boolean(interstitial->isClosed(now)));
    };

    ScriptPlayer player(events, options.shots, options.runFor);
    const double interval = director.getAnimationInterval();
    double now = 0;
    while (true) {
        player.dispatchDue(now, director.getEventDispatcher());
        updateInterstitial(now);
        for (const ShotRequest& shot : player.takeDueShots(now)) {
            std::string error;
            if (shooter->shoot(shot.file, error)) {
                engine::logInfo("wrote the frame at %.3f s to '%s'", now, shot.file.c_str());
            } else {
                engine::logError("%s", error.c_str());
                result.exitCode = 1;
                result.error = error;
            }
        }
        if (player.isFinished(now)) break;
        director.frame(float(interval));
        platform.advanceClock(interval);
        ++result.frames;
        // Counting frames instead of summing steps keeps long runs on the exact schedule.
        now = double(result.frames) * interval;
        updateInterstitial(now);
    }
    result.time = now;
    shooter.reset();

    DumpSources sources;
    sources.time = now;
    sources.sounds = audio.effectsPlayed();
    sources.urls = platform.openedUrls();
    sources.hostCalls = methodNames(host);
    result.state = buildStateDump(sources);
    if (!options.dumpStateFile.empty()) {
        std::string error;
        if (!writeStateDump(options.dumpStateFile, result.state, error)) {
            engine::logError("%s", error.c_str());
            result.exitCode = 1;
            result.error = error;
        }
    }
    director.shutdown();
    return result;
}
