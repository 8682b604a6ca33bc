// EngineContext: what the scene graph and input need of the running engine: the timers, the
// actions, the input listeners, the asset caches, and the few facts of the frame (the visible
// size, the clock, the running scene, whether a cross-fade runs). Scene and input code reach the
// engine through it; the director sits above them, fills the frame facts and is the only one to
// change them. Game code keeps asking the director.
#pragma once

#include <memory>

#include "engine/base/geometry.h"

namespace engine {

class ActionManager;
class AssetRoot;
class EventDispatcher;
class FontCache;
class ParticleConfigCache;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;

class EngineContext {
  public:
    // The one context. It is created on first use and never destroyed, so that nodes released
    // late (held by static objects) can still unregister themselves.
    static EngineContext& get();

    Scheduler& scheduler();
    ActionManager& actions();
    EventDispatcher& dispatcher();
    AssetRoot& assets();
    TextureCache& textures();
    SpriteFrameCache& spriteFrames();
    FontCache& fonts();
    ParticleConfigCache& particles();

    // The frame as the director last set it.
    struct Frame {
        Size visibleSize{960, 640}; // design points: the design area, always whole on screen
        double totalTime = 0;       // seconds of frames run since the boot
        Scene* runningScene = nullptr;
        bool inTransition = false; // a cross-fade runs: input is off
        float contentScale = 1;    // frame pixels a design point (what text is rasterised at)
    };
    const Frame& frame() const { return frame_; }
    void setFrame(const Frame& frame) { frame_ = frame; }

    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

  private:
    EngineContext();
    ~EngineContext();
    struct Parts;
    std::unique_ptr<Parts> parts_;
    Frame frame_;
};

} // namespace engine
