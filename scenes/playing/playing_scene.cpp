// PlayingScene: creation and the order in which the scene builds itself.
#include "scenes/playing/playing_scene.h"

#include <cassert>

#include "scenes/selection_scene.h"
#include "services/game_nodes.h"
#include "services/host_bridge.h"

namespace {

// The settings menu's buttons start stacked and hidden under the menu button, at the folded
// spot that the menu compares exactly.
constexpr engine::Vec2 kMenuChildFoldedPosition{24.72078f, 26.529907f};

} // namespace

engine::Ref<PlayingScene> PlayingScene::create() { return engine::createLayer<PlayingScene>(); }

engine::Ref<engine::Scene> PlayingScene::createScene() {
    engine::Ref<PlayingScene> layer = create();
    if (!layer) return nullptr;
    return engine::Scene::createWith(layer);
}

bool PlayingScene::init() {
    if (!engine::Layer::init()) return false;
    engine::Director& director = engine::Director::getInstance();
    LevelInfo* level = SelectionScene::levelInfo;
    // The record exists from program start: its absence is a programmer's error.
    assert(level && "PlayingScene: there is no current level record");
    if (!level) {
        engine::logError("PlayingScene: there is no current level record");
        return false;
    }

    HostBridge::hideAddBanner();
    visibleSize = director.getVisibleSize();

    // Every level offers exactly one ice-cream and one coffee kind; the order pool reads these.
    level->setNumOfUnlockIcecream(1);
    level->setNumOfUnlockCoffee(1);

    director.getAudio().playEffect("sound/sparkle.mp3");
    showParitcles();
    setKeypadEnabled(true);

    timeToChangeColor = 1.5f;
    timeToCook = 4.0f;
    timeToBurn = 8.0f;
    timeForNextCustomer = 1.0f;
    servedCustomers = 0;
    remainingTime = static_cast<int>(level->getLevelTime());

    buildHud();

    settingBackground();
    settingShelfbtns();
    settingLockUnlockPlateBtns();
    settingPaneAndGrill();
    addDustbin();
    settingIcecream();
    settingCoffeeMachine();
    addFries();
    addKetchup();
    creatingScrollViewForCookingItems();
    creatingShafelArrForOrder();

    // The windows open one after another; touches and the clock start once all four are up.
    auto after = [this](float delay, void (PlayingScene::*step)()) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay),
             engine::CallFunc::create([this, step] { (this->*step)(); })}));
    };
    after(0.5f, &PlayingScene::createOrderGrid1);
    after(1.0f, &PlayingScene::createOrderGrid2);
    after(1.5f, &PlayingScene::createOrderGrid3);
    after(2.0f, &PlayingScene::createOrderGrid4);
    after(2.1f, &PlayingScene::startSound);

    settingLockingMechanism();
    creatArrForCookedItemReference();
    buildSettingsMenu();
    return true;
}

void PlayingScene::buildSettingsMenu() {
    engine::AudioEngine& audio = engine::Director::getInstance().getAudio();

    engine::Ref<engine::Sprite> menu = makeSprite("setting btns/menue/1.png");
    menu->setPosition(916.77f, 541.89f);
    menu->setTag(1); // folded
    addChild(menu, 10);
    menuBtn = menu;

    isVolumeOn = audio.getEffectsVolume() == 1.0f;
    engine::Ref<engine::Sprite> volume =
        makeSprite(isVolumeOn ? "setting btns/volume/1.png" : "setting btns/volume/2.png");
    volume->setPosition(kMenuChildFoldedPosition);
    volume->setTag(1);
    menuBtn->addChild(volume);
    volume->setVisible(false);
    volumeBtn = volume;

    isSoundOn = audio.getBackgroundMusicVolume() == 1.0f;
    engine::Ref<engine::Sprite> sound =
        makeSprite(isSoundOn ? "setting btns/sound/1.png" : "setting btns/sound/2.png");
    sound->setPosition(kMenuChildFoldedPosition);
    sound->setTag(1);
    menuBtn->addChild(sound);
    sound->setVisible(false);
    soundBtn = sound;

    engine::Ref<engine::Sprite> home = makeSprite("setting btns/home/1.png");
    home->setPosition(kMenuChildFoldedPosition);
    menuBtn->addChild(home, 1);
    home->setVisible(false);
    homeBtn = home;
}

void PlayingScene::onKeyReleased(engine::KeyCode key) { HostBridge::onKeyReleased(key); }

engine::Ref<engine::FiniteTimeAction> PlayingScene::animation(const char* pattern, int count,
                                                              float delay) {
    return frameAnimation(pattern ? pattern : "", count, delay);
}
