// KitchenView: the kitchen as a player sees it, read (never written) from a running playing
// scene: what stands on plates, pans and grills, which windows wait, what a touch at a point
// would take hold of, and the books the kitchen keeps. What each order id asks for is the
// kitchen's own menu (kitchen/recipes.h). The bot plans from it, the monkey aims with it and the
// kitchen's rules are checked against it; none of them reads the scene's fields itself.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "kitchen/foods.h"
#include "kitchen/kitchen_objects.h"
#include "kitchen/recipes.h"
#include "kitchen/side_machines.h"

class PlayingScene;

namespace autoplay {

// The running playing scene, or null (another scene runs, or none).
PlayingScene* runningPlayingScene();
// The running scene's first layer of type T, or null.
template <class T> T* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

// The node's bounding box in world (design) coordinates, and its middle.
engine::Rect worldBox(const engine::Node* node);
engine::Vec2 worldCentre(const engine::Node* node);
bool worldContains(const engine::Node* node, engine::Vec2 world);

// The kitchen plays: the clock runs and touches are taken.
bool kitchenIsLive(const PlayingScene& scene);

struct WindowView {
    int number = 0; // 1 to 4
    OrderGrid* grid = nullptr;
    bool ready = false;     // shown and done popping up: a dish can be dropped on it
    std::vector<int> order; // ids still wanted, in slot order
};
std::vector<WindowView> openWindows(const PlayingScene& scene);

// A burger, sandwich or hot dog on its plate and what it holds so far.
struct DishView {
    engine::Sprite* dish = nullptr;
    Plate* plate = nullptr;
    DishKind kind = DishKind::Burger;
    std::string salad, food, ketchup; // empty: not yet in
    // The id it would be served as now, or 0 while it is incomplete or no dish at all.
    int id = 0;
};
std::vector<DishView> dishesOnPlates(const PlayingScene& scene);
// Whether `dish` can still become the dish `recipe` names.
bool canBecome(const DishView& dish, const Recipe& recipe);

// A food lying on a pan or grill.
struct StationFood {
    Food* food = nullptr;
    PaneAndGrill* station = nullptr;
    StationKind kind = StationKind::Pan;
};
std::vector<StationFood> foodsOnStations(const PlayingScene& scene);
// Shown (unlocked) stations of a kind with nothing on them, front one first.
std::vector<PaneAndGrill*> freeStations(const PlayingScene& scene, StationKind kind);
// The area of a station that a raw food is dragged onto, or null.
const engine::Node* dropArea(const PaneAndGrill* station, StationKind kind);

// A side machine's cup (null when the machine or cup is missing), and whether it stands full.
const engine::Node* machineCup(const PlayingScene& scene, const SideMachine& machine);
bool cupIsFull(const engine::Node* cup, const SideMachine& machine);
// Shown, empty plates of a kind (burger plates hold burgers and sandwiches), front one first.
int freePlates(const PlayingScene& scene, bool hotDogPlates);

// The dustbin's lid: carried items over it are thrown away.
const engine::Node* dustbinLid(const PlayingScene& scene);

// Everything a touch beginning at `p` would take hold of or set off in the kitchen: the
// settings-menu buttons, a bottle, fries, a full cup, tray items, the first shelf button, the
// first liftable food on the pans and on the grills, dishes; for a point on none of them, the
// nearest thing whose touch area holds it.
std::vector<const engine::Node*> touchTakes(const PlayingScene& scene, engine::Vec2 p);
// The burgers, sandwiches and hot dogs whose boxes hold `p` (where a carried item would land).
std::vector<const engine::Node*> dishesAt(const PlayingScene& scene, engine::Vec2 p);

// A point inside `node`'s box for which `good` holds, searched from the middle outwards; false
// when there is none.
template <class Good> bool pointInside(const engine::Node* node, Good good, engine::Vec2& point) {
    const engine::Rect box = worldBox(node);
    static constexpr float kFractions[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.1f, 0.9f};
    for (float fy : kFractions) {
        for (float fx : kFractions) {
            const engine::Vec2 p(box.origin.x + box.size.width * fx,
                                 box.origin.y + box.size.height * fy);
            if (good(p)) {
                point = p;
                return true;
            }
        }
    }
    return false;
}

// A point where a touch takes hold of `node` and of nothing else.
bool touchPointFor(const PlayingScene& scene, const engine::Node* node, engine::Vec2& point);

// --- where the bot fetches things ---
// Where an order of an item without a recipe is fetched: the counter's first fries, a machine's
// full cup, the unlocked pizza button; null when it cannot be fetched now.
const engine::Node* instantSource(const PlayingScene& scene, int orderId);
// The shelf button that sets out an empty dish of the kind; null for the other kinds and for a
// sandwich button the level keeps locked.
const engine::Node* newDishButton(const PlayingScene& scene, DishKind kind);
// The button of a salad (null for a name no salad has) and the bottle of a ketchup.
const Buttons* saladButton(const PlayingScene& scene, const std::string& salad);
const Ketchup* ketchupBottle(const PlayingScene& scene, const std::string& ketchup);
// The tray's sliding strip, and its shown item that hands out `food` (null while locked).
const engine::ScrollView* trayStrip(const PlayingScene& scene);
const engine::Node* trayItem(const PlayingScene& scene, const TrayFood& food);

// --- where the monkey aims ---
// The shown things a kitchen gesture may start on: tray items, shelf buttons, bottles, fries,
// cups, foods on the stations, dishes.
std::vector<const engine::Node*> gestureStarts(const PlayingScene& scene);
// Where a carried item may be taken: drop areas of the stations, dishes, plates, windows, the
// dustbin's lid.
std::vector<const engine::Node*> dropTargets(const PlayingScene& scene);

// --- the clock ---
struct KitchenClock {
    bool running = false; // the level's clock ticks
    int remainingTime = 0;
    int servedCustomers = 0;
};
KitchenClock clockOf(const PlayingScene& scene);

// --- the books the kitchen keeps, as its rules read them ---
// One station kind: its stations and the list of foods on them, by the list's name.
struct StationBooks {
    const engine::NodeArray* stations = nullptr;
    const engine::NodeArray* foods = nullptr;
    const char* foodListName = "";
};
// One field of the gesture in progress, by its name, and what it holds (null: nothing).
struct HeldItem {
    const char* field;
    const engine::Node* node;
};
struct KitchenBooks {
    const engine::Node* kitchen = nullptr; // the playing layer
    const engine::NodeArray* burgers = nullptr;
    const engine::NodeArray* sandwiches = nullptr;
    const engine::NodeArray* hotDogs = nullptr;
    const engine::NodeArray* burgerPlates = nullptr; // unlocked ones
    const engine::NodeArray* hotDogPlates = nullptr;
    std::vector<const Plate*> plates;   // every plate, the locked ones too
    std::vector<StationBooks> stations; // in the kitchen's order of kinds
    std::vector<const OrderGrid*> windows;
    std::vector<const Ketchup*> bottles; // yellow, red
    int servedCustomers = 0;
    // The gesture's hand: every drag-state field; the flags that a food was lifted off a pan or
    // grill; the bottle held; the items held loose in the scene itself; and the food that stands
    // still on purpose because it is carried (a lifted food, else the serving item).
    std::vector<HeldItem> hand;
    std::vector<std::pair<const char*, bool>> liftFlags;
    const Ketchup* selectedKetchup = nullptr;
    std::vector<const engine::Node*> heldLoose;
    const engine::Node* carriedStill = nullptr;
};
KitchenBooks kitchenBooks(const PlayingScene& scene);
// Where a bottle stands when nobody holds it.
engine::Vec2 ketchupHome(const Ketchup* bottle);

} // namespace autoplay
