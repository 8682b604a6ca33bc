// PlayingScene: the start of a kitchen gesture. Whatever lies under the finger is created or
// lifted and remembered in one of the drag-state fields; the settings menu gets the touch too.
// Every check runs for every touch, in a fixed order, and a later one that sets `servingItem`
// replaces what an earlier one set.
#include "kitchen/foods.h"
#include "kitchen/node_names.h"
#include "kitchen/recipes.h"
#include "kitchen/salads.h"
#include "kitchen/side_machines.h"
#include "scenes/main_scene.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

using namespace kitchen_gesture;

namespace {

engine::AudioEngine& audio() { return engine::Director::getInstance().getAudio(); }

engine::Vec2 raised(engine::Vec2 p) { return {p.x, p.y + kRaise}; }

Food* takeFromTray(PlayingScene& scene, const TrayFood& layout, engine::Vec2 p) {
    audio().playEffect("sound/cooking food pick.mp3");
    engine::Ref<Food> food = makeGameSprite<Food>(foodPicture(layout, "1.png"));
    food->setPosition(p);
    if (layout.hotDogFood) food->SetIsHotDogFood(true);
    if (layout.burgerFood) food->SetIsBurgerFood(true);
    if (layout.sandwichFood) food->SetIsSandwitchFood(true);
    if (layout.directFood) food->SetIsDirectFood(true);
    food->setName(layout.foodName);
    if (layout.tag != 0) food->setTag(layout.tag);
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
        scene.servingItem = carriedPicture(scene, "playingScene/fries/1.png",
                                           node_names::kCarriedFries, kFriesId, p);
        return;
    }
}

// A full cup of the machine, taken out of it; the machine refills when the gesture ends.
void checkMachine(PlayingScene& scene, engine::Sprite* machine, const SideMachine& layout,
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
    carried->setTag(layout.orderId);
    scene.addChild(carried, 10);
    engine::Ref<engine::Sprite> carriedFill = makeSprite(layout.fillPicture);
    carriedFill->setPosition(layout.fillPosition);
    if (layout.carriedFillNamed) carriedFill->setName(layout.fillName);
    carried->addChild(carriedFill);
    scene.servingItem = carried;
}

void checkTray(PlayingScene& scene, engine::Vec2 p) {
    if (!scene.unlockCookingItemArr) return;
    for (const auto& item : *scene.unlockCookingItemArr) {
        if (!containsWorldPoint(item, p) || !item->isVisible() || !(p.x > kTrayReactsRightOf))
            continue;
        if (const TrayFood* layout = trayFoodOfItem(item->getName())) {
            Food* food = takeFromTray(scene, *layout, p);
            scene.*stationFieldsOf(layout->station).rawFood = food;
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
    bottom->setName(node_names::kDishBottom);
    bottom->setTag(kDownLayerTag);
    burger->addChild(bottom, plate->getName() == node_names::kBurgerPlate1 ? -3 : -2);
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
        if (const Salad* salad = saladOfButton(name)) {
            scene.selectedSalad =
                saladPiece(scene, salad->picture, salad->name, salad->underFinger ? p : raised(p));
        } else if (name == node_names::kPizzaButton) {
            if (button->getOpacity() > kUsableButtonOpacity) {
                audio().playEffect("sound/shelf btn.mp3");
                scene.servingItem = carriedPicture(scene, "playingScene/shelf/pizza/pizza.png",
                                                   node_names::kCarriedPizza, kPizzaId, p);
            }
        } else if (name == node_names::kSandwichButton) {
            if (button->getOpacity() > kUsableButtonOpacity) {
                audio().playEffect("sound/shelf btn.mp3");
                putEmptyBurger(scene, true);
            }
        } else if (name == node_names::kBurgerButton) {
            audio().playEffect("sound/shelf btn.mp3");
            putEmptyBurger(scene, false);
        } else if (name == node_names::kHotDogButton) {
            audio().playEffect("sound/shelf btn.mp3");
            putEmptyHotDog(scene);
        }
        // The first button under the finger ends the walk, whatever it is (cheese does nothing).
        return;
    }
}

// Shows the dustbin's hint hand for a moment: burnt food belongs in the bin.
void pointAtDustbin(PlayingScene& scene) {
    engine::Node* hand =
        scene.dustBin ? scene.dustBin->getChildByName(node_names::kDustbinHint) : nullptr;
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
        engine::Node* bottom = burger->getChildByName(node_names::kDishBottom);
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
            const int id = dishOrderId(sandwich ? DishKind::Sandwich : DishKind::Burger,
                                       salad->getName(), cooked->getName(), "");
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
            const bool withKetchup = hotDog->getIsContainedKetchup() && ketchup;
            hotDog->setTag(dishOrderId(DishKind::HotDog, "leave", "hotDog",
                                       withKetchup ? ketchup->getName() : ""));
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

    // One kitchen gesture at a time; it starts with nothing highlighted, so that a drop can only
    // take what this gesture's moves pointed at.
    if (kitchenFinger) return true;
    kitchenFinger = touch->id;
    resetHighlights(*this);

    checkKetchup(*this, p);
    checkFries(*this, p);
    for (const SideMachine& machine : sideMachines())
        checkMachine(*this, sideMachineNode(*this, machine), machine, p);
    checkTray(*this, p);
    checkShelf(*this, p);
    for (const StationFields& kind : stationFields())
        checkStationFood(*this, this->*kind.foods, this->*kind.picked, this->*kind.touched, p);
    checkBurgers(*this, burgerOnPlateArr, false, p);
    checkBurgers(*this, sandwitchOnPlateArr, true, p);
    checkHotDogs(*this, p);
    // The kitchen claims every touch, so that the moved and ended handlers follow.
    return true;
}
