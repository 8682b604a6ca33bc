// PlayingScene: the start of a kitchen gesture. Whatever lies under the finger is created or
// lifted and remembered in one of the drag-state fields; the settings menu gets the touch too.
// Every check runs for every touch, in a fixed order, and a later one that sets `servingItem`
// replaces what an earlier one set.
#include "scenes/main_scene.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

using namespace kitchen_gesture;

namespace {

engine::AudioEngine& audio() { return engine::Director::getInstance().getAudio(); }

engine::Vec2 raised(engine::Vec2 p) { return {p.x, p.y + kRaise}; }

// A raw cooking item of the tray and the food it becomes in the hand.
struct TrayFood {
    const char* trayName;
    const char* picture;
    const char* foodName;
    bool burgerFood, sandwichFood, hotDogFood, directFood;
    int tag;       // engine::Node::kInvalidTag: served only inside a dish
    bool forGrill; // false: cooks on a pan
};

constexpr int kNoTag = engine::Node::kInvalidTag;

const TrayFood kTrayFoods[] = {
    // clang-format off
    {"btnHotDogUnLock", "playingScene/cookingFood/hotDog/1.png", "hotDog", false, false, true, false, kNoTag, true},
    {"btnChickenPieceUnLock", "playingScene/cookingFood/chickenPiece/1.png", "chickenPiece", true, true, false, false, kNoTag, false},
    {"btnFishPeiceUnLock", "playingScene/cookingFood/fishPeice/1.png", "fishPeice", true, false, false, false, kNoTag, false},
    {"btnSeaFood1UnLock", "playingScene/cookingFood/seaFood/1/1.png", "seaFood1", true, true, false, false, kNoTag, true},
    {"btnFishUnLock", "playingScene/cookingFood/fish/1.png", "fish", false, false, false, true, 30, false},
    {"btnChickenLegUnLock", "playingScene/cookingFood/chickenLeg/1.png", "chickenLeg", false, false, false, true, 28, false},
    {"btnChickenFullUnLock", "playingScene/cookingFood/chickenFull/1.png", "chickenFull", false, false, false, true, 29, true},
    {"btnSeaFood2UnLock", "playingScene/cookingFood/seaFood/2/1.png", "seaFood2", false, false, false, true, 31, false},
    // clang-format on
};

// Tray items scrolled out to the left of the tray's window (which begins at x 550.18) are
// clipped away and must not react.
constexpr float kTrayWindowLeft = 552.0f;

// Locked pizza and sandwich buttons are drawn at opacity 130.
constexpr int kUnlockedButtonOpacity = 190;

// Order ids of burgers and sandwiches by salad and cooked food; 0: no such dish.
struct Recipe {
    const char* salad;
    int burgerChicken, burgerFishPiece, burgerSeaFood1, sandwichChicken, sandwichSeaFood1;
};
const Recipe kRecipes[] = {
    // clang-format off
    {"leave", 1, 5, 11, 18, 12},
    {"onion", 2, 6, 10, 17, 13},
    {"cucumber", 3, 7, 9, 15, 14},
    {"tomato", 4, 8, 0, 16, 0},
    // clang-format on
};

int dishOrderId(const std::string& salad, const std::string& food, bool sandwich) {
    for (const Recipe& recipe : kRecipes) {
        if (salad != recipe.salad) continue;
        if (food == "chickenPiece") return sandwich ? recipe.sandwichChicken : recipe.burgerChicken;
        if (food == "seaFood1") return sandwich ? recipe.sandwichSeaFood1 : recipe.burgerSeaFood1;
        if (food == "fishPeice" && !sandwich) return recipe.burgerFishPiece;
        return 0;
    }
    return 0;
}

Food* takeFromTray(PlayingScene& scene, const TrayFood& layout, engine::Vec2 p) {
    audio().playEffect("sound/cooking food pick.mp3");
    engine::Ref<Food> food = makeGameSprite<Food>(layout.picture);
    food->setPosition(p);
    if (layout.hotDogFood) food->SetIsHotDogFood(true);
    if (layout.burgerFood) food->SetIsBurgerFood(true);
    if (layout.sandwichFood) food->SetIsSandwitchFood(true);
    if (layout.directFood) food->SetIsDirectFood(true);
    food->setName(layout.foodName);
    if (layout.tag != kNoTag) food->setTag(layout.tag);
    scene.addChild(food, 10);
    food->setPosition(raised(p));
    return food;
}

// A picture carried to an order window: fries, pizza.
engine::Node* carriedPicture(PlayingScene& scene, const char* picture, const char* name, int tag,
                             engine::Vec2 p) {
    engine::Ref<engine::Sprite> item = makeSprite(picture);
    item->setPosition(raised(p));
    item->setName(name);
    item->setTag(tag);
    scene.addChild(item, 10);
    return item;
}

void checkKetchup(PlayingScene& scene, engine::Vec2 p) {
    for (Ketchup* bottle : {scene.ketchupRed, scene.ketchupYellow}) {
        if (!bottle || !bottle->isVisible() || !containsWorldPoint(bottle, p)) continue;
        audio().playEffect("sound/ketchup pick.mp3");
        scene.selectedKetchup = bottle;
        bottle->setRotation(-140);
        bottle->setPosition(raised(p));
        return;
    }
}

void checkFries(PlayingScene& scene, engine::Vec2 p) {
    for (engine::Sprite* portion : {scene.fries1, scene.fries2, scene.fries3}) {
        if (!portion || !portion->isVisible() || !containsWorldPoint(portion, p)) continue;
        audio().playEffect("sound/item catch.mp3");
        // The portions on the counter never run out.
        scene.servingItem = carriedPicture(scene, "playingScene/fries/1.png", "fries", kFriesId, p);
        return;
    }
}

// A full cup of the machine, taken out of it; the machine refills when the gesture ends.
struct CupSpec {
    const char* cupName;
    const char* fillName; // the cup's child that shows it is full
    const char* carriedName;
    int tag;
    const char* fillPicture; // the fill of the carried cup
    engine::Vec2 fillPosition;
    const char* carriedFillName; // "" for none
};

void checkMachine(PlayingScene& scene, engine::Sprite* machine, const CupSpec& layout,
                  engine::Vec2 p) {
    if (!machine) return;
    auto* cup = machine->getChildByName<engine::Sprite>(layout.cupName);
    engine::Node* fill = cup ? cup->getChildByName(layout.fillName) : nullptr;
    if (!fill || !fill->isVisible() || !containsWorldPoint(cup, p)) return;
    audio().playEffect("sound/item catch.mp3");
    cup->setVisible(false);
    fill->setVisible(false);
    engine::Ref<engine::Sprite> carried = makeSprite(cup->getResourceName());
    carried->setPosition(raised(p));
    carried->setName(layout.carriedName);
    carried->setTag(layout.tag);
    scene.addChild(carried, 10);
    engine::Ref<engine::Sprite> carriedFill = makeSprite(layout.fillPicture);
    carriedFill->setPosition(layout.fillPosition);
    if (*layout.carriedFillName) carriedFill->setName(layout.carriedFillName);
    carried->addChild(carriedFill);
    scene.servingItem = carried;
}

void checkTray(PlayingScene& scene, engine::Vec2 p) {
    if (!scene.unlockCookingItemArr) return;
    for (const auto& item : *scene.unlockCookingItemArr) {
        if (!containsWorldPoint(item, p) || !item->isVisible() || !(p.x > kTrayWindowLeft))
            continue;
        for (const TrayFood& layout : kTrayFoods) {
            if (item->getName() != layout.trayName) continue;
            Food* food = takeFromTray(scene, layout, p);
            (layout.forGrill ? scene.rawFoodForGrill : scene.rawFoodForPane) = food;
        }
    }
}

Plate* firstFreePlate(const engine::NodeArray* plates, bool hotDog) {
    if (!plates) return nullptr;
    for (const auto& node : *plates) {
        auto* plate = dynamic_cast<Plate*>(node.get());
        engine::Vec2 spot;
        const bool known = hotDog ? hotDogSpotOnPlate(node->getName(), spot)
                                  : burgerSpotOnPlate(node->getName(), spot);
        if (plate && plate->getIsEmpty() && plate->isVisible() && known) return plate;
    }
    return nullptr;
}

// An empty burger or sandwich: the top layer, with the bottom layer as its child.
void putEmptyBurger(PlayingScene& scene, bool sandwich) {
    Plate* plate = firstFreePlate(scene.unlockBurgerPlateArr, false);
    if (!plate) return;
    engine::Vec2 spot;
    burgerSpotOnPlate(plate->getName(), spot);
    const char* folder = sandwich ? "playingScene/shelf/sandwitch/" : "playingScene/shelf/burger/";
    engine::Ref<Burger> burger = makeGameSprite<Burger>(std::string(folder) + "2.png");
    burger->setPosition(spot);
    plate->addChild(burger);
    engine::Ref<engine::Sprite> bottom = makeSprite(std::string(folder) + "1.png");
    bottom->setPosition(24.69f, -9.90f);
    bottom->setName("downLayer");
    bottom->setTag(kDownLayerTag);
    burger->addChild(bottom, plate->getName() == "btnUnlockBurgerPlate1" ? -3 : -2);
    plate->setIsEmpty(false);
    burger->setIsContainedCookingFood(false);
    burger->setIsContainedSalad(false);
    (sandwich ? scene.sandwitchOnPlateArr : scene.burgerOnPlateArr)->pushBack(burger);
}

void putEmptyHotDog(PlayingScene& scene) {
    Plate* plate = firstFreePlate(scene.unlockHotDogPlateArr, true);
    if (!plate) return;
    engine::Vec2 spot;
    hotDogSpotOnPlate(plate->getName(), spot);
    engine::Ref<HotDog> hotDog = makeGameSprite<HotDog>("playingScene/shelf/hotDog/1.png");
    hotDog->setPosition(spot);
    plate->addChild(hotDog);
    hotDog->setIsContainedHotDogCookingFood(false);
    hotDog->setIsContainedLeave(false);
    hotDog->setIsContainedKetchup(false);
    scene.hotDogOnPlateArr->pushBack(hotDog);
    plate->setIsEmpty(false);
}

Food* saladPiece(PlayingScene& scene, const char* picture, const char* name, engine::Vec2 at) {
    audio().playEffect("sound/salad btn.mp3");
    engine::Ref<Food> piece = makeGameSprite<Food>(picture);
    piece->setPosition(at);
    piece->setName(name);
    scene.addChild(piece, 10);
    return piece;
}

void checkShelf(PlayingScene& scene, engine::Vec2 p) {
    if (!scene.shelfBtnArr) return;
    for (const auto& button : *scene.shelfBtnArr) {
        if (!button->isVisible() || !containsWorldPoint(button, p)) continue;
        const std::string& name = button->getName();
        if (name == "btnLeave") {
            // Leaves go under the finger itself.
            scene.selectedSalad =
                saladPiece(scene, "playingScene/salad/leaves/leave.png", "leave", p);
        } else if (name == "btnCucumber") {
            scene.selectedSalad = saladPiece(scene, "playingScene/salad/cucumber/cucumber.png",
                                             "cucumber", raised(p));
        } else if (name == "btnTomato") {
            scene.selectedSalad =
                saladPiece(scene, "playingScene/salad/tomato/tomato.png", "tomato", raised(p));
        } else if (name == "btnOnion") {
            scene.selectedSalad =
                saladPiece(scene, "playingScene/salad/onion/onion.png", "onion", raised(p));
        } else if (name == "btnPizza") {
            if (button->getOpacity() > kUnlockedButtonOpacity) {
                audio().playEffect("sound/shelf btn.mp3");
                scene.servingItem = carriedPicture(scene, "playingScene/shelf/pizza/pizza.png",
                                                   "pizza", kPizzaId, p);
            }
        } else if (name == "btnSandwitch") {
            if (button->getOpacity() > kUnlockedButtonOpacity) {
                audio().playEffect("sound/shelf btn.mp3");
                putEmptyBurger(scene, true);
            }
        } else if (name == "btnBurger") {
            audio().playEffect("sound/shelf btn.mp3");
            putEmptyBurger(scene, false);
        } else if (name == "btnHotDog") {
            audio().playEffect("sound/shelf btn.mp3");
            putEmptyHotDog(scene);
        }
        // The first button under the finger ends the walk, whatever it is (cheese does nothing).
        return;
    }
}

// Shows the dustbin's hint hand for a moment: burnt food belongs in the bin.
void pointAtDustbin(PlayingScene& scene) {
    engine::Node* hand = scene.dustBin ? scene.dustBin->getChildByName("hand") : nullptr;
    if (!hand) return;
    hand->setVisible(true);
    hand->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.1f), engine::DelayTime::create(2.5f),
                                  engine::FadeOut::create(0)}));
}

