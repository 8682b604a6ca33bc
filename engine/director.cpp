#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "engine/action/action_manager.h"
#include "engine/application.h"
#include "engine/assets/asset_root.h"
#include "engine/assets/font.h"
#include "engine/assets/particle_config.h"
#include "engine/assets/picture_workers.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/audio/null_audio.h"
#include "engine/base/affine.h"
#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/host/host.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/null/null_platform.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"
#include "engine/time/scheduler.h"

namespace engine {

namespace {
constexpr Size kDefaultDesign{960, 640};
constexpr double kDefaultInterval = 1.0 / 60.0;
// Accumulated frame times may fall a hair short of the fade's length.
constexpr double kFadeEpsilon = 1e-6;
} // namespace

// Everything the director owns beside the engine context (which holds the timers, actions,
// listeners and caches). It lives as long as the process (the director is never destroyed).
struct Director::State {
    EngineContext& context = EngineContext::get();

    // Stand-ins for back-ends a boot did not provide.
    NullPlatform nullPlatform;
    NullAudio nullAudio;
    MemoryStore memoryStore;
    NullHost nullHost;

    Ref<Scene> running;
    Ref<Scene> pending;
    bool hasPending = false;
    float pendingFade = 0;
    Ref<Scene> outgoing; // the frozen scene of a cross-fade
    double fadeDuration = 0;
    double fadeElapsed = 0;
    // Pictures of the pending scene (decoding ahead), and those the switch waits for: its fade
    // starts once they are decoded and the renderer has them ready (the old scene alone on screen
    // and the clock stopped until then), for a while at most.
    std::vector<Ref<Texture>> pendingPictures;
    std::vector<Ref<Texture>> awaitedPictures;
    double waitedFor = 0;
    // The fade's old scene is frozen: once a frame has drawn it into its layer and the renderer
    // still holds that layer, later frames of the fade only composite it.
    bool outgoingDrawn = false;

    DrawList drawList; // reused every frame
};

Director& Director::getInstance() {
    // Deliberately never destroyed: nodes held by static objects may be released after main.
    static Director* director = new Director();
    return *director;
}

Director::Director() : state_(std::make_unique<State>()) {}

Director::~Director() = default;

void Director::boot(const Services& services) {
    if (booted_) {
        logWarning("Director::boot: already booted; shutting down first");
        shutdown();
    }
    services_ = services;
    state_->context.assets().setRoot(services.assetRoot);
    // The picture set is chosen when the first picture is read: by then the back-end has said
    // how large the frame is.
    const int asked = services.assetScale;
    state_->context.textures().setPictureScaleChooser([this, asked] {
        if (asked == 1 || asked == 2) return asked;
        return getContentScale() >= kDenseSetFrom ? 2 : 1;
    });
    booted_ = true;
}

void Director::shutdown() {
    State& s = *state_;
    // Scenes go first: their nodes unregister from the scheduler, actions and dispatcher.
    s.pending.reset();
    s.hasPending = false;
    if (s.outgoing) {
        s.outgoing->cleanup();
        s.outgoing.reset();
    }
    if (s.running) {
        if (s.running->isRunning()) s.running->onExit();
        s.running->cleanup();
        s.running.reset();
    }
    publishFrame(); // no scene runs any more
    s.fadeDuration = s.fadeElapsed = 0;
    s.pendingPictures.clear();
    s.awaitedPictures.clear();
    EngineContext& context = s.context;
    context.scheduler().unscheduleAll();
    context.actions().removeAllActions();
    context.dispatcher().removeAllListeners();
    context.dispatcher().setEnabled(true);
    context.spriteFrames().clear();
    context.textures().clear();
    context.textures().setPictureScaleChooser(nullptr);
    context.fonts().clear();
    context.particles().clear();
    s.drawList.clear();
    context.assets().setRoot({});
    context.assets().setArrivalCheck(nullptr);

    services_ = Services();
    booted_ = false;
    viewCreated_ = false;
    frameSize_ = kDefaultDesign;
    design_ = kDefaultDesign;
    policy_ = ResolutionPolicy::ExactFit;
    updateView();
    paused_ = false;
    animating_ = true;
    interval_ = kDefaultInterval;
    totalTime_ = 0;
    frames_ = 0;
    publishFrame();
}

void Director::publishFrame() {
    EngineContext::Frame frame;
    frame.visibleSize = getVisibleSize();
    frame.totalTime = totalTime_;
    frame.runningScene = state_->running.get();
    frame.inTransition = isInTransition();
    frame.contentScale = getContentScale();
    state_->context.setFrame(frame);
}

Scheduler& Director::getScheduler() { return state_->context.scheduler(); }
ActionManager& Director::getActionManager() { return state_->context.actions(); }
EventDispatcher& Director::getEventDispatcher() { return state_->context.dispatcher(); }
TextureCache& Director::getTextureCache() { return state_->context.textures(); }
SpriteFrameCache& Director::getSpriteFrameCache() { return state_->context.spriteFrames(); }
FontCache& Director::getFontCache() { return state_->context.fonts(); }
AssetRoot& Director::getAssets() { return state_->context.assets(); }
AudioEngine& Director::getAudio() { return services_.audio ? *services_.audio : state_->nullAudio; }
KeyValueStore& Director::getStore() {
    return services_.store ? *services_.store : state_->memoryStore;
}
Host& Director::getHost() { return services_.host ? *services_.host : state_->nullHost; }
Platform& Director::getPlatform() {
    return services_.platform ? *services_.platform : state_->nullPlatform;
}

// --- view ---

bool Director::createView(const std::string& name) {
    if (viewCreated_) return true;
    viewCreated_ = getPlatform().createView(name, Application::getContextAttributes());
    if (!viewCreated_)
        logError("Director::createView: the platform could not create '%s'", name.c_str());
    // Known from now on, before the first scene reads a picture (the set is chosen by it).
    const Size pixels = getPlatform().drawableSize();
    if (viewCreated_ && pixels.width > 0 && pixels.height > 0) setFrameSize(pixels);
    return viewCreated_;
}

void Director::setFrameSize(Size pixels) {
    if (!(pixels.width > 0) || !(pixels.height > 0)) {
        logError("Director::setFrameSize: invalid size %g x %g", double(pixels.width),
                 double(pixels.height));
        return;
    }
    frameSize_ = pixels;
    updateView();
    publishFrame();
}

float Director::getContentScale() const {
    if (!(design_.width > 0) || !(design_.height > 0)) return 1;
    return std::min(frameSize_.width / design_.width, frameSize_.height / design_.height);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0) || !(height > 0)) {
        logError("Director::setDesignResolutionSize: invalid size %g x %g", double(width),
                 double(height));
        return;
    }
    design_ = Size(width, height);
    policy_ = policy;
    updateView();
    publishFrame();
}

