// The kitchen's rules, checked by reading the scene.
#include "bot/kitchen_invariants.h"

#include <functional>
#include <map>

#include "bot/kitchen_view.h"
#include "kitchen/node_names.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/selection_scene.h"

namespace autoplay {

namespace {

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
    return dynamic_cast<const Food*>(node) || name == node_names::kCarriedFries ||
           name == node_names::kCarriedPizza || name == node_names::kCarriedCoffee ||
           name == node_names::kCarriedIcecream;
}

bool atHome(const Ketchup* bottle) {
    return bottle->getPosition() == ketchupHome(bottle) && bottle->getRotation() == 0;
}

using Listed = std::map<const engine::Node*, int>;

// Plates: the flag follows the dish on it; the dish is listed.
void checkPlates(const KitchenBooks& books, const Listed& burgers, const Listed& sandwiches,
                 const Listed& hotDogs, const Fail& fail) {
    for (const Plate* plate : books.plates) {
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
}

// Pans and grills: the flag follows the food on them; the food is listed and, unless it is the
// carried one, cooks on.
void checkStations(const engine::NodeArray* stations, const Listed& listed, const char* list,
                   const engine::Node* carried, const Fail& fail) {
    if (!stations) return;
    for (const auto& node : *stations) {
        const auto* station = dynamic_cast<const PaneAndGrill*>(node.get());
        if (!station) continue;
        int foods = 0;
        for (const auto& child : station->getChildren()) {
            const auto* food = dynamic_cast<const Food*>(child.get());
            if (!food) continue;
            ++foods;
            if (!listed.count(food)) fail("the food on " + nameOf(station) + " is not in " + list);
            if (food->isPaused() && food != carried)
                fail("the food on " + nameOf(station) + " stands still: its cooking is paused");
        }
        if (station->getIsEmpty() != (foods == 0))
            fail(nameOf(station) + " says it is " + (station->getIsEmpty() ? "empty" : "taken") +
                 " but holds " + std::to_string(foods) + " foods");
    }
}

bool inList(const engine::NodeArray* list, const engine::Node* node) {
    return list && node && list->contains(node);
}

// Every entry of a list is in the scene, once, on a holder of the list's kind.
void checkList(const Listed& listed, const char* list, const engine::Scene* root,
               const engine::NodeArray* holders, const Fail& fail) {
    for (const auto& [node, count] : listed) {
        if (count > 1)
            fail(nameOf(node) + " is in " + list + " " + std::to_string(count) + " times");
        if (node->getScene() != root || !node->isRunning())
            fail(nameOf(node) + " is in " + list + " but not in the scene");
        else if (!inList(holders, node->getParent()))
            fail(nameOf(node) + " is in " + list + " but stands on " + nameOf(node->getParent()));
    }
}

// Food lies on a pan or grill, in a burger or sandwich, or loose in the scene (see
// checkLooseItems); dishes stand on plates. Nothing else holds them.
void checkPlacement(const engine::Node& scene, const engine::Node* node, const Fail& fail) {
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
        checkPlacement(scene, item, fail);
    }
}

// Plates, pans, grills, their lists and the served count. `carried` is the food a gesture in
// progress holds, paused on purpose (null between gestures).
void checkStructure(const KitchenBooks& books, const engine::Node* carried, const Fail& fail) {
    const engine::Node& scene = *books.kitchen;
    const engine::Scene* root = scene.getScene();
    const Listed burgers = counted(books.burgers), sandwiches = counted(books.sandwiches),
                 hotDogs = counted(books.hotDogs);
    std::vector<Listed> stationFoods;
    for (const StationBooks& kind : books.stations)
        stationFoods.push_back(counted(kind.foods));

    checkPlates(books, burgers, sandwiches, hotDogs, fail);
    for (size_t k = 0; k < books.stations.size(); ++k)
        checkStations(books.stations[k].stations, stationFoods[k], books.stations[k].foodListName,
                      carried, fail);
    checkList(burgers, "burgerOnPlateArr", root, books.burgerPlates, fail);
    checkList(sandwiches, "sandwitchOnPlateArr", root, books.burgerPlates, fail);
    checkList(hotDogs, "hotDogOnPlateArr", root, books.hotDogPlates, fail);
    for (size_t k = 0; k < books.stations.size(); ++k)
        checkList(stationFoods[k], books.stations[k].foodListName, root, books.stations[k].stations,
                  fail);
    checkPlacement(scene, &scene, fail);

    const int customers =
        SelectionScene::levelInfo ? SelectionScene::levelInfo->getNumOfCustomer() : 0;
    if (books.servedCustomers < 0 || books.servedCustomers > customers)
        fail("servedCustomers is " + std::to_string(books.servedCustomers) + " of " +
             std::to_string(customers));
}

// Between gestures: nothing in the hand, nothing left lying in the kitchen, the bottles home.
void checkHandEmpty(const KitchenBooks& books, const Fail& fail) {
    for (const auto& [field, node] : books.hand)
        if (node) fail(std::string(field) + " still holds " + nameOf(node) + " after the gesture");
    for (const auto& [flag, set] : books.liftFlags)
        if (set) fail(std::string(flag) + " is still set after the gesture");
    for (const auto& child : books.kitchen->getChildren())
        if (isCarriedKind(child.get()))
            fail("a carried " + nameOf(child.get()) + " was left in the kitchen after the gesture");
    for (const Ketchup* bottle : books.bottles)
        if (bottle && !atHome(bottle)) fail(nameOf(bottle) + " was not put back on its place");
}

// Items stand on plates, pans, grills, stations and windows; only the gesture in progress may
// hold one loose in the scene, and only the bottle it holds is away from home.
void checkLooseItems(const KitchenBooks& books, const Fail& fail) {
    auto inHand = [&](const engine::Node* node) {
        for (const engine::Node* h : books.heldLoose)
            if (h == node) return true;
        return false;
    };
    for (const auto& child : books.kitchen->getChildren()) {
        if (isCarriedKind(child.get()) && !inHand(child.get()))
            fail("a " + nameOf(child.get()) + " stands loose in the kitchen, held by no gesture");
    }
    for (const Ketchup* bottle : books.bottles) {
        if (!bottle || bottle == books.selectedKetchup) continue;
        if (!atHome(bottle)) fail(nameOf(bottle) + " is away from its place, held by no gesture");
    }
}

// A highlight marks a drop target of the gesture in progress only.
void checkNoHighlight(const KitchenBooks& books, const Fail& fail) {
    for (const OrderGrid* window : books.windows)
        if (window && window->getScaleY() == kitchen_gesture::kWindowHighlight)
            fail(nameOf(window) + " is still stretched after the gesture");
    for (const StationBooks& kind : books.stations) {
        if (!kind.stations) continue;
        for (const auto& station : *kind.stations)
            if (station->getScale() == kitchen_gesture::kStationHighlight)
                fail(nameOf(station.get()) + " is still grown after the gesture");
    }
    for (const engine::NodeArray* dishes : {books.burgers, books.sandwiches, books.hotDogs}) {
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
    const KitchenBooks books = kitchenBooks(scene);
    checkStructure(books, nullptr, fail);
    checkHandEmpty(books, fail);
    checkNoHighlight(books, fail);
    return broken;
}

std::vector<std::string> kitchenViolationsDuringGesture(const PlayingScene& scene) {
    std::vector<std::string> broken;
    const Fail fail = [&](const std::string& what) { broken.push_back(what); };
    const KitchenBooks books = kitchenBooks(scene);
    // A food lifted from a pan or grill stands still while it is carried.
    checkStructure(books, books.carriedStill, fail);
    checkLooseItems(books, fail);
    for (const auto& child : books.kitchen->getChildren())
        checkNotPaused(child.get(), books.carriedStill, fail);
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
