// PlayingScene: the scrolling tray of raw cooking items, the per-level locking of stations,
// plates, tray items and buttons, and the lists of what lies on plates, pans and grills.
#include <algorithm>

#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"
#include "services/game_nodes.h"

namespace {

struct TrayItem {
    engine::Sprite* PlayingScene::*lockField;
    const char* lockImage;
    const char* lockName;
    engine::Sprite* PlayingScene::*unlockField;
    const char* unlockImage;
    const char* unlockName;
};

// Levels unlock a prefix of this order.
const TrayItem kTray[] = {
    {&PlayingScene::hotDogLock, "playingScene/cookingFood/hotDog/trayLock.png", "btnHotDogLock",
     &PlayingScene::hotDogUnLock, "playingScene/cookingFood/hotDog/tray.png", "btnHotDogUnLock"},
    {&PlayingScene::chickenPieceLock, "playingScene/cookingFood/chickenPiece/trayLock.png",
     "btnChickenPiece", &PlayingScene::chickenPieceUnLock,
     "playingScene/cookingFood/chickenPiece/tray.png", "btnChickenPieceUnLock"},
    {&PlayingScene::fishPeiceLock, "playingScene/cookingFood/fishPeice/trayLock.png",
     "btnFishPeiceLock", &PlayingScene::fishPeiceUnLock,
     "playingScene/cookingFood/fishPeice/tray.png", "btnFishPeiceUnLock"},
    {&PlayingScene::seaFood1Lock, "playingScene/cookingFood/seaFood/1/trayLock.png",
     "btnSeaFood1Lock", &PlayingScene::seaFood1UnLock,
     "playingScene/cookingFood/seaFood/1/tray.png", "btnSeaFood1UnLock"},
    {&PlayingScene::fishLock, "playingScene/cookingFood/fish/trayLock.png", "btnFish",
     &PlayingScene::fishUnLock, "playingScene/cookingFood/fish/tray.png", "btnFishUnLock"},
    {&PlayingScene::chickenLegLock, "playingScene/cookingFood/chickenLeg/trayLock.png",
     "btnChickenLeg", &PlayingScene::chickenLegUnLock,
     "playingScene/cookingFood/chickenLeg/tray.png", "btnChickenLegUnLock"},
    {&PlayingScene::chickenFullLock, "playingScene/cookingFood/chickenFull/trayLock.png",
     "btnChickenFullLock", &PlayingScene::chickenFullUnLock,
     "playingScene/cookingFood/chickenFull/tray.png", "btnChickenFullUnLock"},
    {&PlayingScene::seaFood2Lock, "playingScene/cookingFood/seaFood/2/trayLock.png",
     "btnSeaFood2Lock", &PlayingScene::seaFood2UnLock,
     "playingScene/cookingFood/seaFood/2/tray.png", "btnSeaFood2UnLock"},
};

constexpr float kFirstTrayX = 45.43f;
constexpr float kTraySpacing = 94.0f;
constexpr float kTrayY = 29.0f;

// Shows the first `count` entries of the array (all of them when count exceeds it).
void showPrefix(const engine::NodeArray* array, int count) {
    if (!array) return;
    size_t shown = static_cast<size_t>(std::max(count, 0));
    for (size_t i = 0; i < std::min(shown, array->size()); ++i)
        array->at(i)->setVisible(true);
}

} // namespace

void PlayingScene::creatingScrollViewForCookingItems() {
    engine::Ref<engine::ScrollView> tray = engine::ScrollView::create();
    tray->setInnerContainerSize(kitchen_gesture::kTrayStripSize);
    tray->setContentSize(kitchen_gesture::kTrayWindowSize);
    tray->setPosition(kitchen_gesture::kTrayWindowOrigin);
    tray->setBounceEnabled(true);
    tray->setDirection(engine::ScrollView::Direction::Horizontal);
    tray->setScrollBarEnabled(false);
    tray->setClippingEnabled(true);
    // A touch on the tray also reaches the kitchen's own gesture, which picks the item up.
    tray->setSwallowTouches(false);
    addChild(tray, 1);
    cookingItemScrollView = tray;
    engine::Node* content = tray->getInnerContainer();

    float x = kFirstTrayX;
    for (const TrayItem& item : kTray) {
        engine::Ref<engine::Sprite> locked = makeSprite(item.lockImage);
        locked->setPosition(x, kTrayY);
        locked->setName(item.lockName);
        if (content) content->addChild(locked);
        this->*item.lockField = locked;
        x = locked->getPositionX() + kTraySpacing;
    }

    unlockCookingItemArr = engine::NodeArray::createWithCapacity(10);
    for (const TrayItem& item : kTray) {
        engine::Ref<engine::Sprite> usable = makeSprite(item.unlockImage);
        usable->setPosition((this->*item.lockField)->getPosition());
        usable->setName(item.unlockName);
        usable->setVisible(false);
        if (content) content->addChild(usable);
        this->*item.unlockField = usable;
        unlockCookingItemArr->pushBack(usable);
    }
}

void PlayingScene::settingLockingMechanism() {
    const LevelInfo& level = *SelectionScene::levelInfo;

    // Salad kinds open in the order leaves, cucumber, tomato, onion; an unknown count leaves all
    // four buttons shown.
    const int salads = level.getNumOfUnlockSalad();
    if (salads >= 1 && salads <= 4) {
        btnLeave->setVisible(true);
        btnCucumber->setVisible(salads >= 2);
        btnTomato->setVisible(salads >= 3);
        btnOnion->setVisible(salads >= 4);
    }

    auto unlockPlates = [](const engine::NodeArray* usable, const engine::NodeArray* locked,
                           int count) {
        for (int i = 0; i < count && static_cast<size_t>(i) < usable->size(); ++i) {
            usable->at(static_cast<size_t>(i))->setVisible(true);
            locked->at(static_cast<size_t>(i))->setVisible(false);
        }
    };
    unlockPlates(unlockBurgerPlateArr, lockBurgerPlateArr, level.getNumOfUnlockBurgerPlate());
    unlockPlates(unlockHotDogPlateArr, lockHotDogPlateArr, level.getNumOfUnlockHotDogPlate());

    showPrefix(grillArr, level.getNumOfUnlockGrill());
    showPrefix(paneArr, level.getNumOfUnlockPane());
    showPrefix(unlockCookingItemArr, level.getNumOfUnlockCookingFood());

    // Locked dishes stay in view, dimmed.
    btnSandwitch->setOpacity(level.IsSandwitchUnLock() ? 255 : 130);
    btnPizza->setOpacity(level.isPizzaUnLock() ? 255 : 130);
}

void PlayingScene::creatArrForCookedItemReference() {
    burgerOnPlateArr = engine::NodeArray::createWithCapacity(5);
    hotDogOnPlateArr = engine::NodeArray::createWithCapacity(5);
    grillFoodArr = engine::NodeArray::createWithCapacity(5);
    paneFoodArr = engine::NodeArray::createWithCapacity(5);
    sandwitchOnPlateArr = engine::NodeArray::createWithCapacity(5);
}
