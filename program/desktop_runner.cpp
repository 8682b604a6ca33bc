// The windowed run: SDL window, GL renderer, SDL_mixer sound and the save file.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "app/game_application.h"
#include "app/game_session.h"
#include "app/stand_in_host.h"
#include "app/state_dump.h"
#include "engine/assets/picture_workers.h"
#include "engine/engine.h"
#include "engine/platform/sdl/desktop_loop.h"
#include "engine/platform/sdl/png_writer.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/store/file_store.h"
#include "program/program.h"
#include "program/script_player.h"
#include "program/startup.h"

namespace {

constexpr const char* kHeadlessHint = "to run without a window use --headless, for example: "
                                      "tarvolin --headless --run-for 10 --dump-state -";

bool hasDisplay() {
    return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") ||
           std::getenv("WAYLAND_DISPLAY");
}

bool askYesNo(SDL_Window* parent, const std::string& question) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, parent,  "Tarvolin", question.c_str(),
        SDL_arraysize(buttons),     buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::logWarning("cannot show the exit dialogue: %s", SDL_GetError());
        return false;
    }
    return pressed == 1;
}

} // namespace

int runDesktop(const ProgramOptions& options, const std::vector<ReplayEvent>& events) {
    if (!hasDisplay()) {
        std::cerr << "tarvolin: no display to open a window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set); "
                  << kHeadlessHint << "\n";
        return 1;
    }
    engine::clearRecentLogLines(); // the dump's log is this run's
    const SessionSettings settings = sessionSettings(options);
    engine::SdlPlatform platform(
        engine::SdlWindowOptions{options.width, options.height, options.fullscreen, false, true});
    // SDL's video starts before any thread of ours: its start may fork the session bus's launcher,
    // and a child forked while a worker holds an allocator's lock can hang the start for good. A
    // failure here is told by the window's creation below.
    platform.startVideo();
    // Pictures decode on workers ahead of the frames that show them (the first scene's while the
    // window is made); a few threads are plenty for a scene's pictures.
    engine::PictureWorkers::start(int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1));
    engine::GlRenderer renderer;
    // The sound device opens once the first frame is on screen (see the loop's hooks).
    engine::SdlAudio audio(settings.assetRoot, false);
    engine::FileStore store(options.dataDir.empty()
                                ? engine::FileStore::defaultPath()
                                : std::filesystem::path(options.dataDir) / "store.txt");
    engine::DesktopLoop* loopForQuit = nullptr;
    StandInHost host(hostSettings(options),
                     StandInHost::Hooks{nullptr,
                                        [&platform](const std::string& question) {
                                            return askYesNo(platform.window(), question);
                                        },
                                        [&loopForQuit] {
                                            if (loopForQuit) loopForQuit->quit();
                                        }});
    SessionBackEnds backEnds{&platform, &renderer, &audio, &store, &host};
    backEnds.soundsStarted = [&audio] { return audio.effectsStarted(); };
    backEnds.urlsOpened = [&platform] { return platform.openedUrls(); };
    backEnds.hostCalls = [&host] { return host.calls(); };
    GameSession session(settings, backEnds);
    const bool started = session.start();

    int status = 0;
    // SDL falls back to drawing into memory when the display can't be reached: no window at all.
    const std::string driver = platform.videoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (platform.hasView() && (driver == "offscreen" || driver == "dummy") &&
        (!asked || driver != asked)) {
        const char* display =
            std::getenv("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
        std::cerr << "tarvolin: cannot open a window on the display '" << (display ? display : "")
                  << "'; " << kHeadlessHint << "\n";
        status = 1;
    } else if (!platform.hasView()) {
        std::cerr << "tarvolin: "
                  << (platform.lastError().empty() ? "no window" : platform.lastError()) << "; "
                  << kHeadlessHint << "\n";
        status = 1;
    } else if (!started) {
        std::cerr << "tarvolin: cannot start in the scene '" << options.startScene
                  << "': " << session.startError() << "\n";
        status = 2;
    }
    if (status != 0) {
        session.stop();
        renderer.releaseGl();
        platform.destroyView();
        return status;
    }

    engine::Director& director = engine::Director::getInstance();
    engine::DesktopLoop loop(platform, session.application(), &audio);
    loopForQuit = &loop;
    ScriptPlayer player(events, options.shots, options.runFor);
    engine::DesktopLoop::Hooks hooks;
    // For the scene-change benchmark (TARVOLIN_FRAME_TIMES=FILE): each frame's work, from its
    // input to its present, in milliseconds beside the director's time, written at the end.
    const char* frameTimesFile = std::getenv("TARVOLIN_FRAME_TIMES");
    std::vector<std::pair<double, double>> frameTimes;
    std::chrono::steady_clock::time_point frameStart;
    hooks.beforeFrame = [&](double time) {
        frameStart = std::chrono::steady_clock::now();
        player.dispatchDue(time, session.input());
    };
    hooks.afterDraw = [&](double time) {
        for (const ShotRequest& shot : player.takeDueShots(time)) {
            engine::Image image;
            std::string error;
            if (!renderer.readPixels(image) || !engine::writePng(image, shot.file, error)) {
                engine::logError("cannot write the frame at %.3f s to '%s': %s", time,
                                 shot.file.c_str(),
                                 error.empty() ? "nothing was drawn" : error.c_str());
                status = 1;
            }
        }
    };
    // For the start-up benchmark (TARVOLIN_STAMP_FIRST_FRAME=1): the moment the first frame was
    // presented, on the realtime clock in nanoseconds, as the start-up peer prints it.
    const char* stamp = std::getenv("TARVOLIN_STAMP_FIRST_FRAME");
    bool stamped = !(stamp && *stamp == '1');
    hooks.finished = [&](double time) {
        if (frameTimesFile)
            frameTimes.emplace_back(time, std::chrono::duration<double, std::milli>(
                                              std::chrono::steady_clock::now() - frameStart)
                                              .count());
        if (!stamped) {
            stamped = true;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::cout << "first frame shown at "
                      << static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec
                      << std::endl;
        }
        if (options.runFor && time + ScriptPlayer::kTimeEpsilon >= *options.runFor) return true;
        // Opening a sound device can take a good part of a second: not before the first frame.
        audio.openDevice();
        return false;
    };
    loop.run(hooks);
    loopForQuit = nullptr;
    if (frameTimesFile) {
        std::ofstream out(frameTimesFile);
        for (const auto& [time, ms] : frameTimes)
            out << time << ' ' << ms << '\n';
        if (!out) engine::logError("cannot write the frame times to '%s'", frameTimesFile);
    }

    if (!options.dumpStateFile.empty()) {
        std::string error;
        if (!writeStateDump(options.dumpStateFile, session.stateDump(director.getTotalTime()),
                            error)) {
            std::cerr << "tarvolin: " << error << "\n";
            status = 1;
        }
    }
    session.stop();
    renderer.releaseGl();
    platform.destroyView();
    return status;
}
