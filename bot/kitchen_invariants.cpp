// The kitchen's rules, checked by reading the scene.
#include "bot/kitchen_invariants.h"

#include <functional>
#include <map>

#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"

namespace autoplay {

namespace {

const engine::Vec2 kYellowKetchupHome{310.10f, 244.60f};
const engine::Vec2 kRedKetchupHome{279.73f, 218.65f};

std::string nameOf(const engine::Node* node) {
    if (!node) return "(none)";
    return node->getName().empty() ? std::string(node->typeName()) : "\"" + node->getName() + "\"";
}

// Counts how often each node occurs in a list.
std::map<const engine::Node*, int> counted(const engine::NodeArray* list) {
    std::map<const engine::Node*, int> counts;
    if (list)
        for (const auto& node : *list)
            ++counts[node.get()];
    return counts;
}

using Fail = std::function<void(const std::string&)>;

// What a gesture creates and carries in the scene itself.
bool isCarriedKind(const engine::Node* node) {
    const std::string& name = node->getName();
    return dynamic_cast<const Food*>(node) || name == "fries" || name == "pizza" ||
           name == "coffeeCup" || name == "icecream";
}

bool atHome(const PlayingScene& scene, const Ketchup* bottle) {
    const engine::Vec2 home = bottle == scene.ketchupRed ? kRedKetchupHome : kYellowKetchupHome;
    return bottle->getPosition() == home && bottle->getRotation() == 0;
}

// Plates, pans, grills, their lists and the served count. `carried` is the food a gesture in
// progress holds, paused on purpose (null between gestures).
void checkStructure(const PlayingScene& scene, const engine::Node* carried, const Fail& fail) {
    const engine::Scene* root = scene.getScene();

    const auto burgers = counted(scene.burgerOnPlateArr),
               sandwiches = counted(scene.sandwitchOnPlateArr),
               hotDogs = counted(scene.hotDogOnPlateArr), paneFoods = counted(scene.paneFoodArr),
               grillFoods = counted(scene.grillFoodArr);

    // Plates: the flag follows the dish on it; the dish is listed.
    const Plate* plates[] = {
        scene.unlockBurgerPlate1, scene.unlockBurgerPlate2, scene.unlockBurgerPlate3,
        scene.unlockHotDogPlate1, scene.unlockHotDogPlate2, scene.unlockHotDogPlate3,
        scene.lockBurgerPlate1,   scene.lockBurgerPlate2,   scene.lockBurgerPlate3,
        scene.lockHotDogPlate1,   scene.lockHotDogPlate2,   scene.lockHotDogPlate3};
    for (const Plate* plate : plates) {
        if (!plate) continue;
        int dishes = 0;
        for (const auto& child : plate->getChildren()) {
            if (dynamic_cast<const Burger*>(child.get())) {
                ++dishes;
                if (burgers.count(child.get()) + sandwiches.count(child.get()) != 1)
                    fail("the burger on " + nameOf(plate) +
                         " is in neither list of burgers and sandwiches, or in both");
            } else if (dynamic_cast<const HotDog*>(child.get())) {
                ++dishes;
                if (!hotDogs.count(child.get()))
                    fail("the hot dog on " + nameOf(plate) + " is not in the hot-dog list");
            }
        }
        if (plate->getIsEmpty() != (dishes == 0))
            fail(nameOf(plate) + " says it is " + (plate->getIsEmpty() ? "empty" : "taken") +
                 " but holds " + std::to_string(dishes) + " dishes");
    }

    // Pans and grills: the flag follows the food on them; the food is listed.
    auto checkStations = [&](const engine::NodeArray* stations,
                             const std::map<const engine::Node*, int>& listed, const char* list) {
        if (!stations) return;
        for (const auto& node : *stations) {
            const auto* station = dynamic_cast<const PaneAndGrill*>(node.get());
            if (!station) continue;
            int foods = 0;
            for (const auto& child : station->getChildren()) {
                const auto* food = dynamic_cast<const Food*>(child.get());
                if (!food) continue;
                ++foods;
                if (!listed.count(food))
                    fail("the food on " + nameOf(station) + " is not in " + list);
                if (food->isPaused() && food != carried)
                    fail("the food on " + nameOf(station) + " stands still: its cooking is paused");
            }
            if (station->getIsEmpty() != (foods == 0))
                fail(nameOf(station) + " says it is " +
                     (station->getIsEmpty() ? "empty" : "taken") + " but holds " +
                     std::to_string(foods) + " foods");
        }
    };
    checkStations(scene.paneArr, paneFoods, "paneFoodArr");
    checkStations(scene.grillArr, grillFoods, "grillFoodArr");

    // Every list entry is in the scene, once, on the right kind of station.
    auto checkList = [&](const std::map<const engine::Node*, int>& listed, const char* list,
                         auto onRightStation) {
        for (const auto& [node, count] : listed) {
            if (count > 1)
                fail(nameOf(node) + " is in " + list + " " + std::to_string(count) + " times");
            if (node->getScene() != root || !node->isRunning())
                fail(nameOf(node) + " is in " + list + " but not in the scene");
            else if (!onRightStation(node->getParent()))
                fail(nameOf(node) + " is in " + list + " but stands on " +
                     nameOf(node->getParent()));
        }
    };
    auto inList = [](const engine::NodeArray* list, const engine::Node* node) {
        return list && node && list->contains(node);
    };
    auto isBurgerPlate = [&](const engine::Node* parent) {
        return inList(scene.unlockBurgerPlateArr, parent);
    };
    auto isHotDogPlate = [&](const engine::Node* parent) {
        return inList(scene.unlockHotDogPlateArr, parent);
    };
    checkList(burgers, "burgerOnPlateArr", isBurgerPlate);
    checkList(sandwiches, "sandwitchOnPlateArr", isBurgerPlate);
    checkList(hotDogs, "hotDogOnPlateArr", isHotDogPlate);
    checkList(paneFoods, "paneFoodArr",
              [&](const engine::Node* parent) { return inList(scene.paneArr, parent); });
    checkList(grillFoods, "grillFoodArr",
              [&](const engine::Node* parent) { return inList(scene.grillArr, parent); });

    // Food lies on a pan or grill, in a burger or sandwich, or loose in the scene (see
    // checkLooseItems); dishes stand on plates. Nothing else holds them.
    const std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            const engine::Node* item = child.get();
            if (dynamic_cast<const Food*>(item)) {
                if (node != &scene && !dynamic_cast<const PaneAndGrill*>(node) &&
                    !dynamic_cast<const Burger*>(node))
                    fail("a food " + nameOf(item) + " stands on " + nameOf(node));
            } else if (dynamic_cast<const Burger*>(item) || dynamic_cast<const HotDog*>(item)) {
                if (!dynamic_cast<const Plate*>(node))
                    fail("a dish stands on " + nameOf(node) + ", not on a plate");
            }
            walk(item);
        }
    };
    walk(&scene);

