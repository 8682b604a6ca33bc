// ResultScene: building the shared result screen and routing its buttons.
#include "scenes/result_scene.h"

#include "scenes/main_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/seaside_backdrop.h"
#include "scenes/selection_scene.h"
#include "services/game_nodes.h"

// Builds a result screen once and sends its three buttons to their scenes. A derived scene calls
// initResult(), which creates the backdrop, title, buttons and finally the settings menu. Touches,
// the timed hiding of menu children and the state dump all go straight to that settings menu, so
// none of them may run before initResult() has finished.
bool ResultScene::initResult(const char* titleFile, const std::function<void()>& beforeBackdrop) {
    if (!initSkeleton()) return false;
    showAddBanner();
    setKeypadEnabled(true);

    if (beforeBackdrop) beforeBackdrop();

    addSeasideBackdrop(this);

    engine::Ref<engine::Sprite> title = makeSprite(titleFile);
    title->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 70);
    addChild(title, 0);
    titleSprite = title;

    // The three buttons share one callback; btnCallBack() tells them apart by comparing pointers
    // with the stored fields.
    auto callback = [this](engine::MenuItem* item) { btnCallBack(item); };
    engine::Ref<engine::MenuItem> replay =
        makeMenuItem("LastScene/replay.png", "LastScene/replay1.png", callback);
    replay->setPosition(337.47f, 157.64f);
    pulseForever(replay);
    engine::Ref<engine::MenuItem> home =
        makeMenuItem("LastScene/home.png", "LastScene/home1.png", callback);
    home->setPosition(479.21f, 157.64f);
    pulseForever(home);
    engine::Ref<engine::MenuItem> next =
        makeMenuItem("LastScene/next.png", "LastScene/next1.png", callback);
    next->setPosition(624.33f, 157.64f);
    pulseForever(next);
    replayItem = replay;
    homeItem = home;
    nextItem = next;

    engine::Ref<engine::Menu> menu = engine::Menu::create({replayItem, nextItem, homeItem});
    // With the menu at the origin, the items' positions are read as layer coordinates.
    menu->setPosition(0, 0);
    addChild(menu, 10);
    resultMenu = menu;

    SettingsMenuConfig config;
    config.position = engine::Vec2(904.86f, 529.43f);
    config.third = ThirdButtonKind::MoreGames;
    settingsMenu = std::make_unique<SettingsMenu>(this, config);
    addSaveNotice(this);
    return true;
}

bool ResultScene::onTouchBegan(engine::Touch* touch) {
    settingsMenu->handleTouchBegan(convertToNodeSpace(touch->getLocation()));
    return true;
}

void ResultScene::hideMenuChild(float dt) { settingsMenu->hideMenuChild(dt); }

void ResultScene::btnCallBack(engine::MenuItem* item) {
    // Only the choice of scene differs between buttons, so the branches pick a creating function
    // and the sound and transition are written once. The scene is not built until the choice is
    // made, and an unknown item returns before anything is heard or replaced.
    engine::Ref<engine::Scene> (*nextScene)() = nullptr;
    // Replay keeps the level record as it is, so the level just played starts again.
    if (item == replayItem)
        nextScene = &PlayingScene::createScene;
    else if (item == nextItem)
        nextScene = &SelectionScene::createScene;
    else if (item == homeItem)
        nextScene = &MainScene::createScene;
    else
        return;
    engine::Director& director = engine::Director::getInstance();
    director.getAudio().playEffect("sound/click.mp3");
    director.replaceScene(nextScene(), 0.5f);
}

void ResultScene::writeState(engine::JsonWriter& out) const { settingsMenu->writeState(out); }
