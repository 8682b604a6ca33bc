// KitchenView: reading the kitchen of a running playing scene.
#include "bot/kitchen_view.h"

#include <algorithm>

#include "kitchen/node_names.h"
#include "kitchen/salads.h"
#include "kitchen/station_kinds.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"

namespace autoplay {

namespace {

// Null and hidden nodes are dropped here, so touchTakes() can pass scene fields without testing
// them first.
void addIfVisibleHit(std::vector<const engine::Node*>& hits, const engine::Node* node,
                     engine::Vec2 p) {
    if (node && node->isVisible() && worldContains(node, p)) hits.push_back(node);
}

} // namespace

PlayingScene* runningPlayingScene() { return runningLayer<PlayingScene>(); }

// The bounding box is in the parent's coordinates, so two opposite corners are converted and a new
// box is built from them. A node without a parent keeps its box as it is, and null gives a default
// rectangle.
engine::Rect worldBox(const engine::Node* node) {
    if (!node) return {};
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return box;
    const engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 b = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    // A flipped parent can swap the corners, hence the minimum and the absolute size: corners at
    // (300, 50) and (200, 90) give origin (200, 50) and size 100 by 40.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Null is not reported as an error: the result is then the centre of a default rectangle, so test
// the node first if that matters.
engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Rect box = worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

// Brings the point into the parent's space, where the bounding box is measured, instead of taking
// the box out to the world as worldBox() does. The test therefore also fits a parent that is
// turned or scaled.
bool worldContains(const engine::Node* node, engine::Vec2 world) {
    if (!node) return false;
    const engine::Node* parent = node->getParent();
    return node->getBoundingBox().containsPoint(parent ? parent->convertToNodeSpace(world) : world);
}

// A running scene is not enough: the countdown must be scheduled, and no transition may be in
// progress.
bool kitchenIsLive(const PlayingScene& scene) {
    return scene.isRunning() && scene.isScheduled("decreaseTime") &&
           !engine::Director::getInstance().isInTransition();
}

// Returns the windows that are shown, attached and have something ordered, so the result can be
// shorter than four. Use `number`, not the index, to tell which window it is: with only windows 1
// and 3 open, index 1 holds number 3.
std::vector<WindowView> openWindows(const PlayingScene& scene) {
    std::vector<WindowView> windows;
    OrderGrid* grids[] = {scene.orderGrid1, scene.orderGrid2, scene.orderGrid3, scene.orderGrid4};
    engine::NodeArray* orders[] = {scene.orderOfGrid1, scene.orderOfGrid2, scene.orderOfGrid3,
                                   scene.orderOfGrid4};
    for (int i = 0; i < 4; ++i) {
        OrderGrid* grid = grids[i];
        if (!grid || !grid->isVisible() || !grid->getParent() || !orders[i] || orders[i]->empty())
            continue;
        WindowView window;
        window.number = i + 1;
        window.grid = grid;
        // A window that is still animating, or is not at its full width, is returned all the same
        // but marked as not ready.
        window.ready = grid->getNumberOfRunningActions() == 0 && grid->getScaleX() == 1.0f;
        // The order ids are kept as the tags of the order's items, in list order.
        for (const auto& item : *orders[i])
            window.order.push_back(item->getTag());
        windows.push_back(window);
    }
    return windows;
}

// Describes each listed dish that stands on a plate: its kind, its ingredients by name and the
// order id they add up to. An ingredient the dish does not have stays an empty string, which
// canBecome() relies on.
std::vector<DishView> dishesOnPlates(const PlayingScene& scene) {
    std::vector<DishView> dishes;
    auto collect = [&](engine::NodeArray* list, DishKind kind) {
        if (!list) return;
        for (const auto& node : *list) {
            auto* dish = dynamic_cast<engine::Sprite*>(node.get());
            // The plate is found through the parent, not through a field of the dish. A listed
            // dish whose parent is not a plate is left out.
            auto* plate = dish ? dynamic_cast<Plate*>(dish->getParent()) : nullptr;
            if (!plate) continue;
            DishView view;
            view.dish = dish;
            view.plate = plate;
            view.kind = kind;
            // Sandwiches come through this branch too if they are Burger objects; `kind`, set from
            // the list the dish came from, tells them apart.
            if (auto* burger = dynamic_cast<Burger*>(dish)) {
                const engine::Node* salad = burger->getChildByTag(kitchen_gesture::kSaladTag);
                const engine::Node* food = burger->getChildByTag(kitchen_gesture::kCookedFoodTag);
                // Both the flag and the child node are needed: the flag says the ingredient is
                // there, the child's name says which one it is.
                if (burger->getIsContainedSalad() && salad) view.salad = salad->getName();
                if (burger->getIsContainedCookingFood() && food) view.food = food->getName();
            } else if (auto* hotDog = dynamic_cast<HotDog*>(dish)) {
                // Salad and sausage have one fixed name each on a hot dog, so the flag is enough.
                // Ketchup comes in two kinds, so its name is read from the child.
                if (hotDog->getIsContainedLeave()) view.salad = "leave";
                if (hotDog->getIsContainedHotDogCookingFood()) view.food = "hotDog";
                const engine::Node* ketchup = hotDog->getChildByTag(kitchen_gesture::kKetchupTag);
                if (hotDog->getIsContainedKetchup() && ketchup) view.ketchup = ketchup->getName();
            }
            // Must come after the ingredients have been filled in, since the id is worked out from
            // them.
            view.id = dishOrderId(kind, view.salad, view.food, view.ketchup);
            dishes.push_back(view);
        }
    };
    collect(scene.burgerOnPlateArr, DishKind::Burger);
    collect(scene.sandwitchOnPlateArr, DishKind::Sandwich);
    collect(scene.hotDogOnPlateArr, DishKind::HotDog);
    return dishes;
}

// Tells whether the dish can still be completed as the recipe. A missing ingredient never rules it
// out, because it can be added later; a wrong one, or one the recipe does not use, does. A burger
// with only a salad on it thus fits each burger recipe with that salad, whatever its food.
bool canBecome(const DishView& dish, const Recipe& recipe) {
    if (dish.kind != recipe.kind) return false;
    // The test for an ingredient the recipe lacks comes before the comparison, so an absent value
    // is never compared.
    if (!dish.salad.empty() && (!recipe.salad || dish.salad != recipe.salad)) return false;
    if (!dish.food.empty() && (!recipe.food || dish.food != recipe.food)) return false;
    if (!dish.ketchup.empty() && (!recipe.ketchup || dish.ketchup != recipe.ketchup)) return false;
    return true;
}

// Goes through the food lists of each station kind and pairs a food with the pan or grill that is
// its parent. A food that is listed but has another parent is left out.
std::vector<StationFood> foodsOnStations(const PlayingScene& scene) {
    std::vector<StationFood> foods;
    for (const kitchen_gesture::StationFields& kind : kitchen_gesture::stationFields()) {
        const engine::NodeArray* list = scene.*kind.foods;
        if (!list) continue;
        for (const auto& node : *list) {
            auto* food = dynamic_cast<Food*>(node.get());
            auto* station = food ? dynamic_cast<PaneAndGrill*>(food->getParent()) : nullptr;
            if (station) foods.push_back({food, station, kind.kind});
        }
    }
    return foods;
}

// Relies on the station's empty flag, not on its children; kitchen_invariants.cpp checks that the
// two agree. Hidden stations are not offered.
std::vector<PaneAndGrill*> freeStations(const PlayingScene& scene, StationKind kind) {
    std::vector<PaneAndGrill*> free;
    const engine::NodeArray* list = scene.*kitchen_gesture::stationFieldsOf(kind).stations;
    if (!list) return free;
    for (const auto& node : *list) {
        auto* station = dynamic_cast<PaneAndGrill*>(node.get());
        if (station && station->isVisible() && station->getIsEmpty()) free.push_back(station);
    }
    return free;
}

// The drop area is a child of the station, under a name that depends on the kind. A station asked
// with a kind whose area it does not carry gives null.
const engine::Node* dropArea(const PaneAndGrill* station, StationKind kind) {
    return station ? station->getChildByName(stationKind(kind).dropAreaName) : nullptr;
}

const engine::Node* machineCup(const PlayingScene& scene, const SideMachine& machine) {
    const engine::Node* node = kitchen_gesture::sideMachineNode(scene, machine);
    return node ? node->getChildByName(machine.cupName) : nullptr;
}

// The cup is full when its fill picture is visible. A null cup counts as not full, so the result
// of machineCup() can be passed straight in.
bool cupIsFull(const engine::Node* cup, const SideMachine& machine) {
    const engine::Node* fill = cup ? cup->getChildByName(machine.fillName) : nullptr;
    return fill && fill->isVisible();
}

// Counts by the same rule as freeStations(): visible and flagged empty. A missing list counts as
// no free plates.
int freePlates(const PlayingScene& scene, bool hotDogPlates) {
    engine::NodeArray* list =
        hotDogPlates ? scene.unlockHotDogPlateArr : scene.unlockBurgerPlateArr;
    int count = 0;
    if (!list) return 0;
    for (const auto& node : *list) {
        auto* plate = dynamic_cast<Plate*>(node.get());
        if (plate && plate->isVisible() && plate->getIsEmpty()) ++count;
    }
    return count;
}

const engine::Node* dustbinLid(const PlayingScene& scene) {
    return scene.dustBin ? scene.dustBin->getChildByName(node_names::kDustbinLid) : nullptr;
}

// Lists what a touch at `p` could take, from the menu button through bottles, fries, cups, tray
// and shelf to foods and dishes. touchPointFor() needs exactly one entry, so a source left out
// here would make an ambiguous point look clear.
std::vector<const engine::Node*> touchTakes(const PlayingScene& scene, engine::Vec2 p) {
    std::vector<const engine::Node*> hits;
    if (scene.menuBtn) {
        addIfVisibleHit(hits, scene.menuBtn, p);
        // The button's children take part only while its tag is 2; otherwise just the button
        // itself does.
        if (scene.menuBtn->getTag() == 2)
            for (const auto& child : scene.menuBtn->getChildren())
                addIfVisibleHit(hits, child.get(), p);
    }
    addIfVisibleHit(hits, scene.ketchupRed, p);
    addIfVisibleHit(hits, scene.ketchupYellow, p);
    for (const engine::Node* fries : {scene.fries1, scene.fries2, scene.fries3})
        addIfVisibleHit(hits, fries, p);
    for (const SideMachine& machine : sideMachines()) {
        const engine::Node* cup = machineCup(scene, machine);
        // A cup that is not full yet is no hit, so it does not make a point on it ambiguous.
        if (cupIsFull(cup, machine) && worldContains(cup, p)) hits.push_back(cup);
    }
    // Left of this limit, and exactly on it, tray items are ignored even if their boxes hold the
    // point.
    if (scene.unlockCookingItemArr && p.x > kitchen_gesture::kTrayReactsRightOf)
        for (const auto& item : *scene.unlockCookingItemArr)
            addIfVisibleHit(hits, item.get(), p);
    if (scene.shelfBtnArr) {
        for (const auto& button : *scene.shelfBtnArr) {
            if (button->isVisible() && worldContains(button.get(), p)) {
                hits.push_back(button.get());
                // Only the first matching shelf button counts. Two overlapping buttons give one
                // hit, unlike two overlapping tray items, which give two.
                break;
            }
        }
    }
    // At most one food for each list: the first that may be dragged and holds the point. Foods of
    // different station kinds can still both be hits.
    auto stationFood = [&](const engine::NodeArray* list) {
        if (!list) return;
        for (const auto& node : *list) {
            auto* food = dynamic_cast<Food*>(node.get());
            if (food && food->getCanDrag() && worldContains(food, p)) {
                hits.push_back(food);
                return;
            }
        }
    };
    for (const kitchen_gesture::StationFields& kind : kitchen_gesture::stationFields())
        stationFood(scene.*kind.foods);
    for (const engine::Node* dish : dishesAt(scene, p))
        hits.push_back(dish);
    // Beside every picture, the nearest one whose touch area holds the point.
    if (hits.empty())
        if (const engine::Node* nearby = kitchen_gesture::nearbyTarget(scene, p))
            hits.push_back(nearby);
    return hits;
}

// A burger or sandwich is hit on its own box or on its bottom part, which may reach outside that
// box. The two tests are joined, so a dish is listed once even when both hold. Hot dogs are tested
// by their own box alone.
std::vector<const engine::Node*> dishesAt(const PlayingScene& scene, engine::Vec2 p) {
    std::vector<const engine::Node*> hits;
    for (engine::NodeArray* list :
         {scene.burgerOnPlateArr.get(), scene.sandwitchOnPlateArr.get()}) {
        if (!list) continue;
        for (const auto& node : *list)
            if (worldContains(node.get(), p) ||
                worldContains(node->getChildByName(node_names::kDishBottom), p))
                hits.push_back(node.get());
    }
    if (scene.hotDogOnPlateArr)
        for (const auto& node : *scene.hotDogOnPlateArr)
            if (worldContains(node.get(), p)) hits.push_back(node.get());
    return hits;
}

// Looks for a point where a touch takes `node` and nothing else. Any point that a second node
// would also claim is refused, so a gesture started there cannot pick up a neighbour.
bool touchPointFor(const PlayingScene& scene, const engine::Node* node, engine::Vec2& point) {
    return pointInside(
        node,
        [&](engine::Vec2 p) {
            const std::vector<const engine::Node*> hits = touchTakes(scene, p);
            return hits.size() == 1 && hits.front() == node;
        },
        point);
}

// Finds the node that gives a finished item without any cooking by the player, or null when there
// is none at the moment. Fries are returned without a test of visibility.
const engine::Node* instantSource(const PlayingScene& scene, int orderId) {
    if (orderId == kFriesId) return scene.fries1;
    if (const SideMachine* machine = sideMachineFor(orderId)) {
        const engine::Node* cup = machineCup(scene, *machine);
        // An id that belongs to a side machine ends here either way: a cup that is hidden or still
        // filling gives null, and the pizza test below is not reached.
        return cup && cup->isVisible() && cupIsFull(cup, *machine) ? cup : nullptr;
    }
    // The button's opacity is what tells whether it can be used; at or below the limit it counts
    // as unavailable.
    if (orderId == kPizzaId && scene.btnPizza &&
        scene.btnPizza->getOpacity() > kUsableButtonOpacity)
        return scene.btnPizza;
    return nullptr;
}

const engine::Node* newDishButton(const PlayingScene& scene, DishKind kind) {
    switch (kind) {
    case DishKind::Burger:
        return scene.btnBurger;
    case DishKind::Sandwich:
        // Of the three buttons, only this one is checked for being usable. The other two are
        // returned as the scene holds them.
        return scene.btnSandwitch && scene.btnSandwitch->getOpacity() > kUsableButtonOpacity
                   ? scene.btnSandwitch
                   : nullptr;
    case DishKind::HotDog:
        return scene.btnHotDog;
    default:
        return nullptr;
    }
}

// Goes from the salad's name to its table row, and from there to the shelf button with the row's
// button name. Gives null for an unknown salad, a scene without a shelf list or a shelf without
// that button; it does not test whether the button is visible.
const Buttons* saladButton(const PlayingScene& scene, const std::string& salad) {
    const Salad* row = saladNamed(salad);
    if (!row || !scene.shelfBtnArr) return nullptr;
    for (const auto& button : *scene.shelfBtnArr)
        if (button->getName() == row->buttonName) return dynamic_cast<const Buttons*>(button.get());
    return nullptr;
}

const Ketchup* ketchupBottle(const PlayingScene& scene, const std::string& ketchup) {
    // Any name other than the yellow one selects the red bottle, so a misspelt name is not noticed
    // here.
    return ketchup == node_names::kYellowKetchup ? scene.ketchupYellow : scene.ketchupRed;
}

const engine::ScrollView* trayStrip(const PlayingScene& scene) {
    return scene.cookingItemScrollView;
}

const engine::Node* trayItem(const PlayingScene& scene, const TrayFood& food) {
    const engine::Node* item = nullptr;
    // The loop does not stop at a match, so if several visible items share the name the last one
    // is returned.
    if (scene.unlockCookingItemArr)
        for (const auto& node : *scene.unlockCookingItemArr)
            if (node->getName() == food.trayName && node->isVisible()) item = node.get();
    return item;
}

// Collects the visible nodes a gesture can begin on. Being listed does not mean a touch there
// succeeds: a cup is included before it is full, and a food without a check that it may be
// dragged, both of which touchTakes() does test.
std::vector<const engine::Node*> gestureStarts(const PlayingScene& scene) {
    std::vector<const engine::Node*> starts;
    auto add = [&](const engine::Node* node) {
        if (node && node->isVisible()) starts.push_back(node);
    };
    if (scene.unlockCookingItemArr)
        for (const auto& item : *scene.unlockCookingItemArr)
            add(item.get());
    if (scene.shelfBtnArr)
        for (const auto& button : *scene.shelfBtnArr)
            add(button.get());
    for (const engine::Node* node : {static_cast<const engine::Node*>(scene.ketchupRed),
                                     static_cast<const engine::Node*>(scene.ketchupYellow),
                                     static_cast<const engine::Node*>(scene.fries1)})
        add(node);
    for (const SideMachine& machine : sideMachines())
        add(machineCup(scene, machine));
    for (const StationFood& food : foodsOnStations(scene))
        add(food.food);
    for (const DishView& dish : dishesOnPlates(scene))
        add(dish.dish);
    return starts;
}

// Collects the places a carried item can be released on. Unlike gestureStarts() it does not test
// visibility, so hidden plates and closed order windows are included.
std::vector<const engine::Node*> dropTargets(const PlayingScene& scene) {
    std::vector<const engine::Node*> targets;
    auto add = [&](const engine::Node* node) {
        if (node) targets.push_back(node);
    };
    for (const kitchen_gesture::StationFields& fields : kitchen_gesture::stationFields()) {
        const engine::NodeArray* stations = scene.*fields.stations;
        if (!stations) continue;
        // Each station is asked for the drop area of every kind, not just its own; names it does
        // not have give null, which `add` drops.
        for (const auto& station : *stations)
            for (const StationKindInfo& kind : stationKinds())
                add(station->getChildByName(kind.dropAreaName));
    }
    for (const DishView& dish : dishesOnPlates(scene))
        add(dish.dish);
    for (engine::NodeArray* plates :
         {scene.unlockBurgerPlateArr.get(), scene.unlockHotDogPlateArr.get()})
        if (plates)
            for (const auto& plate : *plates)
                add(plate.get());
    for (const engine::Node* window :
         {scene.orderGrid1, scene.orderGrid2, scene.orderGrid3, scene.orderGrid4})
        add(window);
    add(dustbinLid(scene));
    return targets;
}

// Copies the values at the time of the call; ask again after a frame to see the clock move.
KitchenClock clockOf(const PlayingScene& scene) {
    return {scene.isScheduled("decreaseTime"), scene.remainingTime, scene.servedCustomers};
}

// Gathers the scene's lists, plates, bottles and carrying fields in one structure for the checks
// in kitchen_invariants.cpp, which then need no access to the scene's fields. A new plate, bottle
// or carrying field has to be added here, or those checks will not see it.
KitchenBooks kitchenBooks(const PlayingScene& scene) {
    KitchenBooks books;
    books.kitchen = &scene;
    books.burgers = scene.burgerOnPlateArr;
    books.sandwiches = scene.sandwitchOnPlateArr;
    books.hotDogs = scene.hotDogOnPlateArr;
    books.burgerPlates = scene.unlockBurgerPlateArr;
    books.hotDogPlates = scene.unlockHotDogPlateArr;
    // Unlocked and locked plates are both included, and entries may be null; checkPlates() skips
    // those.
    books.plates = {scene.unlockBurgerPlate1, scene.unlockBurgerPlate2, scene.unlockBurgerPlate3,
                    scene.unlockHotDogPlate1, scene.unlockHotDogPlate2, scene.unlockHotDogPlate3,
                    scene.lockBurgerPlate1,   scene.lockBurgerPlate2,   scene.lockBurgerPlate3,
                    scene.lockHotDogPlate1,   scene.lockHotDogPlate2,   scene.lockHotDogPlate3};
    books.windows = {scene.orderGrid1, scene.orderGrid2, scene.orderGrid3, scene.orderGrid4};
    books.bottles = {scene.ketchupYellow, scene.ketchupRed};
    books.servedCustomers = scene.servedCustomers;
    books.selectedKetchup = scene.selectedKetchup;
    // The hand in the order of the scene's carrying dump.
    using kitchen_gesture::StationFields;
    const std::span<const StationFields> kinds = kitchen_gesture::stationFields();
    books.hand.push_back({"servingItem", scene.servingItem});
    // `heldLoose` lists what may lie directly in the scene during a gesture; checkLooseItems()
    // reports any other carried item it finds there. `hand` is wider and must be all null between
    // gestures.
    books.heldLoose.push_back(scene.servingItem);
    for (const StationFields& kind : kinds) {
        // The lists of stations and foods stay together in one entry, because the checks compare a
        // food with the stations of its own kind.
        books.stations.push_back({scene.*kind.stations, scene.*kind.foods, kind.foodsName});
        books.hand.push_back({kind.rawFoodName, scene.*kind.rawFood});
        books.heldLoose.push_back(scene.*kind.rawFood);
    }
    books.hand.push_back({"selectedSalad", scene.selectedSalad});
    books.heldLoose.push_back(scene.selectedSalad);
    // Not added to `heldLoose`: bottles are checked by their home position instead, with
    // `selectedKetchup` as the one exception.
    books.hand.push_back({"selectedKetchup", scene.selectedKetchup});
    // A food picked on a station goes into `hand` only, so it does not by itself excuse a food
    // lying loose in the scene.
    for (const StationFields& kind : kinds)
        books.hand.push_back({kind.pickedName, scene.*kind.picked});
    // Each of these flags must be false again once the gesture is over; checkHandEmpty() reports
    // by name those still set.
    for (const StationFields& kind : kinds)
        books.liftFlags.push_back({kind.touchedName, scene.*kind.touched});
    // What stands still on purpose: the food lifted off a station, else the serving item.
    books.carriedStill = scene.servingItem;
    for (const StationFields& kind : kinds) {
        // Both are needed: a food that is picked but whose touched flag is not set does not count
        // as lifted. The first kind that matches wins and replaces the serving item as the one
        // node allowed to be paused.
        if (scene.*kind.picked && scene.*kind.touched) {
            books.carriedStill = scene.*kind.picked;
            break;
        }
    }
    return books;
}

// Told apart by the node's name, not by the scene field it came from. Any bottle not named as the
// red one, and null as well, gets the yellow bottle's place.
engine::Vec2 ketchupHome(const Ketchup* bottle) {
    return bottle && bottle->getName() == node_names::kRedKetchup
               ? kitchen_gesture::kRedKetchupHome
               : kitchen_gesture::kYellowKetchupHome;
}

} // namespace autoplay