    // The served count.
    const int customers =
        SelectionScene::levelInfo ? SelectionScene::levelInfo->getNumOfCustomer() : 0;
    if (scene.servedCustomers < 0 || scene.servedCustomers > customers)
        fail("servedCustomers is " + std::to_string(scene.servedCustomers) + " of " +
             std::to_string(customers));
}

// Between gestures: nothing in the hand, nothing left lying in the kitchen, the bottles home.
void checkHandEmpty(const PlayingScene& scene, const Fail& fail) {
    const std::pair<const char*, const engine::Node*> carried[] = {
        // clang-format off
        {"servingItem", scene.servingItem},         {"rawFoodForPane", scene.rawFoodForPane},
        {"rawFoodForGrill", scene.rawFoodForGrill}, {"selectedSalad", scene.selectedSalad},
        {"selectedKetchup", scene.selectedKetchup}, {"paneFoodPicked", scene.paneFoodPicked},
        // clang-format on
        {"grillFoodPicked", scene.grillFoodPicked}};
    for (const auto& [field, node] : carried)
        if (node) fail(std::string(field) + " still holds " + nameOf(node) + " after the gesture");
    if (scene.isPaneFoodTouched) fail("isPaneFoodTouched is still set after the gesture");
    if (scene.isGrillFoodTouched) fail("isGrillFoodTouched is still set after the gesture");
    for (const auto& child : scene.getChildren())
        if (isCarriedKind(child.get()))
            fail("a carried " + nameOf(child.get()) + " was left in the kitchen after the gesture");
    for (const Ketchup* bottle : {scene.ketchupYellow, scene.ketchupRed})
        if (bottle && !atHome(scene, bottle))
            fail(nameOf(bottle) + " was not put back on its place");
}