void Director::updateView() {
    view_ = Rect(Vec2(), design_);
    if (policy_ != ResolutionPolicy::Uniform) return;
    // The smaller of the two scales keeps the whole design area on screen; the other axis shows
    // more of design space, shared equally between its two sides.
    const float scale =
        std::min(frameSize_.width / design_.width, frameSize_.height / design_.height);
    if (!(scale > 0) || !std::isfinite(scale)) return;
    const Size shown(frameSize_.width / scale, frameSize_.height / scale);
    view_ = Rect((design_.width - shown.width) / 2, (design_.height - shown.height) / 2,
                 shown.width, shown.height);
}

Vec2 Director::convertToDesign(Vec2 framePixel) const {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return framePixel;
    return Vec2(view_.origin.x + framePixel.x * view_.size.width / frameSize_.width,
                view_.origin.y + view_.size.height -
                    framePixel.y * view_.size.height / frameSize_.height);
}

// --- scenes ---

namespace {

// Where picture workers run, the pictures a scene shows as it stands start decoding at once, the
// largest first; gives every picture it shows, for the renderer to get ready while a switch to
// the scene waits.
std::vector<Ref<Texture>> decodePicturesAhead(Scene& scene) {
    if (!PictureWorkers::running()) return {};
    DrawList list;
    scene.visit(list, Affine::identity(), 255);
    std::vector<Texture*> textures;
    for (const DrawCommand& command : list.commands())
        if (command.texture) textures.push_back(command.texture);
    // The largest first: the workers take them while the frame decodes small ones itself.
    auto area = [](const Texture* t) { return int64_t(t->getWidth()) * t->getHeight(); };
    std::stable_sort(textures.begin(), textures.end(),
                     [&](const Texture* a, const Texture* b) { return area(a) > area(b); });
    std::vector<Ref<Texture>> pictures;
    std::unordered_set<const Texture*> seen;
    for (Texture* texture : textures) {
        if (!seen.insert(texture).second) continue;
        texture->decodeAhead();
        pictures.emplace_back(texture);
    }
    return pictures;
}

// The longest a switch waits for its scene's pictures, in seconds of frames (not of game time).
constexpr double kLongestPictureWait = 0.25;
// The renderer's work a waiting frame spends getting those pictures ready (uploads), so that the
// frame stays short and the fade's first frame has nothing new to upload.
constexpr double kPreparingBudget = 0.004;

} // namespace

