// MainScene: building the title screen and its buttons.
#include "scenes/main_scene.h"

#include "engine/assets/asset_root.h"
#include "scenes/loading_scene.h"
#include "services/game_nodes.h"
#include "services/web_addresses.h"

// Builds the title screen and turns its three buttons into actions. The buttons share one
// callback, btnCallBack, which tells them apart by comparing pointers: two open a web address, and
// play leads to the loading scene. If that scene's files have not arrived, playWaiting is set and
// a timer polls until openLoadingScene can run. Touches on the layer and the state dump are passed
// on to settingsMenu, which init creates, so init has to come first.
engine::Ref<MainScene> MainScene::create() { return engine::createLayer<MainScene>(); }

engine::Ref<engine::Scene> MainScene::createScene() {
    return engine::Scene::createWith(create().get());
}

bool MainScene::init() {
    if (!initSkeleton()) return false;
    showAddBanner();
    setKeypadEnabled(true);

    engine::Director::getInstance().getAudio().playBackgroundMusic("sound/mainmenu.mp3", true);

    addMainMenuBackdrop(this);

    cook = addCookWithMovingEyes(this, CookStyle::MainMenu);
    engine::Ref<engine::Sprite> glass = makeSprite("main/glass.png");
    // This position is in the cook's own space, because the glass is the cook's child and moves
    // with it.
    glass->setPosition(283.48f, 47.94f);
    cook.cook->addChild(glass, 0);

    auto callback = [this](engine::MenuItem* item) { btnCallBack(item); };
    engine::Ref<engine::MenuItem> play = makeMenuItem("main/play.png", "main/play1.png", callback);
    play->setPosition(421.84f, 398.36f);
    pulseForever(play);
    engine::Ref<engine::MenuItem> moreFun =
        makeMenuItem("main/More-Fun.png", "main/More-Fun1.png", callback);
    moreFun->setPosition(362.78f, 329.47f);
    pulseForever(moreFun);
    engine::Ref<engine::MenuItem> rateUs =
        makeMenuItem("main/Rate-Us.png", "main/Rate-Us1.png", callback);
    rateUs->setPosition(487.65f, 330.47f);
    pulseForever(rateUs);
    playItem = play;
    moreFunItem = moreFun;
    rateUsItem = rateUs;

    engine::Ref<engine::Sprite> logo = makeSprite("main/text.png");
    logo->setPosition(717.97f, 413.34f);
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(0.5f, 2.0f), engine::RotateTo::create(0.5f, -1.0f)})));
    addChild(logo);
    logoSprite = logo;

    engine::Ref<engine::Sprite> ring = makeSprite("main/ring.png");
    ring->setPosition(204.17f, 157.76f);
    // As a child of the logo the ring wobbles along with it, and z-order -1 puts it behind the
    // logo's picture.
    logoSprite->addChild(ring, -1);
    // At 50 degrees a second a full turn takes 7.2 seconds.
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 50.0f)));
    ringSprite = ring;
    dragNode = ringSprite;

    engine::Ref<engine::Menu> menu = engine::Menu::create({playItem, rateUsItem, moreFunItem});
    // With the menu at the origin, the button positions set above count as positions on the layer.
    menu->setPosition(0, 0);
    addChild(menu, 10);
    buttonMenu = menu;

    SettingsMenuConfig config;
    config.position = engine::Vec2(904.86f, 529.43f);
    config.zOrder = 0;
    config.third = ThirdButtonKind::MoreGames;
    config.menuClick = "sound/velmar sound/click.mp3";
    config.switchClick = "sound/velmar sound/click.mp3";
    config.thirdClick = "sound/click.mp3";
    settingsMenu = std::make_unique<SettingsMenu>(this, config);
    return true;
}

bool MainScene::onTouchBegan(engine::Touch* touch) {
    settingsMenu->handleTouchBegan(convertToNodeSpace(touch->getLocation()));
    return true;
}

void MainScene::hideMenuChild(float dt) { settingsMenu->hideMenuChild(dt); }

void MainScene::btnCallBack(engine::MenuItem* item) {
    engine::Director& director = engine::Director::getInstance();
    if (item == playItem) {
        // A further tap while waiting starts no second poll and plays no click; it just shows the
        // button pressed again.
        if (playWaiting) {
            playItem->selected();
            return;
        }
        director.getAudio().playEffect("sound/click.mp3");
        // Only the loading scene's own files matter here; LoadingScene::goToNextScene waits for
        // the rest.
        if (director.getAssets().arrived(engine::AssetRoot::kLoadingStage)) {
            openLoadingScene();
            return;
        }
        // The tap is kept: the button stays pressed until the files land, then the scene goes.
        playWaiting = true;
        // The endless pulse has to end first, or it would go on changing the scale that the next
        // line sets back to 1.
        playItem->stopAllActions();
        playItem->setScale(1);
        playItem->selected();
        schedule(
            [this](float) {
                if (!engine::Director::getInstance().getAssets().arrived(
                        engine::AssetRoot::kLoadingStage))
                    return;
                // Stops the poll so that a tick during the 0.5 s fade can't open a second loading
                // scene. playWaiting stays true, so taps on play during the fade are ignored as
                // well.
                unschedule("waitForLoadingScene");
                openLoadingScene();
            },
            0.1f, "waitForLoadingScene");
    } else if (item == moreFunItem) {
        director.getAudio().playEffect("sound/click.mp3");
        director.openURL(WebAddresses::developerUrl());
    } else if (item == rateUsItem) {
        director.getAudio().playEffect("sound/click.mp3");
        director.openURL(WebAddresses::storeUrl());
    }
}

void MainScene::openLoadingScene() {
    // The routing number is set before the loading scene is built, whatever a level left.
    LoadingScene::sceneNum = 1;
    engine::Director::getInstance().replaceScene(LoadingScene::createScene(), 0.5f);
}

void MainScene::writeState(engine::JsonWriter& out) const { settingsMenu->writeState(out); }
