// PlayingScene: the scrolling tray of raw cooking items, the per-level locking of stations,
// plates, tray items and buttons, and the lists of what lies on plates, pans and grills.
#include <algorithm>
#include <string_view>
#include <vector>

#include "kitchen/foods.h"
#include "kitchen/recipes.h"
#include "kitchen/table_rows.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"
#include "services/game_nodes.h"

namespace {

// The scene's own fields for the tray items it names; a food without a row here has its items in
// `unlockCookingItemArr` only.
struct TrayFields {
    const char* foodName;
    engine::Sprite* PlayingScene::*lockField;
    engine::Sprite* PlayingScene::*unlockField;
};

const TrayFields kTrayFields[] = {
    {"hotDog", &PlayingScene::hotDogLock, &PlayingScene::hotDogUnLock},
    {"chickenPiece", &PlayingScene::chickenPieceLock, &PlayingScene::chickenPieceUnLock},
    {"fishPeice", &PlayingScene::fishPeiceLock, &PlayingScene::fishPeiceUnLock},
    {"seaFood1", &PlayingScene::seaFood1Lock, &PlayingScene::seaFood1UnLock},
    {"fish", &PlayingScene::fishLock, &PlayingScene::fishUnLock},
    {"chickenLeg", &PlayingScene::chickenLegLock, &PlayingScene::chickenLegUnLock},
    {"chickenFull", &PlayingScene::chickenFullLock, &PlayingScene::chickenFullUnLock},
    {"seaFood2", &PlayingScene::seaFood2Lock, &PlayingScene::seaFood2UnLock},
};

const TrayFields* trayFieldsOf(const TrayFood& food) {
    return findRow<TrayFields>(kTrayFields, &TrayFields::foodName, std::string_view(food.foodName));
}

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

    // Levels unlock a prefix of the tray's order.
    float x = kFirstTrayX;
    std::vector<engine::Sprite*> lockedItems;
    for (size_t i = 0; const TrayFood* food = trayFood(i); ++i) {
        engine::Ref<engine::Sprite> locked = makeSprite(foodPicture(*food, "trayLock.png"));
        locked->setPosition(x, kTrayY);
        locked->setName(food->lockedTrayName);
        if (content) content->addChild(locked);
        if (const TrayFields* fields = trayFieldsOf(*food)) this->*fields->lockField = locked;
        lockedItems.push_back(locked);
        x = locked->getPositionX() + kTraySpacing;
    }

    unlockCookingItemArr = engine::NodeArray::createWithCapacity(10);
    for (size_t i = 0; const TrayFood* food = trayFood(i); ++i) {
        engine::Ref<engine::Sprite> usable = makeSprite(foodPicture(*food, "tray.png"));
        usable->setPosition(lockedItems[i]->getPosition());
        usable->setName(food->trayName);
        usable->setVisible(false);
        if (content) content->addChild(usable);
        if (const TrayFields* fields = trayFieldsOf(*food)) this->*fields->unlockField = usable;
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

    for (const kitchen_gesture::StationFields& kind : kitchen_gesture::stationFields())
        showPrefix(this->*kind.stations, (level.*kind.openCount)());
    showPrefix(unlockCookingItemArr, level.getNumOfUnlockCookingFood());

    // Locked dishes stay in view, dimmed.
    btnSandwitch->setOpacity(level.IsSandwitchUnLock() ? 255 : kLockedButtonOpacity);
    btnPizza->setOpacity(level.isPizzaUnLock() ? 255 : kLockedButtonOpacity);
}

void PlayingScene::creatArrForCookedItemReference() {
    burgerOnPlateArr = engine::NodeArray::createWithCapacity(5);
    hotDogOnPlateArr = engine::NodeArray::createWithCapacity(5);
    for (const kitchen_gesture::StationFields& kind : kitchen_gesture::stationFields())
        this->*kind.foods = engine::NodeArray::createWithCapacity(5);
    sandwitchOnPlateArr = engine::NodeArray::createWithCapacity(5);
}
