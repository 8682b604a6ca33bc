// EngineTest: a GoogleTest fixture that boots the engine on the null back-end with a manual
// clock, and drives it as a player would: advance time, touch, key; then read what happened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio.h"
#include "engine/engine.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/renderer.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
  protected:
    // Boots the director: null platform, renderer, audio and host, a memory store, the built asset
    // root (TARVOLIN_TEST_ASSET_DIR) unless assetRoot() is overridden, design 960 x 640 exact fit,
    // animation interval 0.01 s; resets the game's generator; captures the log.
    void SetUp() override;
    void TearDown() override;
    virtual std::string assetRoot() const;
    // The renderer frames are drawn with: a null renderer unless overridden.
    virtual std::unique_ptr<NullRenderer> makeRenderer() const;

    // Advances simulated time in frames of the animation interval (the last frame may be shorter).
    void advance(double seconds);
    void frames(int count); // that many frames of the animation interval

    // Touches at design points (touch id 0 unless given); each is dispatched at once.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(int id = 0);
    void tap(float x, float y); // down and up at the same point
    // Down at `from`, `steps` moves to `to` (one frame apart), up at `to`.
    void drag(Vec2 from, Vec2 to, int steps = 8);
    void keyRelease(KeyCode key);
    void pressBack() { keyRelease(KeyCode::Back); }

    // What happened.
    NullAudio& audio() { return *audio_; }
    std::vector<std::string> effectsPlayed() const { return audio_->effectsPlayed(); }
    bool effectPlayed(const std::string& file) const;
    const std::string& music() const { return audio_->getBackgroundMusicFile(); }
    NullHost& host() { return *host_; }
    MemoryStore& store() { return *store_; }
    NullPlatform& platform() { return *platform_; }
    NullRenderer& renderer() { return *renderer_; }
    const std::vector<std::string>& urlsOpened() const { return platform_->openedUrls(); }
    LogCapture& logs() { return *log_; }
    Director& director() { return Director::getInstance(); }

    Scene* runningScene() const { return Director::getInstance().getRunningScene(); }
    // The running scene's first child of type T (game layers), or null.
    template <class T> T* runningLayer() const {
        Scene* s = runningScene();
        if (!s) return nullptr;
        for (const auto& c : s->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Renders one frame into the null renderer and returns its statistics.
    FrameStats renderFrame();

  private:
    std::unique_ptr<NullPlatform> platform_;
    std::unique_ptr<NullRenderer> renderer_;
    std::unique_ptr<NullAudio> audio_;
    std::unique_ptr<MemoryStore> store_;
    std::unique_ptr<NullHost> host_;
    std::unique_ptr<LogCapture> log_;
};

} // namespace engine::testing
