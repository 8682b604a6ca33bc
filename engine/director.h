// Director: runs one scene at a time and drives a frame: timers, then actions, then drawing.
//
// The platform calls frame(dt); the director owns no loop. Scene replacement takes effect at the
// start of the next frame. A cross-fade of t seconds makes the incoming scene the running one at
// once (its timers and actions run from the start of the fade) while the outgoing scene is
// frozen, still drawn, and released at the end; input is off during the fade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class ActionManager;
class AssetRoot;
class AudioEngine;
class DrawList;
class EventDispatcher;
class FontCache;
class Host;
class KeyValueStore;
class Node;
class Platform;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;

// How the design area meets a frame of another shape. ExactFit stretches it over the whole frame
// (its pictures distort on a frame of another shape). Uniform scales it alike on both axes until
// it fits, whole and centred; the bands left over at the sides (or top and bottom) show whatever
// the scene draws beyond the design area, and touches there reach nothing.
enum class ResolutionPolicy { ExactFit, Uniform };

// The back-ends a director runs on. The director does not own them.
struct Services {
    Platform* platform = nullptr;
    Renderer* renderer = nullptr; // may be null: nothing is drawn
    AudioEngine* audio = nullptr;
    KeyValueStore* store = nullptr;
    Host* host = nullptr;
    std::string assetRoot; // folder of the asset files
    // The picture set: 1 or 2 pixels a point; 0 chooses by the content scale when the first
    // picture is read (the two-pixel set from kDenseSetFrom on).
    int assetScale = 0;
};

// The content scale from which the two-pixel picture set is chosen.
inline constexpr float kDenseSetFrom = 1.5f;

class Director {
  public:
    static Director& getInstance();

    // Boot before use; shutdown releases scenes, caches, timers, actions and listeners so that a
    // test can boot again.
    void boot(const Services& services);
    void shutdown();
    bool isBooted() const { return booted_; }

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher();
    TextureCache& getTextureCache();
    SpriteFrameCache& getSpriteFrameCache();
    FontCache& getFontCache();
    AssetRoot& getAssets();
    AudioEngine& getAudio();
    KeyValueStore& getStore();
    Host& getHost();
    Platform& getPlatform();

    // --- view ---
    // The platform's view (window); created once by the application.
    bool hasView() const { return viewCreated_; }
    bool createView(const std::string& name);
    void setFrameSize(Size pixels); // the platform reports the drawable size
    Size getFrameSize() const { return frameSize_; }
    // Frame pixels a design point: the smaller of the two axes' (the design area as the frame
    // shows it).
    float getContentScale() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design area, where scenes lay themselves out; the whole of it is always on screen.
    Size getVisibleSize() const { return design_; }
    // The part of design space the frame shows (design points): the design area itself, or with
    // the uniform fit on a frame of another shape, more of it on two sides (its origin negative).
    Rect getViewRect() const { return view_; }
    // Frame pixel (origin top-left, y down) to design point (origin bottom-left, y up); in the
    // bands, a point outside the design area.
    Vec2 convertToDesign(Vec2 framePixel) const;

    // --- scenes ---
    void runWithScene(const Ref<Scene>& scene);
    void replaceScene(const Ref<Scene>& scene);
    void replaceScene(const Ref<Scene>& scene, float fadeSeconds);
    Scene* getRunningScene() const;
    bool isInTransition() const;
    // Progress of the running cross-fade in [0, 1], or 1 when there is none.
    float getTransitionProgress() const;

    // --- time ---
    // Pause stops every timer and action; drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopping the animation loop (background) stops everything, drawing included.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }

    // One frame: scene switch, timers, actions, then (with a renderer) drawing.
    void frame(float dt);
    // Draws the current frame once more, nothing advancing (a window uncovered while the game
    // is paused in the background must not keep what covered it).
    void drawAgain();
    // Builds the draw list of the current frame (both scenes during a cross-fade).
    void buildDrawList(DrawList& list) const;
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frames_; }

    // Opens a web page with the platform. Only http and https URLs without control characters are
    // passed on; anything else is refused with a logged error. Returns whether it was passed on.
    bool openURL(const std::string& url);

    ~Director();

  private:
    Director();
    void applyPendingScene();
    // Whether the switch still waits for its new scene's pictures (dt: the frame's step, counted
    // against the longest wait).
    bool waitingForPictures(double dt);
    // buildDrawList, with the old scene of a fade left out of its layer when the renderer still
    // holds that layer from an earlier frame (outgoingHeld).
    void buildDrawList(DrawList& list, bool outgoingHeld) const;
    // Tells the engine context the frame's facts (visible size, clock, running scene, fade).
    void publishFrame();
    // The view rectangle for the current frame size, design size and policy.
    void updateView();
    struct State;
    std::unique_ptr<State> state_;
    Services services_;
    bool booted_ = false;
    bool viewCreated_ = false;
    Size frameSize_{960, 640};
    Size design_{960, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    Rect view_{0, 0, 960, 640};
    bool paused_ = false;
    bool animating_ = true;
    double interval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
};

// http and https URLs only, no control characters or spaces, no leading '-'.
bool isOpenableUrl(const std::string& url);

} // namespace engine
