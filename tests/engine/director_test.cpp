// The director: scene switches and cross-fades, the frame's order of work, pause and the
// animation loop, boot and shutdown, the engine context it keeps, the view and URLs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "destruction_probe.h"
#include "engine/assets/picture_workers.h"
#include "engine/context/engine_context.h"
#include "engine/render/draw_list.h"
#include "engine_test.h"
#include "test_images.h"

namespace engine {
namespace {

using Probe = testing::DestructionProbe;

class DirectorTest : public testing::EngineTest {};

TEST_F(DirectorTest, RunWithSceneStartsAtOnceAndReplaceWaitsForTheNextFrame) {
    Ref<Scene> first = Scene::create();
    director().runWithScene(first);
    EXPECT_EQ(runningScene(), first.get());
    EXPECT_TRUE(first->isRunning());

    bool firstGone = false;
    first->addChild(makeRef<Probe>(&firstGone));
    Ref<Scene> second = Scene::create();
    director().replaceScene(second);
    EXPECT_EQ(runningScene(), first.get());
    frames(1);
    EXPECT_EQ(runningScene(), second.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    first.reset();
    EXPECT_TRUE(firstGone);

    // With a scene running, runWithScene is a replacement.
    Ref<Scene> third = Scene::create();
    director().runWithScene(third);
    EXPECT_EQ(runningScene(), second.get());
    frames(1);
    EXPECT_EQ(runningScene(), third.get());

    director().replaceScene(nullptr);
    director().runWithScene(nullptr);
    EXPECT_TRUE(logs().contains("Director::replaceScene: null scene"));
    EXPECT_TRUE(logs().contains("Director::runWithScene: null scene"));
    frames(1);
    EXPECT_EQ(runningScene(), third.get());
}

TEST_F(DirectorTest, CrossFadeFreezesTheOldSceneRunsTheNewOneAndReleasesTheOld) {
    bool oldGone = false;
    Ref<Scene> oldScene = Scene::create();
    Node* oldNode = nullptr;
    {
        Ref<Node> n = makeRef<Probe>(&oldGone);
        oldNode = n.get();
        oldScene->addChild(n);
    }
    director().runWithScene(oldScene);
    oldNode->runAction(MoveBy::create(10.0f, Vec2(1000, 0)));
    int oldTicks = 0;
    oldNode->schedule([&](float) { ++oldTicks; }, 0.0f, "old");
    frames(10);
    const float frozenX = oldNode->getPositionX();
    EXPECT_NEAR(frozenX, 10.0f, 1e-3);

    Ref<Scene> newScene = Scene::create();
    Ref<Node> newNode = Node::create();
    newScene->addChild(newNode);
    int newTicks = 0;
    newNode->schedule([&](float) { ++newTicks; }, 0.1f, "new");
    director().replaceScene(newScene, 0.5f);
    oldScene.reset(); // the director holds it until the fade ends

    frames(1);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(runningScene(), newScene.get());
    EXPECT_NEAR(director().getTransitionProgress(), 0.02f, 1e-4);

    // The new scene's timer counts from the frame the fade starts in: its tenth frame fires.
    frames(8);
    EXPECT_EQ(newTicks, 0);
    frames(1);
    EXPECT_EQ(newTicks, 1);
    frames(15);
    EXPECT_FALSE(oldGone);
    EXPECT_EQ(oldNode->getPositionX(), frozenX);
    EXPECT_EQ(oldTicks, 10);
    EXPECT_EQ(newTicks, 2);

    // Both scenes draw into their own layer; the old one fades out over the new one.
    DrawList list;
    director().buildDrawList(list);
    std::vector<std::string> layers;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::BeginLayer)
            layers.push_back("begin " + std::to_string(c.layer));
        if (c.kind == DrawCommand::Kind::CompositeLayer)
            layers.push_back("composite " + std::to_string(c.layer) + " " +
                             std::to_string(c.opacity));
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"begin 0", "begin 1", "composite 1 255",
                                                "composite 0 128"}));

    frames(25);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(director().getTransitionProgress(), 1.0f);
    EXPECT_EQ(newTicks, 5);
    director().buildDrawList(list);
    for (const DrawCommand& c : list.commands())
        EXPECT_EQ(c.kind, DrawCommand::Kind::Quad);
}

