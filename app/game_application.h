// GameApplication: the game's application object: the view, the design resolution, the frame
// interval, the starting volumes and the first scene; background and foreground.
#pragma once

#include <functional>

#include "engine/application.h"
#include "engine/base/ref.h"
#include "engine/director.h"
#include "engine/scene/scene.h"

class GameApplication : public engine::Application {
  public:
    GameApplication();
    ~GameApplication() override;

    // Builds the first scene; empty means the privacy notice.
    using FirstScene = std::function<engine::Ref<engine::Scene>()>;
    // How the design area meets the frame; set before launching.
    static engine::ResolutionPolicy resolutionPolicy;

    // The start hook of the program: logs one line and creates the one instance (on later calls
    // returns the same one). It lives until the process ends.
    static GameApplication& launch();

    void initContextAttributes() override;
    // Launches in the privacy notice.
    bool applicationDidFinishLaunching() override;
    // Launches in the scene `firstScene` builds (the privacy notice when it is empty; a blank
    // scene, logged, when it builds none).
    bool finishLaunching(const FirstScene& firstScene);
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The director as the game runs it: its view, the frame interval, the design resolution.
    static void configureDirector();
    // A run without a window draws a frame of the design size, one pixel a point.
    static engine::Size designFrame() { return engine::Size(kDesignWidth, kDesignHeight); }
    // The booted director as a new run of the game finds it, before any scene: every game-wide
    // state reset (resetGameState) and the director configured, its frame the design size. The
    // test fixtures and the bench start here; the session resets and launches instead.
    static void prepareFreshGame();

    static constexpr const char* kViewName = "Tarvolin";
    static constexpr double kAnimationInterval = 0.01;
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;
};
