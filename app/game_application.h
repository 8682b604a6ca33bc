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

    // The first scene; empty means the privacy notice. The game session sets it from its
    // settings (--start, or the builder a caller hands it) and clears it once the first scene is
    // built.
    static std::function<engine::Ref<engine::Scene>()> firstSceneFactory;
    // How the design area meets the frame; set before launching.
    static engine::ResolutionPolicy resolutionPolicy;

    // The start hook of the program: logs one line and creates the one instance (on later calls
    // returns the same one). It lives until the process ends.
    static GameApplication& launch();

    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static constexpr const char* kViewName = "Tarvolin";
    static constexpr double kAnimationInterval = 0.01;
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;
};