// Where picture workers run, a switch waits with the old scene alone on screen (input off) and the
// clock stopped (no progress, no timers, no game time) while the new scene's pictures decode, then
// fades (or cuts) as usual; it waits a quarter of a second at most.
TEST_F(DirectorTest, ASwitchWaitsForItsScenesPicturesDecodingAhead) {
    PictureWorkers::start(2);
    Ref<Texture> shown = Texture::create(testing::solidImage(4, 4, {9, 9, 9, 255}), "old");
    auto pictureScene = [](Texture* texture) {
        Ref<Scene> scene = Scene::create();
        Ref<Sprite> sprite = Sprite::create();
        sprite->setTexture(texture);
        scene->addChild(sprite);
        return scene;
    };
    auto texturesDrawn = [this] {
        DrawList list;
        director().buildDrawList(list);
        std::vector<Texture*> textures;
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Quad) textures.push_back(c.texture);
        return textures;
    };
    auto layersDrawn = [this] {
        DrawList list;
        director().buildDrawList(list);
        std::string layers;
        for (const DrawCommand& c : list.commands()) {
            if (c.kind == DrawCommand::Kind::BeginLayer)
                layers += "begin " + std::to_string(c.layer) + ", ";
            if (c.kind == DrawCommand::Kind::CompositeLayer)
                layers += "composite " + std::to_string(c.layer) + " " + std::to_string(c.opacity);
        }
        return layers;
    };
    struct Case {
        float fade;
        int framesWithheld; // frames before the picture arrives (30 frames: longer than the wait)
    };
    for (const Case c : {Case{0.5f, 3}, Case{0.0f, 3}, Case{0.5f, 30}}) {
        SCOPED_TRACE(::testing::Message() << c.fade << " " << c.framesWithheld);
        director().runWithScene(pictureScene(shown.get()));
        frames(1);
        std::atomic<bool> arrived{false};
        Ref<Texture> coming = Texture::createLazy(4, 4, "coming", [&arrived] {
            while (!arrived)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::optional<Image>(testing::solidImage(4, 4, {1, 2, 3, 255}));
        });
        Ref<Scene> next = pictureScene(coming.get());
        int ticks = 0;
        next->schedule([&ticks](float) { ++ticks; }, 0.0f, "tick");
        director().replaceScene(next, c.fade);
        const double before = director().getTotalTime();
        frames(c.framesWithheld);
        const bool waitedLongest = c.framesWithheld * 0.01 > 0.25;
        EXPECT_TRUE(coming->pixelsPending());
        EXPECT_EQ(runningScene(), next.get());
        if (!waitedLongest) {
            EXPECT_TRUE(director().isInTransition());
            EXPECT_EQ(director().getTransitionProgress(), c.fade > 0 ? 0.0f : 1.0f);
            EXPECT_EQ(texturesDrawn(), std::vector<Texture*>{shown.get()});
            // Through the layer the fade will take it from, laid down whole.
            EXPECT_EQ(layersDrawn(), "begin 0, composite 0 255");
            EXPECT_EQ(ticks, 0);
            EXPECT_EQ(director().getTotalTime(), before);
        } else {
            EXPECT_GT(director().getTransitionProgress(), 0.0f);
            EXPECT_GT(ticks, 0);
        }
        arrived = true;
        while (coming->pixelsPending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
        if (c.fade > 0) {
            EXPECT_GT(director().getTransitionProgress(), 0.0f);
        } else {
            EXPECT_FALSE(director().isInTransition());
            EXPECT_EQ(texturesDrawn(), std::vector<Texture*>{coming.get()});
        }
        EXPECT_EQ(coming->getImage().rgba[0], 1);
        frames(60);
        EXPECT_FALSE(director().isInTransition());
    }
}

