// LoadingScene: the bar, the interstitial and the routing after it.
#include "scenes/loading_scene.h"

#include "engine/assets/texture_cache.h"
#include "scenes/game_over.h"
#include "scenes/level_completed.h"
#include "scenes/selection_scene.h"
#include "services/game_nodes.h"
#include "services/host_bridge.h"

// Shows a loading bar on a 12-second countdown and then hands over to the next scene. Each timer
// tick in changeTime widens the bar, asks the host to show its interstitial and checks whether it
// has been closed. Either a closed interstitial or the end of the countdown leads to
// goToNextScene, which first waits for the assets and then chooses by sceneNum. sceneNum and
// currentTime are static, so they outlast the scene: whoever opens it sets the first, and init
// refills the second.
engine::Ref<LoadingScene> LoadingScene::create() { return engine::createLayer<LoadingScene>(); }

engine::Ref<engine::Scene> LoadingScene::createScene() {
    return engine::Scene::createWith(create().get());
}

namespace {

// 1 to 6 inclusive, from the game's generator.
int drawPictureNumber() { return 1 + engine::gameRandom().next() % 6; }

} // namespace

bool LoadingScene::init() {
    if (!initSkeleton()) return false;
    isInterstitialClosed = false;

    HostBridge::requestNewInterstitial();

    engine::Ref<engine::Sprite> background =
        makeSprite(formatNumbered("loading scene/bg/%d.png", drawPictureNumber()));
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background);

    engine::Ref<engine::Sprite> logo = makeSprite("main/text.png");
    logo->setPosition(477.47f, 347.95f);
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.95f)})));
    addChild(logo);

    engine::Ref<engine::Sprite> frame = makeSprite("loading scene/bar/bgBar.png");
    frame->setPosition(visibleSize.width / 2, 131.31f);
    addChild(frame);

    // This is a second draw, independent of the background's, so background 3 may come with bar 5.
    engine::Ref<engine::Sprite> bar =
        makeSprite(formatNumbered("loading scene/bar/%d.png", drawPictureNumber()));
    bar->setPosition(274.14f, 131.31f);
    // Anchored on the middle of its left edge so that it grows to the right.
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    bar->setScaleX(0);
    addChild(bar);
    loadingBar = bar;

    loadingProgress = 0;
    timeStep = 0.01f;
    totalTime = 12;
    // Being static, currentTime still holds what the last visit left; without this refill a new
    // visit could leave on its first tick.
    currentTime = totalTime;

    schedule([this](float dt) { changeTime(dt); }, timeStep, "changeTime");
    setKeypadEnabled(true);
    addSaveNotice(this);
    return true;
}

// Counts calls, not measured time: each one takes the fixed timeStep and ignores dt. With 0.01 and
// 12 the bar gains about 0.00083 a call, so some 1200 calls fill it.
void LoadingScene::changeTime(float dt) {
    (void)dt;
    if (currentTime >= 0) {
        loadingBar->setScaleX(loadingProgress);
        loadingProgress += (1 / totalTime) * timeStep;
        currentTime -= timeStep;
        HostBridge::showAdmobInterstitial();
        // A host without the method never reports it closed: the scene waits for the time.
        isInterstitialClosed = HostBridge::isInterstialClosed();
        if (isInterstitialClosed) {
            // The timer has to stop here, or the next tick could find the interstitial still
            // closed and start a second fill that asks for the next scene again.
            unscheduleAllCallbacks();
            // The fill starts from the bar's present width: closed after 6 seconds, it grows from
            // about 0.5 to 1. The bar's own Y scale is passed back in so that its height doesn't
            // change.
            loadingBar->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(kFillSeconds, 1.0f, loadingBar->getScaleY()),
                 engine::CallFunc::create([this] { goToNextScene(); })}));
        }
    } else if (!isInterstitialClosed) {
        unscheduleAllCallbacks();
        goToNextScene();
    }
}

// May run twice for one visit: the first call sets up the poll and returns, and the poll calls it
// again once everything has arrived. sceneNum is read only after that wait.
void LoadingScene::goToNextScene() {
    // The files of the scenes after this one may still be on their way (the page fetches them
    // after its first frame): the scene stays, its bar full, until they are in.
    if (!engine::Director::getInstance().getAssets().allArrived()) {
        loadingBar->setScaleX(1);
        if (!waitingLine) {
            engine::Ref<engine::Label> line =
                makeLabel("Downloading the rest of the game...", "fonts/arial.ttf", 24);
            line->setPosition(visibleSize.width / 2, 131.31f - 44);
            line->setTextColor(engine::Color4B{255, 255, 255, 255});
            addChild(line);
            waitingLine = line;
        }
        schedule(
            [this](float) {
                if (!engine::Director::getInstance().getAssets().allArrived()) return;
                // Removed before the call below, so that the poll can't ask for the next scene a
                // second time.
                unschedule("waitForAssets");
                goToNextScene();
            },
            0.1f, "waitForAssets");
        return;
    }
    engine::Ref<engine::Scene> next;
    switch (sceneNum) {
    case 1:
        next = SelectionScene::createScene();
        break;
    case 2:
        next = LevelCompleted::createScene();
        break;
    case 3:
        next = GameOver::createScene();
        break;
    default:
        // The timers that lead here are already unscheduled, so with a number such as 0 no timer
        // tries again.
        engine::logWarning("LoadingScene: no scene for routing number %d; staying", sceneNum);
        return;
    }
    leaving = true;
    engine::Director::getInstance().replaceScene(next, 0.5f);
}

void LoadingScene::onExit() {
    engine::TextureCache& pictures = engine::Director::getInstance().getTextureCache();
    // The background is known by its folder, but the bar by its pointer: the bar's frame lies in
    // the same folder as the numbered bars, so a test on the path would drop the frame's picture
    // too.
    for (const auto& child : getChildren()) {
        const auto* picture = dynamic_cast<const engine::Sprite*>(child.get());
        if (!picture) continue;
        const std::string& file = picture->getResourceName();
        // The numbered pictures only; the bar's frame and the logo are the same every visit.
        if (file.rfind("loading scene/bg/", 0) == 0 || (picture == loadingBar && !file.empty()))
            pictures.remove(file);
    }
    engine::Director::getInstance().resume();
    FurnishedLayer::onExit();
}

bool LoadingScene::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    if (!leaving) engine::Director::getInstance().pause();
    return true;
}

void LoadingScene::onTouchEnded(engine::Touch* touch) {
    (void)touch;
    engine::Director::getInstance().resume();
    logPositioningNode();
}

void LoadingScene::onTouchCancelled(engine::Touch* touch) {
    (void)touch;
    engine::Director::getInstance().resume();
}

void LoadingScene::writeState(engine::JsonWriter& out) const {
    out.key("loading").beginObject();
    out.key("sceneNum").value(sceneNum);
    out.key("currentTime").value(static_cast<double>(currentTime));
    // Before init has made the bar, a dump reports a scale of 0.
    out.key("barScaleX").value(static_cast<double>(loadingBar ? loadingBar->getScaleX() : 0.0f));
    out.key("paused").value(engine::Director::getInstance().isPaused());
    out.endObject();
}
