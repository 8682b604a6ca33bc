/*
 * Runs the Director singleton for one test at a time on back-ends that the fixture owns. The
 * director is booted with plain pointers to them, so they are made before the boot and outlive the
 * shutdown. Time passes only when a test asks for it: the platform's clock moves on, then the
 * director runs a frame of the same length. Touches and keys go straight to the event dispatcher
 * without a frame, and drawing is a separate step that moves no time.
 */
#include "engine_test.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace engine::testing {

void EngineTest::SetUp() {
    // Created first and released last, so that it spans both boot and shutdown.
    log_ = std::make_unique<LogCapture>();
    platform_ = std::make_unique<NullPlatform>();
    renderer_ = makeRenderer();
    audio_ = std::make_unique<NullAudio>();
    store_ = std::make_unique<MemoryStore>();
    host_ = std::make_unique<NullHost>();

    Services services;
    services.platform = platform_.get();
    services.renderer = renderer_.get();
    services.audio = audio_.get();
    services.store = store_.get();
    services.host = host_.get();
    services.assetRoot = assetRoot();

    Director& d = Director::getInstance();
    if (d.isBooted()) d.shutdown(); // a previous test that failed half-way
    d.boot(services);
    // Frame and design sizes are equal, so design points and frame points coincide.
    d.setFrameSize(Size(960, 640));
    d.setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
    d.setAnimationInterval(0.01);
    gameRandom().reset();
}

void EngineTest::TearDown() {
    // Must come before the resets, while the services the director was given still exist.
    Director::getInstance().shutdown();
    host_.reset();
    store_.reset();
    audio_.reset();
    renderer_.reset();
    platform_.reset();
    log_.reset();
}

std::string EngineTest::assetRoot() const { return TARVOLIN_TEST_ASSET_DIR; }

std::unique_ptr<NullRenderer> EngineTest::makeRenderer() const {
    return std::make_unique<NullRenderer>();
}

void EngineTest::advance(double seconds) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    Director& d = Director::getInstance();
    const double interval = d.getAnimationInterval();
    // Whole frames by count, so that 1 s of 0.01 s frames is exactly 100 frames.
    const double whole = std::floor(seconds / interval + 1e-9);
    const long count = static_cast<long>(whole);
    for (long i = 0; i < count; ++i) {
        platform_->advanceClock(interval);
        d.frame(static_cast<float>(interval));
    }
    // With 0.01 s frames, 0.025 s gives two whole frames and one of 0.005 s. Rounding can leave a
    // tiny or even negative rest, which gets no frame.
    const double rest = seconds - whole * interval;
    if (rest > interval * 1e-6) {
        platform_->advanceClock(rest);
        d.frame(static_cast<float>(rest));
    }
}

void EngineTest::frames(int count) {
    Director& d = Director::getInstance();
    const double interval = d.getAnimationInterval();
    for (int i = 0; i < count; ++i) {
        platform_->advanceClock(interval);
        d.frame(static_cast<float>(interval));
    }
}

void EngineTest::touchDown(float x, float y, int id) {
    Director::getInstance().getEventDispatcher().touchBegan(id, Vec2(x, y));
}

void EngineTest::touchMove(float x, float y, int id) {
    Director::getInstance().getEventDispatcher().touchMoved(id, Vec2(x, y));
}

void EngineTest::touchUp(float x, float y, int id) {
    Director::getInstance().getEventDispatcher().touchEnded(id, Vec2(x, y));
}

void EngineTest::touchCancel(int id) {
    Director::getInstance().getEventDispatcher().touchCancelled(id);
}

void EngineTest::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void EngineTest::drag(Vec2 from, Vec2 to, int steps) {
    // Also keeps the division below from being by zero.
    if (steps < 1) steps = 1;
    touchDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        Vec2 p = Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        // Interpolation may round, so the last move is set to land exactly where the touch is
        // lifted.
        if (i == steps) p = to;
        touchMove(p.x, p.y);
    }
    touchUp(to.x, to.y);
}

void EngineTest::keyRelease(KeyCode key) {
    Director::getInstance().getEventDispatcher().keyReleased(key);
}

bool EngineTest::effectPlayed(const std::string& file) const {
    // Both iterators must come from the same vector, hence the local one.
    std::vector<std::string> played = audio_->effectsPlayed();
    return std::find(played.begin(), played.end(), file) != played.end();
}

FrameStats EngineTest::renderFrame() {
    Director& d = Director::getInstance();
    DrawList list;
    d.buildDrawList(list);
    renderer_->render(list, d.getFrameSize(), d.getDesignResolutionSize());
    return renderer_->lastFrameStats();
}

} // namespace engine::testing