// A renderer that says whether it holds the layers it drew, and notes each frame's layer work.
class LayerHoldingRenderer : public NullRenderer {
  public:
    void render(const DrawList& list, Size framePixels, Size design) override {
        std::string frame;
        for (const DrawCommand& c : list.commands()) {
            if (c.kind == DrawCommand::Kind::BeginLayer)
                frame += "begin " + std::to_string(c.layer) + ", ";
            if (c.kind == DrawCommand::Kind::CompositeLayer)
                frame += "composite " + std::to_string(c.layer) + ", ";
        }
        frames.push_back(frame);
        NullRenderer::render(list, framePixels, design);
    }
    bool holdsLayer(int layer, Size framePixels) const override {
        return holds && layer == 0 && framePixels == Size(960, 640);
    }
    bool holds = true;
    std::vector<std::string> frames;
};

class DirectorLayerTest : public testing::EngineTest {
  protected:
    std::unique_ptr<NullRenderer> makeRenderer() const override {
        return std::make_unique<LayerHoldingRenderer>();
    }
    LayerHoldingRenderer& layers() { return static_cast<LayerHoldingRenderer&>(renderer()); }
};

// The old scene of a cross-fade is frozen: it is drawn into its layer in the fade's first frame
// and only composited after that, while the renderer holds the layer; when the renderer has lost
// it (a lost context, a new frame size) the next frame draws it again.
TEST_F(DirectorLayerTest, AFadeDrawsItsFrozenOldSceneOnce) {
    director().runWithScene(Scene::create());
    frames(1);
    director().replaceScene(Scene::create(), 0.1f);
    layers().frames.clear();
    frames(3);
    layers().holds = false;
    frames(1);
    layers().holds = true;
    frames(1);
    const std::string both = "begin 0, begin 1, composite 1, composite 0, ";
    const std::string newOnly = "begin 1, composite 1, composite 0, ";
    EXPECT_EQ(layers().frames, (std::vector<std::string>{both, newOnly, newOnly, both, newOnly}));
    // The next fade draws its own old scene first.
    director().replaceScene(Scene::create(), 0.1f);
    frames(20);
    EXPECT_EQ(layers().frames[5], both);
    EXPECT_EQ(layers().frames[6], newOnly);
}

TEST_F(DirectorTest, ANewSwitchCutsARunningFadeShort) {
    bool firstGone = false;
    Ref<Scene> first = Scene::create();
    first->addChild(makeRef<Probe>(&firstGone));
    director().runWithScene(first);
    first.reset();
    director().replaceScene(Scene::create(), 1.0f);
    frames(5);
    ASSERT_TRUE(director().isInTransition());
    Ref<Scene> third = Scene::create();
    director().replaceScene(third);
    frames(1);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(runningScene(), third.get());
}

TEST_F(DirectorTest, FrameRunsTheSwitchThenTimersThenActions) {
    std::vector<std::string> order;
    Ref<Scene> scene = Scene::create();
    Ref<Node> n = Node::create();
    scene->addChild(n);
    n->schedule([&](float) { order.push_back("timer"); }, 0.0f, "t");
    n->runAction(CallFunc::create([&] { order.push_back("action"); }));
    struct Entering : Node {
        std::vector<std::string>* order;
        void onEnter() override {
            Node::onEnter();
            order->push_back("enter");
        }
    };
    Ref<Entering> e = makeRef<Entering>();
    e->order = &order;
    scene->addChild(e);
    director().replaceScene(scene);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"enter", "timer", "action"}));
    EXPECT_EQ(director().getFrameCount(), 1u);
    EXPECT_NEAR(director().getTotalTime(), 0.01, 1e-9);
}