// Items stand on plates, pans, grills, stations and windows; only the gesture in progress may
// hold one loose in the scene, and only the bottle it holds is away from home.
void checkLooseItems(const PlayingScene& scene, const Fail& fail) {
    const engine::Node* held[] = {scene.servingItem, scene.rawFoodForPane, scene.rawFoodForGrill,
                                  scene.selectedSalad};
    auto inHand = [&](const engine::Node* node) {
        for (const engine::Node* h : held)
            if (h == node) return true;
        return false;
    };
    for (const auto& child : scene.getChildren()) {
        if (isCarriedKind(child.get()) && !inHand(child.get()))
            fail("a " + nameOf(child.get()) + " stands loose in the kitchen, held by no gesture");
    }
    for (const Ketchup* bottle : {scene.ketchupYellow, scene.ketchupRed}) {
        if (!bottle || bottle == scene.selectedKetchup) continue;
        if (!atHome(scene, bottle))
            fail(nameOf(bottle) + " is away from its place, held by no gesture");
    }
}

// A highlight marks a drop target of the gesture in progress only.
void checkNoHighlight(const PlayingScene& scene, const Fail& fail) {
    for (const OrderGrid* window :
         {scene.orderGrid1, scene.orderGrid2, scene.orderGrid3, scene.orderGrid4})
        if (window && window->getScaleY() == kitchen_gesture::kWindowHighlight)
            fail(nameOf(window) + " is still stretched after the gesture");
    for (const engine::NodeArray* stations : {scene.paneArr.get(), scene.grillArr.get()}) {
        if (!stations) continue;
        for (const auto& station : *stations)
            if (station->getScale() == kitchen_gesture::kStationHighlight)
                fail(nameOf(station.get()) + " is still grown after the gesture");
    }
    for (const engine::NodeArray* dishes :
         {scene.burgerOnPlateArr.get(), scene.sandwitchOnPlateArr.get(),
          scene.hotDogOnPlateArr.get()}) {
        if (!dishes) continue;
        for (const auto& dish : *dishes)
            if (dish->getScale() == kitchen_gesture::kDishHighlight)
                fail("a dish on " + nameOf(dish->getParent()) +
                     " is still grown after the gesture");
    }
}

void checkNotPaused(const engine::Node* node, const engine::Node* allowed, const Fail& fail) {
    if (node->isPaused() && node != allowed)
        fail(nameOf(node) + " on " + nameOf(node->getParent()) + " is paused while its scene runs");
    for (const auto& child : node->getChildren())
        checkNotPaused(child.get(), allowed, fail);
}

} // namespace

std::vector<std::string> kitchenViolations(const PlayingScene& scene) {
    std::vector<std::string> broken;
    const Fail fail = [&](const std::string& what) { broken.push_back(what); };
    checkStructure(scene, nullptr, fail);
    checkHandEmpty(scene, fail);
    checkNoHighlight(scene, fail);
    return broken;
}

std::vector<std::string> kitchenViolationsDuringGesture(const PlayingScene& scene) {
    std::vector<std::string> broken;
    const Fail fail = [&](const std::string& what) { broken.push_back(what); };
    // A food lifted from a pan or grill stands still while it is carried.
    const engine::Node* carried =
        scene.paneFoodPicked && scene.isPaneFoodTouched     ? scene.paneFoodPicked
        : scene.grillFoodPicked && scene.isGrillFoodTouched ? scene.grillFoodPicked
                                                            : scene.servingItem;
    checkStructure(scene, carried, fail);
    checkLooseItems(scene, fail);
    for (const auto& child : scene.getChildren())
        checkNotPaused(child.get(), carried, fail);
    return broken;
}

std::vector<std::string> pauseViolations(const engine::Scene* running) {
    std::vector<std::string> broken;
    const Fail fail = [&](const std::string& what) { broken.push_back(what); };
    if (engine::Director::getInstance().isPaused())
        fail("the engine is paused with no finger down");
    if (running) checkNotPaused(running, nullptr, fail);
    return broken;
}

} // namespace autoplay