// Lifts cooked or burnt food off a pan or grill.
void checkStationFood(PlayingScene& scene, engine::NodeArray* foods, Food*& picked, bool& touched,
                      engine::Vec2 p) {
    if (!foods || foods->empty()) return;
    for (const auto& node : *foods) {
        auto* food = dynamic_cast<Food*>(node.get());
        if (!food || !containsWorldPoint(food, p)) continue;
        food->setGlobalZOrder(kLiftedGlobalZ);
        // Raw food stays where it is; a food further down the list may still be lifted.
        if (!food->getCanDrag()) continue;
        picked = food;
        // Its cooking timeline and bounce stand still while it is carried.
        food->pause();
        touched = true;
        if (food->getIsDirectFood()) {
            scene.servingItem = food;
            picked = nullptr;
        }
        if (food->getIsBurned()) pointAtDustbin(scene);
        return;
    }
}

void liftDishParts(engine::Node* dish) { dish->setGlobalZOrder(kLiftedGlobalZ); }

void checkBurgers(PlayingScene& scene, engine::NodeArray* burgers, bool sandwich, engine::Vec2 p) {
    if (!burgers) return;
    for (const auto& node : *burgers) {
        auto* burger = dynamic_cast<Burger*>(node.get());
        if (!burger) continue;
        engine::Node* bottom = burger->getChildByName("downLayer");
        if (!containsWorldPoint(burger, p) && !containsWorldPoint(bottom, p)) continue;
        audio().playEffect("sound/ketchup pick.mp3");
        scene.servingItem = burger;
        liftDishParts(burger);
        engine::Node* salad = burger->getChildByTag(kSaladTag);
        engine::Node* cooked = burger->getChildByTag(kCookedFoodTag);
        if (burger->getIsContainedSalad() && salad) liftDishParts(salad);
        if (burger->getIsContainedCookingFood() && cooked) liftDishParts(cooked);
        if (engine::Node* layer = burger->getChildByTag(kDownLayerTag)) liftDishParts(layer);
        // The order id follows what the dish holds now; an incomplete dish keeps its old tag.
        if (burger->getChildrenCount() == 3 && salad && cooked) {
            const int id = dishOrderId(salad->getName(), cooked->getName(), sandwich);
            if (id != 0) burger->setTag(id);
        }
    }
}