TEST_F(DirectorTest, PauseStopsTimeButNotDrawingOrInput) {
    Ref<Scene> scene = Scene::create();
    director().runWithScene(scene);
    Ref<Sprite> s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 10, 10));
    scene->addChild(s);
    int ticks = 0, touches = 0;
    s->schedule([&](float) { ++ticks; }, 0.0f, "t");
    s->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    Ref<TouchListener> l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        ++touches;
        return false;
    };
    director().getEventDispatcher().addTouchListener(l, s);

    director().pause();
    EXPECT_TRUE(director().isPaused());
    frames(10);
    tap(1, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(s->getPositionX(), 0.0f);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(renderer().lastFrameStats().quads, 1u); // frames still render

    director().resume();
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(s->getPositionX(), 10.0f, 1e-3);

    // A stopped loop does nothing at all, drawing included.
    director().stopAnimation();
    const uint64_t framesBefore = director().getFrameCount();
    s->setVisible(false);
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(director().getFrameCount(), framesBefore);
    EXPECT_EQ(renderer().lastFrameStats().quads, 1u);
    director().startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(renderer().lastFrameStats().quads, 0u);

    // A fade taken while paused still finishes, so that input comes back.
    director().pause();
    director().replaceScene(Scene::create(), 0.05f);
    frames(6);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, ShutdownReleasesEverythingAndRestoresTheDefaults) {
    bool gone = false, pendingGone = false;
    int ticks = 0;
    {
        Ref<Scene> scene = Scene::create();
        Ref<Node> n = makeRef<Probe>(&gone);
        scene->addChild(n);
        director().runWithScene(scene);
        n->schedule([&](float) { ++ticks; }, 0.0f, "t");
        Ref<Scene> pending = Scene::create();
        pending->addChild(makeRef<Probe>(&pendingGone));
        director().replaceScene(pending, 1.0f);
    }
    director().getTextureCache().add("t", testing::solidImage(2, 2, {}));
    director().setDesignResolutionSize(480, 320, ResolutionPolicy::ExactFit);
    director().pause();
    director().stopAnimation();
    director().createView("v");

    director().shutdown();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(pendingGone);
    EXPECT_FALSE(director().isBooted());
    EXPECT_EQ(runningScene(), nullptr);
    EXPECT_EQ(director().getTextureCache().size(), 0u);
    EXPECT_EQ(director().getDesignResolutionSize(), Size(960, 640));
    EXPECT_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(director().hasView());
    EXPECT_EQ(director().getTotalTime(), 0.0);

    // TearDown shuts down again; booting anew works as on the first day.
    Services services;
    services.assetRoot = assetRoot();
    director().boot(services);
    EXPECT_EQ(std::string(director().getPlatform().name()), "null");
    director().frame(0.1f);
    EXPECT_EQ(ticks, 0);
}

// Scene and input code read the frame's facts from the engine context, which the director keeps:
// a scene entering already finds itself running, a fade turns input off, shutdown clears it.
TEST_F(DirectorTest, TheEngineContextFollowsTheDirector) {
    struct Entering : Scene {
        Scene* runningOnEnter = nullptr;
        void onEnter() override {
            Scene::onEnter();
            runningOnEnter = EngineContext::get().frame().runningScene;
        }
    };
    const EngineContext::Frame& frame = EngineContext::get().frame();
    director().setDesignResolutionSize(480, 320, ResolutionPolicy::ExactFit);
    EXPECT_EQ(frame.visibleSize, Size(480, 320));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(480, 320));

    Ref<Entering> first = makeRef<Entering>();
    director().runWithScene(first);
    EXPECT_EQ(first->runningOnEnter, first.get());
    Ref<Entering> second = makeRef<Entering>();
    director().replaceScene(second, 0.5f);
    frames(1);
    EXPECT_EQ(second->runningOnEnter, second.get());
    EXPECT_EQ(frame.runningScene, second.get());
    EXPECT_TRUE(frame.inTransition);
    EXPECT_DOUBLE_EQ(frame.totalTime, director().getTotalTime());
    frames(60);
    EXPECT_FALSE(frame.inTransition);
    EXPECT_DOUBLE_EQ(frame.totalTime, director().getTotalTime());

    director().shutdown();
    EXPECT_EQ(frame.runningScene, nullptr);
    EXPECT_FALSE(frame.inTransition);
    EXPECT_EQ(frame.totalTime, 0.0);
    EXPECT_EQ(frame.visibleSize, Size(960, 640));
}

