// PlayingScene: the carried item follows the finger, and every place that would take it shows so
// by its scale (order windows stretch, pans and grills grow, dishes grow), with a beep when a
// highlight starts. The release picks its target by these scales alone. The dustbin's lid takes
// an item at once, during the move.
#include "kitchen/node_names.h"
#include "kitchen/station_kinds.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"

using namespace kitchen_gesture;

namespace {

engine::Vec2 raised(engine::Vec2 p) { return {p.x, p.y + kRaise}; }

void placeAtWorld(engine::Node* item, engine::Vec2 world) {
    item->setPosition(inParentSpace(item, world));
}

// A dish that would take the item grows, with a beep the first time; one that would not is
// back to normal.
void highlightDish(engine::Node* dish, bool accepts, bool alreadyHolds) {
    if (!accepts) {
        dish->setScale(kNormalScale);
    } else if (dish->getScale() == kNormalScale && !alreadyHolds) {
        playHighlightBeep();
        dish->setScale(kDishHighlight);
    }
}

// Inside the burger itself or its bottom layer.
bool overBurger(const engine::Node* burger, engine::Vec2 world) {
    return containsWorldPoint(burger, world) ||
           containsWorldPoint(burger->getChildByName(node_names::kDishBottom), world);
}

void highlightWindows(PlayingScene& scene, engine::Vec2 world) {
    OrderGrid* windows[] = {scene.orderGrid1, scene.orderGrid2, scene.orderGrid3, scene.orderGrid4};
    OrderGrid* target = nullptr;
    for (OrderGrid* window : windows) {
        if (window && containsWorldPoint(window, world)) {
            target = window;
            break;
        }
    }
    if (target && target->getScaleY() == kNormalScale) {
        playHighlightBeep();
        target->setScaleY(kWindowHighlight);
    }
    for (OrderGrid* window : windows)
        if (window && window != target) window->setScaleY(kNormalScale);
}

void moveServingItem(PlayingScene& scene, engine::Vec2 r) {
    engine::Node* item = scene.servingItem;
    placeAtWorld(item, r);
    if (isOverDustbin(scene, worldPosition(item))) {
        playBinning(scene);
        freeStationUnder(item);
        removeFromKitchen(scene, item);
        scene.servingItem = nullptr;
        return;
    }
    highlightWindows(scene, worldPosition(item));
}

void moveKetchup(PlayingScene& scene, engine::Vec2 r) {
    Ketchup* bottle = scene.selectedKetchup;
    bottle->setPosition(inParentSpace(bottle, r));
    const engine::Vec2 at = worldPosition(bottle);
    if (!scene.hotDogOnPlateArr) return;
    for (const auto& node : *scene.hotDogOnPlateArr) {
        auto* hotDog = dynamic_cast<HotDog*>(node.get());
        if (!hotDog) continue;
        if (!containsWorldPoint(hotDog, at)) {
            hotDog->setScale(kNormalScale);
            continue;
        }
        // One new highlight per move: the walk ends at the first hot dog that starts one.
        if (hotDog->getScale() == kNormalScale && !hotDog->getIsContainedKetchup()) {
            playHighlightBeep();
            hotDog->setScale(kDishHighlight);
            return;
        }
    }
}

void moveRawFood(Food* food, engine::NodeArray* stations, const char* dropArea, engine::Vec2 r) {
    placeAtWorld(food, r);
    if (!stations) return;
    const engine::Vec2 at = worldPosition(food);
    for (const auto& node : *stations) {
        auto* station = dynamic_cast<PaneAndGrill*>(node.get());
        if (!station) continue;
        const bool hit =
            station->isVisible() && containsWorldPoint(station->getChildByName(dropArea), at);
        if (!hit) {
            station->setScale(kNormalScale);
        } else if (station->getIsEmpty()) {
            if (station->getScale() == kNormalScale) playHighlightBeep();
            station->setScale(kStationHighlight);
        }
    }
}

void moveSalad(PlayingScene& scene, engine::Vec2 r) {
    Food* piece = scene.selectedSalad;
    placeAtWorld(piece, r);
    const engine::Vec2 at = worldPosition(piece);
    for (engine::NodeArray* burgers :
         {scene.burgerOnPlateArr.get(), scene.sandwitchOnPlateArr.get()}) {
        if (!burgers) continue;
        for (const auto& node : *burgers) {
            auto* burger = dynamic_cast<Burger*>(node.get());
            if (burger)
                highlightDish(burger, overBurger(burger, at), burger->getIsContainedSalad());
        }
    }
    if (!scene.hotDogOnPlateArr) return;
    // Only leaves go into a hot dog.
    const bool leaves = piece->getName() == "leave";
    for (const auto& node : *scene.hotDogOnPlateArr) {
        auto* hotDog = dynamic_cast<HotDog*>(node.get());
        if (hotDog)
            highlightDish(hotDog, leaves && containsWorldPoint(hotDog, at),
                          hotDog->getIsContainedLeave());
    }
}

// Cooked or burnt food lifted from a pan or grill: into the bin, or towards a dish that takes it.
void moveStationFood(PlayingScene& scene, Food*& picked, bool intoHotDogs, engine::Vec2 r) {
    Food* food = picked;
    placeAtWorld(food, r);
    const engine::Vec2 at = worldPosition(food);
    if (isOverDustbin(scene, at)) {
        playBinning(scene);
        freeStationUnder(food);
        removeFromKitchen(scene, food);
        picked = nullptr;
        return;
    }
    const bool burned = food->getIsBurned();
    for (engine::NodeArray* burgers :
         {scene.burgerOnPlateArr.get(), scene.sandwitchOnPlateArr.get()}) {
        if (!burgers) continue;
        const bool fits = burgers == scene.burgerOnPlateArr.get() ? food->getIsBurgerFood()
                                                                  : food->getIsSandwitchFood();
        for (const auto& node : *burgers) {
            auto* burger = dynamic_cast<Burger*>(node.get());
            if (burger)
                highlightDish(burger, !burned && fits && overBurger(burger, at),
                              burger->getIsContainedCookingFood());
        }
    }
    if (!intoHotDogs || !scene.hotDogOnPlateArr) return;
    for (const auto& node : *scene.hotDogOnPlateArr) {
        auto* hotDog = dynamic_cast<HotDog*>(node.get());
        if (hotDog)
            highlightDish(hotDog,
                          !burned && food->getIsHotDogFood() && containsWorldPoint(hotDog, at),
                          hotDog->getIsContainedHotDogCookingFood());
    }
}

} // namespace

void PlayingScene::onTouchMoved(engine::Touch* touch) {
    if (!ownsKitchenGesture(touch)) return;
    const engine::Vec2 r = raised(touch->getLocation());
    if (servingItem) moveServingItem(*this, r);
    if (selectedKetchup) moveKetchup(*this, r);
    for (const StationFields& kind : stationFields())
        if (Food* raw = this->*kind.rawFood)
            moveRawFood(raw, this->*kind.stations, stationKind(kind.kind).dropAreaName, r);
    if (selectedSalad) moveSalad(*this, r);
    // Lifting a direct-serve food sets the touched flag but carries it as the serving item, so the
    // flag alone does not mean there is a food to move.
    for (const StationFields& kind : stationFields())
        if (this->*kind.touched && this->*kind.picked)
            moveStationFood(*this, this->*kind.picked, stationKind(kind.kind).hotDogs, r);
}