void checkHotDogs(PlayingScene& scene, engine::Vec2 p) {
    if (!scene.hotDogOnPlateArr) return;
    for (const auto& node : *scene.hotDogOnPlateArr) {
        auto* hotDog = dynamic_cast<HotDog*>(node.get());
        if (!hotDog || !containsWorldPoint(hotDog, p)) continue;
        scene.servingItem = hotDog;
        engine::Node* ketchup = hotDog->getChildByTag(kKetchupTag);
        if (hotDog->getIsContainedKetchup() && ketchup) liftDishParts(ketchup);
        audio().playEffect("sound/ketchup pick.mp3");
        liftDishParts(hotDog);
        if (hotDog->getIsContainedLeave() && hotDog->getIsContainedHotDogCookingFood()) {
            if (!hotDog->getIsContainedKetchup() || !ketchup)
                hotDog->setTag(19);
            else
                hotDog->setTag(ketchup->getName() == "ketchupYellow" ? 20 : 21);
        }
    }
}

} // namespace

bool PlayingScene::onTouchBegan(engine::Touch* touch) {
    if (!touch) return true;
    const engine::Vec2 p = touch->getLocation();

    if (!settingsMenu && menuBtn) {
        settingsMenu = std::make_unique<SettingsMenu>(
            this, menuBtn, volumeBtn, soundBtn, homeBtn,
            SettingsMenuConfig{menuBtn->getPosition(), 10, ThirdButtonKind::Home});
        settingsMenu->onHome = [this] {
            engine::Director& director = engine::Director::getInstance();
            director.getAudio().stopEffect(clockTickingSoundId);
            engine::Ref<engine::Scene> home = MainScene::createScene();
            if (home)
                director.replaceScene(home, 0.5f);
            else
                engine::logError("PlayingScene: the main menu could not be created");
        };
    }
    if (settingsMenu) {
        settingsMenu->handleTouchBegan(convertToNodeSpace(p));
        // A switch that was pressed has been replaced by a new button.
        volumeBtn = settingsMenu->volumeBtn();
        soundBtn = settingsMenu->soundBtn();
        isVolumeOn = settingsMenu->isVolumeOn();
        isSoundOn = settingsMenu->isSoundOn();
    }

    checkKetchup(*this, p);
    checkFries(*this, p);
    checkMachine(*this, coffeeMachine,
                 {"cup1ForCoffeeMachine1",
                  "coffeTop",
                  "coffeeCup",
                  kCoffeeId,
                  "playingScene/coffee/coffee1.png",
                  {31.94f, 41.95f},
                  "coffeTop"},
                 p);
    checkMachine(*this, icecreamMachine,
                 {"cup1ForIcecreamMachine1",
                  "vanela",
                  "icecream",
                  kIcecreamId,
                  "playingScene/ice cream/1flavour/vanela.png",
                  {15.06f, 35.96f},
                  ""},
                 p);
    checkTray(*this, p);
    checkShelf(*this, p);
    checkStationFood(*this, paneFoodArr, paneFoodPicked, isPaneFoodTouched, p);
    checkStationFood(*this, grillFoodArr, grillFoodPicked, isGrillFoodTouched, p);
    checkBurgers(*this, burgerOnPlateArr, false, p);
    checkBurgers(*this, sandwitchOnPlateArr, true, p);
    checkHotDogs(*this, p);
    // The kitchen claims every touch, so that the moved and ended handlers follow.
    return true;
}