TEST_F(DirectorTest, ViewAndDesignPoints) {
    ContextAttributes attributes;
    attributes.depthBits = 16;
    Application::setContextAttributes(attributes);
    EXPECT_TRUE(director().createView("Tarvolin"));
    EXPECT_TRUE(director().hasView());
    EXPECT_EQ(platform().viewTitle(), "Tarvolin");
    EXPECT_EQ(platform().viewAttributes().depthBits, 16);
    Application::setContextAttributes(ContextAttributes());

    // Exact fit: each axis stretched on its own; frame pixels run top-down.
    director().setFrameSize(Size(1920, 1080));
    EXPECT_EQ(director().convertToDesign(Vec2(0, 0)), Vec2(0, 640));
    EXPECT_EQ(director().convertToDesign(Vec2(960, 540)), Vec2(480, 320));
    EXPECT_EQ(director().convertToDesign(Vec2(1920, 1080)), Vec2(960, 0));
    EXPECT_EQ(director().getVisibleSize(), Size(960, 640));

    director().setDesignResolutionSize(0, 640, ResolutionPolicy::ExactFit);
    EXPECT_TRUE(logs().contains("Director::setDesignResolutionSize: invalid size 0 x 640"));
    EXPECT_EQ(director().getDesignResolutionSize(), Size(960, 640));
}

// The picture set follows the frame's density when the first picture is read (from 1.5 frame
// pixels a design point, the smaller axis counting), unless the boot names one; labels are
// rasterised at the frame's pixels a point.
TEST_F(DirectorTest, ChoosesThePictureSetByTheFramesDensity) {
    struct Case {
        Size frame;
        int asked;
        int expected;
    };
    const Case cases[] = {
        {Size(960, 640), 0, 1},  {Size(1439, 960), 0, 1},  {Size(1440, 960), 0, 2},
        {Size(1920, 900), 0, 1}, {Size(1920, 1280), 1, 1}, {Size(960, 640), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.frame.width << " x " << c.frame.height << " asked " << c.asked);
        director().shutdown();
        Services services;
        services.platform = &platform();
        services.assetRoot = assetRoot();
        services.assetScale = c.asked;
        director().boot(services);
        director().setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(EngineContext::get().frame().contentScale,
                        std::min(c.frame.width / 960, c.frame.height / 640));
        EXPECT_EQ(director().getTextureCache().pictureScale(), c.expected);
        // Chosen once: a later frame size leaves it.
        director().setFrameSize(Size(c.expected == 2 ? 960 : 3840, c.expected == 2 ? 640 : 2560));
        EXPECT_EQ(director().getTextureCache().pictureScale(), c.expected);
    }
}