void Director::runWithScene(const Ref<Scene>& scene) {
    if (!scene) {
        logError("Director::runWithScene: null scene");
        return;
    }
    if (state_->running || state_->hasPending) {
        replaceScene(scene);
        return;
    }
    decodePicturesAhead(*scene);
    state_->running = scene;
    publishFrame();
    scene->onEnter();
}

void Director::replaceScene(const Ref<Scene>& scene) { replaceScene(scene, 0.0f); }

void Director::replaceScene(const Ref<Scene>& scene, float fadeSeconds) {
    if (!scene) {
        logError("Director::replaceScene: null scene");
        return;
    }
    state_->pendingPictures = decodePicturesAhead(*scene);
    state_->pending = scene;
    state_->hasPending = true;
    state_->pendingFade = std::isfinite(fadeSeconds) && fadeSeconds > 0 ? fadeSeconds : 0.0f;
}

Scene* Director::getRunningScene() const { return state_->running.get(); }

bool Director::isInTransition() const { return state_->outgoing != nullptr; }

float Director::getTransitionProgress() const {
    const State& s = *state_;
    if (!s.outgoing || s.fadeDuration <= 0) return 1.0f;
    double p = s.fadeElapsed / s.fadeDuration;
    return static_cast<float>(p < 0 ? 0 : p > 1 ? 1 : p);
}

namespace {

// The frozen scene of a cross-fade is released once the fade is over.
void endFade(Ref<Scene>& outgoing, double& duration, double& elapsed) {
    Ref<Scene> old = std::move(outgoing); // leaves outgoing empty
    duration = elapsed = 0;
    if (old) old->cleanup();
}

} // namespace

void Director::applyPendingScene() {
    State& s = *state_;
    if (!s.hasPending) return;
    Ref<Scene> next = std::move(s.pending);
    s.pending.reset();
    s.hasPending = false;
    const float fade = s.pendingFade;
    std::vector<Ref<Texture>> pictures = std::move(s.pendingPictures);
    s.pendingPictures.clear();
    s.awaitedPictures.clear();
    if (next == s.running) return;

    // A new switch cuts short a fade still running.
    endFade(s.outgoing, s.fadeDuration, s.fadeElapsed);

    // A save that failed is tried again at every change of scene.
    getStore().retrySave();

    Ref<Scene> old = s.running;
    // The scene that stops lets go of the fingers it holds, while it still runs: each gesture
    // ends as cancelled, and none of its handlers hears anything afterwards.
    if (old && old->isRunning()) s.context.dispatcher().cancelTouchesOf(old.get());
    if (old && old->isRunning()) old->onExit();
    s.running = next;
    if (old && (fade > 0 || !pictures.empty())) {
        // The old scene stays, frozen, to be drawn under the fade (or, while the new scene's
        // pictures are on their way or being uploaded, alone; a switch without a fade then ends at
        // once).
        s.outgoing = old;
        s.fadeDuration = fade;
        s.fadeElapsed = 0;
        s.awaitedPictures = std::move(pictures);
        s.waitedFor = 0;
        s.outgoingDrawn = false;
    } else if (old) {
        old->cleanup();
    }
    publishFrame();
    next->onEnter();
}

// --- time ---

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        logError("Director::setAnimationInterval: invalid interval %g", seconds);
        return;
    }
    interval_ = seconds;
}

void Director::frame(float dt) {
    if (!animating_) return;
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0; // a broken clock must not poison timers
    State& s = *state_;
    getStore().continuePendingSave();
    applyPendingScene();
    // A switch waiting for its new scene's pictures stops the clock: nothing moves and the old
    // scene alone is drawn, so the game's time runs on as if those frames had not been.
    if (s.outgoing && waitingForPictures(dt)) {
        drawAgain();
        return;
    }
    if (!paused_) {
        s.context.scheduler().update(dt);
        s.context.actions().update(dt);
    }
    // The fade runs on while paused: input is off until it ends, and a pause taken during it
    // must not leave the game deaf.
    if (s.outgoing) {
        s.fadeElapsed += dt;
        if (s.fadeElapsed + kFadeEpsilon >= s.fadeDuration)
            endFade(s.outgoing, s.fadeDuration, s.fadeElapsed);
    }
    totalTime_ += dt;
    ++frames_;
    publishFrame();
    drawAgain();
}

