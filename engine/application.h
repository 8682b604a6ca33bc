// Application: the object a back-end drives through the life of the program.
#pragma once

namespace engine {

// Pixel format of the rendering surface.
struct ContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class Application {
  public:
    Application();
    virtual ~Application();

    // Before the rendering context is created.
    virtual void initContextAttributes() {}
    // The app has finished launching: configure the director and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app goes to the background / comes back.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setContextAttributes(const ContextAttributes& attributes);
    static const ContextAttributes& getContextAttributes();
};

} // namespace engine
