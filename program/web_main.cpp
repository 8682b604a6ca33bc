// tarvolin in the browser: the game on a WebGL canvas, with Web Audio and localStorage. The page
// shell (web/index.html) preloads the assets into /assets before main runs.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <string>

#include "app/game_application.h"
#include "app/game_session.h"
#include "app/state_dump.h"
#include "engine/engine.h"
#include "engine/platform/web/local_storage_store.h"
#include "engine/platform/web/web_audio.h"
#include "engine/platform/web/web_glue.h"
#include "engine/platform/web/web_loop.h"
#include "engine/platform/web/web_platform.h"
#include "engine/render/gl/gl_renderer.h"

namespace {

constexpr const char* kAssetRoot = "/assets";

// The page has no host app around it: no exit dialogue, and no advertising network, so the
// loading scene shows for the host's short time.
SessionSettings pageSettings() {
    SessionSettings settings;
    settings.assetRoot = kAssetRoot;
    settings.host.exitDialogue = false;
    return settings;
}

// Everything lives as long as the page: the browser keeps calling the loop after main returns.
struct WebGame {
    engine::WebPlatform platform;
    engine::GlRenderer renderer;
    engine::WebAudio audio{kAssetRoot};
    engine::LocalStorageStore store;
    GameSession session{pageSettings(), SessionBackEnds{&platform,
                                                        &renderer,
                                                        &audio,
                                                        &store,
                                                        [this] { return audio.effectsStarted(); },
                                                        [this] { return platform.openedUrls(); },
                                                        {}}};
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

int main() {
    game = new WebGame();
    game->session.start();
    if (!game->platform.hasView()) {
        const std::string why = game->platform.lastError().empty() ? "no canvas to draw on"
                                                                   : game->platform.lastError();
        engine::logError("the game cannot start: %s", why.c_str());
        tarvolin_page_fail(why.c_str());
        return 1;
    }

    auto* loop = new engine::WebLoop(game->platform, game->session.application(), &game->audio);
    loop->start(engine::WebLoop::Hooks{[](unsigned long long frames) {
        if (frames == 1) tarvolin_page_first_frame();
    }});
    return 0;
}

#endif // __EMSCRIPTEN__
