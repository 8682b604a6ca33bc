// PlayingScene: the start of a kitchen gesture. Whatever lies under the finger is created or
// lifted and remembered in one of the drag-state fields; the settings menu gets the touch too.
// Every check runs for every touch, in a fixed order, and a later one that sets `servingItem`
// replaces what an earlier one set.
#include <algorithm>
#include <vector>

#include "engine/scene/touch_area.h"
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

// --- touch areas ---

// Something a finger takes: its picture (world box), where a touch beside the pictures still
// reaches it, and the point a touch there stands for (on the picture, at its centre).
struct Reach {
    const engine::Node* node;
    engine::Rect box, area;
    bool takes = true; // false: a picture that takes nothing (a locked button), no area
};

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) { return a.unionWith(b); }

engine::Rect clipTo(const engine::Rect& r, const engine::Rect& window) {
    const float x0 = std::max(r.getMinX(), window.getMinX()),
                y0 = std::max(r.getMinY(), window.getMinY());
    const float x1 = std::min(r.getMaxX(), window.getMaxX()),
                y1 = std::min(r.getMaxY(), window.getMaxY());
    return engine::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void addReach(std::vector<Reach>& out, const engine::Node* node) {
    if (!node) return;
    const engine::Rect box = engine::worldBoxOf(node);
    out.push_back({node, box, engine::touchAreaOf(box)});
}

// Everything a touch could take now, in the order the pick-up tests them.
std::vector<Reach> reachable(const PlayingScene& scene) {
    std::vector<Reach> out;
    for (Ketchup* bottle : {scene.ketchupRed, scene.ketchupYellow})
        if (bottle && bottle->isVisible()) addReach(out, bottle);
    for (engine::Sprite* portion : {scene.fries1, scene.fries2, scene.fries3})
        if (portion && portion->isVisible()) addReach(out, portion);
    for (const SideMachine& layout : sideMachines()) {
        engine::Sprite* machine = sideMachineNode(scene, layout);
        auto* cup = machine ? machine->getChildByName<engine::Sprite>(layout.cupName) : nullptr;
        engine::Node* fill = cup ? cup->getChildByName(layout.fillName) : nullptr;
        if (!fill || !fill->isVisible()) continue;
        // The machine's body takes its cup as well.
        addReach(out, cup);
        out.back().area = unite(out.back().area, engine::worldBoxOf(machine));
    }
    if (scene.unlockCookingItemArr && scene.cookingItemScrollView) {
        // Only what shows in the tray's window, right of where items stop reacting.
        engine::Rect window = engine::worldBoxOf(scene.cookingItemScrollView);
        window = engine::Rect(kTrayReactsRightOf, window.getMinY(),
                              window.getMaxX() - kTrayReactsRightOf, window.size.height);
        for (const auto& item : *scene.unlockCookingItemArr) {
            if (!item->isVisible()) continue;
            const engine::Rect box = engine::worldBoxOf(item.get());
            if (!window.containsPoint(engine::Vec2(box.getMidX(), box.getMidY()))) continue;
            // Beside the window, an item scrolled half out of it reaches no further than the
            // window's edge; above and below it the area goes on.
            const engine::Rect area = engine::touchAreaOf(box);
            const engine::Rect sides(window.getMinX(), area.getMinY(), window.size.width,
                                     area.size.height);
            out.push_back({item.get(), box, clipTo(area, sides)});
        }
    }
    if (scene.shelfBtnArr) {
        for (const auto& button : *scene.shelfBtnArr) {
            if (!button->isVisible()) continue;
            addReach(out, button.get());
            const std::string& name = button->getName();
            const bool locks =
                name == node_names::kPizzaButton || name == node_names::kSandwichButton;
            out.back().takes = saladOfButton(name) || name == node_names::kBurgerButton ||
                               name == node_names::kHotDogButton ||
                               (locks && button->getOpacity() > kUsableButtonOpacity);
        }
    }
    for (const engine::NodeArray* foods : {scene.paneFoodArr.get(), scene.grillFoodArr.get()}) {
        if (!foods) continue;
        for (const auto& node : *foods) {
            auto* food = dynamic_cast<Food*>(node.get());
            if (food && food->getCanDrag()) addReach(out, food);
        }
    }
    for (const engine::NodeArray* burgers :
         {scene.burgerOnPlateArr.get(), scene.sandwitchOnPlateArr.get()}) {
        if (!burgers) continue;
        for (const auto& node : *burgers) {
            const engine::Node* bottom = node->getChildByName(node_names::kDishBottom);
            engine::Rect box = engine::worldBoxOf(node.get());
            if (bottom) box = unite(box, engine::worldBoxOf(bottom));
            out.push_back({node.get(), box, engine::touchAreaOf(box)});
        }
    }
    if (scene.hotDogOnPlateArr)
        for (const auto& node : *scene.hotDogOnPlateArr)
            addReach(out, node.get());
    return out;
}

// The nearest thing whose touch area holds `p`, for a touch on none of the pictures; null when
// the touch is on a picture or beside them all.
const Reach* nearbyReach(const std::vector<Reach>& all, engine::Vec2 p) {
    const Reach* best = nullptr;
    float nearest = 0;
    for (const Reach& r : all) {
        if (r.box.containsPoint(p)) return nullptr;
        if (!r.takes || !(r.box.size.width > 0) || !r.area.containsPoint(p)) continue;
        const float d = p.distance(engine::Vec2(r.box.getMidX(), r.box.getMidY()));
        if (!best || d < nearest) {
            best = &r;
            nearest = d;
        }
    }
    return best;
}

// What the gesture holds now: any of these set means the kitchen has taken the touch.
bool holdsSomething(const PlayingScene& scene) {
    return scene.servingItem || scene.selectedKetchup || scene.selectedSalad ||
           scene.rawFoodForPane || scene.rawFoodForGrill || scene.paneFoodPicked ||
           scene.grillFoodPicked;
}

// The pick-up's tests, in their fixed order, at `p`.
void pickUpAt(PlayingScene& scene, engine::Vec2 p) {
    checkKetchup(scene, p);
    checkFries(scene, p);
    for (const SideMachine& machine : sideMachines())
        checkMachine(scene, sideMachineNode(scene, machine), machine, p);
    checkTray(scene, p);
    checkShelf(scene, p);
    checkStationFood(scene, scene.paneFoodArr, scene.paneFoodPicked, scene.isPaneFoodTouched, p);
    checkStationFood(scene, scene.grillFoodArr, scene.grillFoodPicked, scene.isGrillFoodTouched, p);
    checkBurgers(scene, scene.burgerOnPlateArr, false, p);
    checkBurgers(scene, scene.sandwitchOnPlateArr, true, p);
    checkHotDogs(scene, p);
}

// Items the pick-up placed at the stand-in point `from` (or held raised above it) go under the
// real finger at `to`, so that nothing jumps at the first move.
void followFinger(PlayingScene& scene, engine::Vec2 from, engine::Vec2 to) {
    for (engine::Node* item : {scene.servingItem, static_cast<engine::Node*>(scene.selectedKetchup),
                               static_cast<engine::Node*>(scene.selectedSalad),
                               static_cast<engine::Node*>(scene.rawFoodForPane),
                               static_cast<engine::Node*>(scene.rawFoodForGrill)}) {
        if (!item) continue;
        const engine::Vec2 at = worldPosition(item);
        if (at == raised(from))
            item->setPosition(inParentSpace(item, raised(to)));
        else if (at == from)
            item->setPosition(inParentSpace(item, to));
    }
}

} // namespace

const engine::Node* kitchen_gesture::nearbyTarget(const PlayingScene& scene, engine::Vec2 p) {
    const std::vector<Reach> all = reachable(scene);
    const Reach* r = nearbyReach(all, p);
    return r ? r->node : nullptr;
}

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

    // A touch beside every picture is taken by the nearest thing whose touch area holds it, as
    // a touch on the middle of its picture would be.
    const std::vector<Reach> all = reachable(*this);
    const Reach* nearby = nearbyReach(all, p);
    pickUpAt(*this, p);
    if (nearby && !holdsSomething(*this)) {
        const engine::Vec2 standIn(nearby->box.getMidX(), nearby->box.getMidY());
        pickUpAt(*this, standIn);
        followFinger(*this, standIn, p);
    }
    if (holdsSomething(*this)) {
        // The strip under a finger that lifted something stays where it is.
        if (cookingItemScrollView) cookingItemScrollView->releaseTouch(touch->id);
    } else {
        // A finger that took nothing (one resting on the counter, a tap on a bun button) does
        // not hold the kitchen: the next finger may start a gesture.
        kitchenFinger.reset();
    }
    // The kitchen claims every touch, so that the moved and ended handlers follow.
    return true;
}