bool Director::waitingForPictures(double dt) {
    State& s = *state_;
    auto& awaited = s.awaitedPictures;
    s.waitedFor += dt;
    if (s.waitedFor > kLongestPictureWait) awaited.clear();
    if (awaited.empty()) return false;
    // The renderer gets what has arrived ready (a little each frame); the wait is over when every
    // picture has arrived and is ready.
    const bool prepared =
        !services_.renderer || services_.renderer->prepare(awaited, kPreparingBudget);
    const bool arrived = std::none_of(awaited.begin(), awaited.end(),
                                      [](const Ref<Texture>& t) { return t->pixelsPending(); });
    // It lasts a frame at least, which draws the old scene into its layer for the fade.
    if (prepared && arrived && s.outgoingDrawn) awaited.clear();
    return !awaited.empty();
}

void Director::drawAgain() {
    if (!services_.renderer) return;
    State& s = *state_;
    const bool outgoingHeld =
        s.outgoing && s.outgoingDrawn && services_.renderer->holdsLayer(0, frameSize_);
    buildDrawList(s.drawList, outgoingHeld);
    // The draw list is shifted so that the view's lower-left corner is its origin: the
    // renderer maps (0, 0)-(view size) onto the frame.
    services_.renderer->render(s.drawList, frameSize_, view_.size);
    s.outgoingDrawn = s.outgoing != nullptr;
}

void Director::buildDrawList(DrawList& list) const { buildDrawList(list, false); }

void Director::buildDrawList(DrawList& list, bool outgoingHeld) const {
    const State& s = *state_;
    list.clear();
    const Affine root = Affine::translation(-view_.origin.x, -view_.origin.y);
    // The frozen old scene goes into layer 0, unless the renderer still holds it from before.
    auto drawOutgoing = [&] {
        if (outgoingHeld) return;
        list.beginLayer(0);
        s.outgoing->visit(list, root, 255);
        list.endLayer();
    };
    if (s.outgoing && !s.awaitedPictures.empty()) {
        // The fade has not started: its new scene waits for its pictures, and the old scene shows
        // alone, drawn through the layer the fade will take it from (so that the fade's first
        // frame, while the renderer holds the layer, only draws the new scene).
        drawOutgoing();
        list.compositeLayer(0, 255);
    } else if (s.outgoing && s.running) {
        // Both scenes draw offscreen; the new one is laid down whole and the old one fades out
        // over it, which amounts to old * (1 - p) + new * p. The old scene is frozen: while the
        // renderer holds its layer from an earlier frame of the fade, it is not drawn again.
        drawOutgoing();
        list.beginLayer(1);
        s.running->visit(list, root, 255);
        list.endLayer();
        float p = getTransitionProgress();
        list.compositeLayer(1, 255);
        list.compositeLayer(0, static_cast<uint8_t>(std::lround(255.0 * (1.0 - p))));
    } else if (s.running) {
        s.running->visit(list, root, 255);
    }
    list.finish();
}

// --- URLs ---

namespace {

// Why the URL can't be opened, or null when it can.
const char* urlRefusal(const std::string& url) {
    if (url.empty()) return "empty";
    if (url[0] == '-') return "leading '-'";
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return "control character";
        if (c == ' ') return "space";
    }
    auto startsWithNoCase = [&url](const char* prefix) {
        size_t i = 0;
        for (; prefix[i]; ++i) {
            if (i >= url.size()) return false;
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    size_t hostStart;
    if (startsWithNoCase("https://"))
        hostStart = 8;
    else if (startsWithNoCase("http://"))
        hostStart = 7;
    else
        return "not an http or https URL";
    size_t authorityEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, authorityEnd == std::string::npos ? std::string::npos
                                                                : authorityEnd - hostStart);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        host = close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) return "empty host";
    return nullptr;
}

} // namespace

bool isOpenableUrl(const std::string& url) { return urlRefusal(url) == nullptr; }

bool Director::openURL(const std::string& url) {
    if (const char* why = urlRefusal(url)) {
        logError("refused to open URL '%s': %s", printableForLog(url).c_str(), why);
        return false;
    }
    if (!getPlatform().openURL(url)) {
        logError("could not open URL '%s'", url.c_str());
        return false;
    }
    return true;
}

} // namespace engine