// The uniform fit keeps the whole design area on screen at one scale, centred; the frame shows
// more of design space along its longer side, and the draw list is shifted to match.
TEST_F(DirectorTest, UniformFitCentresTheDesignAreaAndShowsBandsBesideIt) {
    struct Case {
        Size frame;
        Rect view; // design points the frame shows
    };
    const Case cases[] = {
        {{844, 390}, {-212.51f, 0, 1385.03f, 640}}, // a 19.5:9 phone
        {{1280, 800}, {-32, 0, 1024, 640}},         // 16:10
        {{1024, 768}, {0, -40, 960, 720}},          // 4:3: bands above and below
        {{1920, 1280}, {0, 0, 960, 640}},           // 3:2: no bands
        {{390, 844}, {0, -718.77f, 960, 2077.54f}}, // portrait
    };
    director().setDesignResolutionSize(960, 640, ResolutionPolicy::Uniform);
    Ref<Scene> scene = Scene::create();
    Ref<Sprite> corner = Sprite::create();
    corner->setTextureRect(Rect(0, 0, 10, 10));
    corner->setPosition(5, 5); // its lower-left corner on the design area's
    scene->addChild(corner);
    director().runWithScene(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << " x " << c.frame.height);
        director().setFrameSize(c.frame);
        const Rect view = director().getViewRect();
        EXPECT_NEAR(view.origin.x, c.view.origin.x, 0.01f);
        EXPECT_NEAR(view.origin.y, c.view.origin.y, 0.01f);
        EXPECT_NEAR(view.size.width, c.view.size.width, 0.01f);
        EXPECT_NEAR(view.size.height, c.view.size.height, 0.01f);
        EXPECT_EQ(director().getVisibleSize(), Size(960, 640));
        // The frame's corners are the view's; its centre is the design area's.
        const Vec2 topLeft = director().convertToDesign(Vec2(0, 0));
        EXPECT_NEAR(topLeft.x, view.getMinX(), 0.01f);
        EXPECT_NEAR(topLeft.y, view.getMaxY(), 0.01f);
        const Vec2 middle = director().convertToDesign(Vec2(c.frame.width / 2, c.frame.height / 2));
        EXPECT_NEAR(middle.x, 480, 0.01f);
        EXPECT_NEAR(middle.y, 320, 0.01f);
        DrawList list;
        director().buildDrawList(list);
        ASSERT_EQ(list.commands().size(), 1u);
        EXPECT_NEAR(list.commands()[0].v[0].x, -view.origin.x, 0.01f);
        EXPECT_NEAR(list.commands()[0].v[0].y, -view.origin.y, 0.01f);
    }
    // The exact fit shows the design area alone, whatever the frame's shape.
    director().setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
    EXPECT_EQ(director().getViewRect(), Rect(0, 0, 960, 640));
}

struct UrlCase {
    std::string url;
    const char* refusal; // null: opened
};

TEST_F(DirectorTest, OpensOnlyPlainWebAddresses) {
    const UrlCase cases[] = {
        // clang-format off
        {"https://example.org/store/apps/details?id=a.b", nullptr},
        {"http://example.org", nullptr},
        {"HTTPS://Example.org/x#y", nullptr},
        {"https://user@example.org:8080/", nullptr},
        {"", "refused to open URL '': empty"},
        {"ftp://example.org/", "refused to open URL 'ftp://example.org/': not an http or https URL"},
        {"javascript:alert(1)", "refused to open URL 'javascript:alert(1)': not an http or https URL"},
        {"file:///etc/passwd", "refused to open URL 'file:///etc/passwd': not an http or https URL"},
        {"-https://example.org", "refused to open URL '-https://example.org': leading '-'"},
        {"https://example.org/a b", "refused to open URL 'https://example.org/a b': space"},
        {"https://example.org/\n--x", "refused to open URL 'https://example.org/\\x0a--x': control character"},
        {std::string("https://exa\0mple.org", 20), "refused to open URL 'https://exa\\x00mple.org': control character"},
        {"https://", "refused to open URL 'https://': empty host"},
        {"https:///path", "refused to open URL 'https:///path': empty host"},
        {"http://:80/", "refused to open URL 'http://:80/': empty host"},
        {"https:example.org", "refused to open URL 'https:example.org': not an http or https URL"},
        // clang-format on
    };
    std::vector<std::string> opened;
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        logs().clear();
        bool ok = director().openURL(c.url);
        EXPECT_EQ(ok, c.refusal == nullptr);
        EXPECT_EQ(isOpenableUrl(c.url), c.refusal == nullptr);
        if (ok) {
            opened.push_back(c.url);
            EXPECT_EQ(logs().count(LogLevel::Error), 0u);
        } else {
            EXPECT_EQ(logs().count(LogLevel::Error), 1u);
            EXPECT_TRUE(logs().contains(c.refusal));
        }
    }
    EXPECT_EQ(urlsOpened(), opened);
}

} // namespace
} // namespace engine
