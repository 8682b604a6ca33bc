// tarvolin in the browser: the game on a WebGL canvas, with Web Audio and localStorage. The page
// shell (web/index.html) preloads the first scenes' assets into /assets before main runs and
// fetches the rest after the first frame.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "app/game_application.h"
#include "app/game_session.h"
#include "app/stand_in_host.h"
#include "app/state_dump.h"
#include "engine/engine.h"
#include "engine/platform/web/local_storage_store.h"
#include "engine/platform/web/web_audio.h"
#include "engine/platform/web/web_console.h"
#include "engine/platform/web/web_glue.h"
#include "engine/platform/web/web_loop.h"
#include "engine/platform/web/web_platform.h"
#include "engine/render/gl/gl_renderer.h"

namespace {

constexpr const char* kAssetRoot = "/assets";

// The page has no host app around it: no exit dialogue, and no advertising network, so the
// loading scene shows for the host's short time. The page may name a first scene as the desktop
// program's --start and --level do (the page's address: ?start=playing&level=3), and names the
// picture set it downloaded.
SessionSettings pageSettings(int argc, char** argv) {
    SessionSettings settings;
    settings.assetRoot = kAssetRoot;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--start") settings.startScene = value;
        if (option == "--level") settings.level = std::atoi(value.c_str());
        // The picture set the page downloaded (only that one is in the file system).
        if (option == "--asset-scale") settings.assetScale = value == "2" ? 2 : 1;
    }
    return settings;
}

HostSettings pageHost() {
    HostSettings settings;
    settings.exitDialogue = false;
    return settings;
}

// Everything lives as long as the page: the browser keeps calling the loop after main returns.
struct WebGame {
    explicit WebGame(SessionSettings settings) : settings(std::move(settings)) {}
    SessionSettings settings;
    engine::WebPlatform platform;
    engine::GlRenderer renderer;
    engine::WebAudio audio{kAssetRoot};
    engine::LocalStorageStore store;
    StandInHost host{pageHost(), {}};
    GameSession session{settings, SessionBackEnds{&platform, &renderer, &audio, &store, &host,
                                                  [this] { return audio.effectsStarted(); },
                                                  [this] { return platform.openedUrls(); },
                                                  [this] { return host.calls(); }}};
};

WebGame* game = nullptr;

} // namespace

// The game's state as JSON (the desktop program's state dump), for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tarvolin_state() {
    static std::string json;
    const double time = engine::Director::getInstance().getTotalTime();
    json = game ? game->session.stateDump(time) : buildStateDump(DumpSources{time, {}, {}, {}});
    return json.c_str();
}

// Another tab (or the installed app beside it) stored progress: it comes into this one's store,
// so that what this tab shows and saves next keeps it.
extern "C" EMSCRIPTEN_KEEPALIVE void tarvolin_storage_changed() {
    if (game) game->store.reload();
}

// The game's clock in seconds, cheaper to ask every frame than the whole state.
extern "C" EMSCRIPTEN_KEEPALIVE double tarvolin_time() {
    return engine::Director::getInstance().getTotalTime();
}

int main(int argc, char** argv) {
    engine::logToBrowserConsole();
    game = new WebGame(pageSettings(argc, argv));
    game->session.start();
    engine::Director::getInstance().getAssets().setArrivalCheck([](std::string_view stage) {
        return tarvolin_page_assets_arrived(std::string(stage).c_str()) != 0;
    });
    if (!game->platform.hasView()) {
        const std::string why = game->platform.lastError().empty() ? "no canvas to draw on"
                                                                   : game->platform.lastError();
        engine::logError("the game cannot start: %s", why.c_str());
        tarvolin_page_no_graphics(why.c_str());
        return 1;
    }

    auto* loop = new engine::WebLoop(game->platform, game->session.application(), &game->audio);
    loop->start(engine::WebLoop::Hooks{
        [](unsigned long long frames) {
            if (frames == 1) tarvolin_page_first_frame();
        },
        [] { game->renderer.contextRestored(); },
    });
    return 0;
}

#endif // __EMSCRIPTEN__
