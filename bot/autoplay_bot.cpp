// AutoplayBot: the plan (who gets which dish and food) and the moves that carry it out.
#include "bot/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "kitchen/salads.h"
#include "scenes/playing/playing_interaction.h"

namespace autoplay {

namespace {

using kitchen_gesture::kRaise;
using kitchen_gesture::kTrayReactsRightOf;

// A gesture that starts on the tray rests this long before lifting, so that the tray is not
// thrown along (the tray measures the release speed over the last tenth of a second).
constexpr int kTrayRestFrames = 12;

engine::Vec2 below(engine::Vec2 p) { return {p.x, p.y - kRaise}; }

bool readyToLift(const Food* food) {
    return food->getCanDrag() && food->getIsCoocked() && !food->getIsBurned();
}

const char* saladButtonName(const std::string& salad) {
    const Salad* row = saladNamed(salad);
    return row ? row->buttonName : "";
}

bool hotDogPlateKind(DishKind kind) { return kind == DishKind::HotDog; }

int completeness(const DishView& dish) {
    return int(!dish.salad.empty()) + int(!dish.food.empty()) + int(!dish.ketchup.empty());
}

} // namespace

struct AutoplayBot::Demand {
    int window = 0;
    int id = 0;
    bool ready = false;
    const Recipe* recipe = nullptr;
    int dish = -1; // index into the plan's dishes
    int food = -1; // index into the plan's station foods
    bool wantsFood = false;
};

struct AutoplayBot::Plan {
    std::vector<WindowView> windows;
    std::vector<Demand> demands;
    std::vector<DishView> dishes;
    std::vector<int> dishDemand;
    std::vector<StationFood> foods;
    std::vector<int> foodDemand;
    int unassigned[2] = {0, 0}; // dish orders without a dish yet: burger plates, hot-dog plates

    const engine::Node* window(int number) const {
        for (const WindowView& w : windows)
            if (w.number == number) return w.grid;
        return nullptr;
    }
};

void AutoplayBot::makePlan(const PlayingScene& scene, Plan& plan) const {
    plan.windows = openWindows(scene);
    // Orders closest to done first: a finished order brings the next customer.
    std::vector<WindowView> byNeed = plan.windows;
    std::stable_sort(byNeed.begin(), byNeed.end(), [](const WindowView& a, const WindowView& b) {
        return a.order.size() < b.order.size();
    });
    for (const WindowView& window : byNeed) {
        for (int id : window.order) {
            Demand demand;
            demand.window = window.number;
            demand.id = id;
            demand.ready = window.ready;
            demand.recipe = recipeFor(id);
            if (demand.recipe) plan.demands.push_back(demand);
        }
    }

    // Dishes on the plates go to the orders they can still become, the most finished first.
    plan.dishes = dishesOnPlates(scene);
    plan.dishDemand.assign(plan.dishes.size(), -1);
    std::vector<size_t> dishOrder(plan.dishes.size());
    for (size_t i = 0; i < dishOrder.size(); ++i)
        dishOrder[i] = i;
    std::stable_sort(dishOrder.begin(), dishOrder.end(), [&](size_t a, size_t b) {
        return completeness(plan.dishes[a]) > completeness(plan.dishes[b]);
    });
    for (size_t d : dishOrder) {
        for (size_t i = 0; i < plan.demands.size(); ++i) {
            Demand& demand = plan.demands[i];
            if (demand.dish >= 0 || !canBecome(plan.dishes[d], *demand.recipe)) continue;
            demand.dish = static_cast<int>(d);
            plan.dishDemand[d] = static_cast<int>(i);
            break;
        }
    }

    // Which orders want food on a pan or grill now: direct-serve food, dishes without their
    // cooked food, and the next orders that will find a plate.
    const int plates[2] = {freePlates(scene, false), freePlates(scene, true)};
    int ahead[2] = {0, 0};
    for (Demand& demand : plan.demands) {
        const DishKind kind = demand.recipe->kind;
        if (kind == DishKind::Instant) continue;
        if (kind == DishKind::Direct) {
            demand.wantsFood = true;
            continue;
        }
        const int k = hotDogPlateKind(kind) ? 1 : 0;
        if (demand.dish >= 0) {
            demand.wantsFood = plan.dishes[static_cast<size_t>(demand.dish)].food.empty();
        } else {
            ++plan.unassigned[k];
            demand.wantsFood = ahead[k] < plates[k] + lookahead;
            ++ahead[k];
        }
    }

    // Food on the stations goes to those orders: the furthest cooked first; burnt food only to a
    // direct-serve order, which takes it as it is.
    plan.foods = foodsOnStations(scene);
    plan.foodDemand.assign(plan.foods.size(), -1);
    for (size_t i = 0; i < plan.demands.size(); ++i) {
        Demand& demand = plan.demands[i];
        if (!demand.wantsFood) continue;
        const bool direct = demand.recipe->kind == DishKind::Direct;
        int best = -1, bestRank = -1;
        for (size_t f = 0; f < plan.foods.size(); ++f) {
            const Food* food = plan.foods[f].food;
            if (plan.foodDemand[f] >= 0 || food->getName() != demand.recipe->food) continue;
            if (food->getIsBurned() && !direct) continue;
            const int rank = food->getCanDrag() ? 2 : 1;
            if (rank > bestRank) {
                best = static_cast<int>(f);
                bestRank = rank;
            }
        }
        if (best >= 0) {
            demand.food = best;
            plan.foodDemand[static_cast<size_t>(best)] = static_cast<int>(i);
        }
    }
}

bool AutoplayBot::act(const PlayingScene& scene, const Plan& plan) {
    StationShortage short_{};
    return putCookedFoodIntoDishes(scene, plan) || serveWhatIsReady(scene, plan) ||
           binBurntFood(scene, plan) || startCooking(scene, plan, short_) ||
           setOutNewDishes(scene, plan) || addSaladAndKetchup(scene, plan) ||
           freePlatesOfUnwantedDishes(scene, plan) ||
           freeStationsOfUnwantedFood(scene, plan, short_);
}

// Cooked food into the dish waiting for it, before it burns.
bool AutoplayBot::putCookedFoodIntoDishes(const PlayingScene& scene, const Plan& plan) {
    for (const Demand& demand : plan.demands) {
        if (demand.dish < 0 || demand.food < 0) continue;
        const DishView& dish = plan.dishes[static_cast<size_t>(demand.dish)];
        const Food* food = plan.foods[static_cast<size_t>(demand.food)].food;
        if (dish.food.empty() && readyToLift(food) &&
            carryToDish(scene, food, dish.dish, "food " + food->getName()))
            return true;
    }
    return false;
}

// What a ready window's demand is carried from now, or null.
const engine::Node* AutoplayBot::servingSource(const PlayingScene& scene, const Plan& plan,
                                               const Demand& demand) {
    switch (demand.recipe->kind) {
    case DishKind::Burger:
    case DishKind::Sandwich:
    case DishKind::HotDog:
        if (demand.dish >= 0 && plan.dishes[static_cast<size_t>(demand.dish)].id == demand.id)
            return plan.dishes[static_cast<size_t>(demand.dish)].dish;
        return nullptr;
    case DishKind::Direct:
        if (demand.food >= 0 && plan.foods[static_cast<size_t>(demand.food)].food->getCanDrag())
            return plan.foods[static_cast<size_t>(demand.food)].food;
        return nullptr;
    case DishKind::Instant:
        return instantSource(scene, demand.id);
    }
    return nullptr;
}

// Serve what is ready.
bool AutoplayBot::serveWhatIsReady(const PlayingScene& scene, const Plan& plan) {
    for (const Demand& demand : plan.demands) {
        if (!demand.ready) continue;
        const engine::Node* window = plan.window(demand.window);
        const std::string what =
            "serve " + std::to_string(demand.id) + " to window " + std::to_string(demand.window);
        const engine::Node* source = servingSource(scene, plan, demand);
        if (source && carryToWindow(scene, source, window, what)) return true;
    }
    return false;
}

// Burnt food that no order takes goes into the bin.
bool AutoplayBot::binBurntFood(const PlayingScene& scene, const Plan& plan) {
    for (size_t f = 0; f < plan.foods.size(); ++f) {
        const Food* food = plan.foods[f].food;
        if (plan.foodDemand[f] < 0 && food->getIsBurned() &&
            bin(scene, food, "burnt " + food->getName()))
            return true;
    }
    return false;
}

// Start cooking what the orders want and no station holds yet; notes the station kinds that
// had no free station for it.
bool AutoplayBot::startCooking(const PlayingScene& scene, const Plan& plan,
                               StationShortage& shortage) {
    for (const Demand& demand : plan.demands) {
        if (!demand.wantsFood || demand.food >= 0) continue;
        const TrayFood* tray = trayFoodNamed(demand.recipe->food);
        if (!tray) continue;
        if (freeStations(scene, tray->station).empty()) {
            shortage[static_cast<size_t>(tray->station)] = true;
            continue;
        }
        if (cook(scene, demand.recipe->food)) return true;
    }
    return false;
}

// A bun or bread on a free plate for an order that has no dish yet.
bool AutoplayBot::setOutNewDishes(const PlayingScene& scene, const Plan& plan) {
    for (const Demand& demand : plan.demands) {
        if (demand.dish >= 0) continue;
        const DishKind kind = demand.recipe->kind;
        const engine::Node* button = newDishButton(scene, kind);
        if (!button || freePlates(scene, hotDogPlateKind(kind)) == 0) continue;
        if (tapButton(scene, button, std::string("new dish for ") + std::to_string(demand.id)))
            return true;
    }
    return false;
}

// Salad, leaves and ketchup into the dishes that lack them.
bool AutoplayBot::addSaladAndKetchup(const PlayingScene& scene, const Plan& plan) {
    for (const Demand& demand : plan.demands) {
        if (demand.dish < 0) continue;
        const DishView& dish = plan.dishes[static_cast<size_t>(demand.dish)];
        if (dish.salad.empty()) {
            const Buttons* button = saladButton(scene, demand.recipe->salad);
            if (button && button->isVisible() &&
                carryToDish(scene, button, dish.dish,
                            std::string("salad ") + saladButtonName(demand.recipe->salad)))
                return true;
        }
        if (demand.recipe->ketchup && dish.ketchup.empty()) {
            const Ketchup* bottle = ketchupBottle(scene, demand.recipe->ketchup);
            if (bottle && carryToDish(scene, bottle, dish.dish,
                                      std::string("ketchup ") + demand.recipe->ketchup))
                return true;
        }
    }
    return false;
}

// Dishes no order wants any more give their plates back when an order needs one.
bool AutoplayBot::freePlatesOfUnwantedDishes(const PlayingScene& scene, const Plan& plan) {
    for (size_t d = 0; d < plan.dishes.size(); ++d) {
        if (plan.dishDemand[d] >= 0) continue;
        const int k = hotDogPlateKind(plan.dishes[d].kind) ? 1 : 0;
        if (plan.unassigned[k] > 0 && freePlates(scene, k == 1) == 0 &&
            bin(scene, plan.dishes[d].dish, "unwanted dish"))
            return true;
    }
    return false;
}

// Food no order wants gives its station back when another food waits for one.
bool AutoplayBot::freeStationsOfUnwantedFood(const PlayingScene& scene, const Plan& plan,
                                             const StationShortage& shortage) {
    for (size_t f = 0; f < plan.foods.size(); ++f) {
        const StationFood& food = plan.foods[f];
        if (plan.foodDemand[f] >= 0 || !food.food->getCanDrag() ||
            !shortage[static_cast<size_t>(food.kind)])
            continue;
        if (bin(scene, food.food, "unwanted " + food.food->getName())) return true;
    }
    return false;
}

void AutoplayBot::update(const PlayingScene& scene) {
    if (!finger_.idle()) return;
    if (!move(scene)) finger_.pause(kitchenIsLive(scene) ? 2 : 1);
}

bool AutoplayBot::move(const PlayingScene& scene) {
    if (!kitchenIsLive(scene)) return false;
    Plan plan;
    makePlan(scene, plan);
    if (!act(scene, plan)) return false;
    ++counts_.gestures;
    return true;
}

bool AutoplayBot::carry(const PlayingScene& scene, const engine::Node* from, engine::Vec2 drop,
                        const std::string& what, int restFrames) {
    engine::Vec2 start;
    if (!touchPointFor(scene, from, start)) return false;
    const engine::Vec2 end = below(drop);
    std::vector<engine::Vec2> path{start, end};
    // Carried dishes and foods must not pass over the bin's lid on the way.
    if (const engine::Node* lid = dustbinLid(scene)) {
        engine::Rect box = worldBox(lid);
        box = {box.origin.x - 10, box.origin.y - 10, box.size.width + 20, box.size.height + 20};
        const bool toBin = box.containsPoint(drop);
        bool crosses = false;
        for (int i = 1; i < 20 && !toBin; ++i) {
            const engine::Vec2 p = start + (end - start) * (static_cast<float>(i) / 20.0f);
            if (box.containsPoint({p.x, p.y + kRaise})) crosses = true;
        }
        if (crosses)
            path = {start, {start.x, box.getMaxY() + 40}, {end.x, box.getMaxY() + 40}, end};
    }
    finger_.drag(path, restFrames);
    note(what);
    return true;
}

bool AutoplayBot::carryToDish(const PlayingScene& scene, const engine::Node* from,
                              const engine::Node* dish, const std::string& what) {
    engine::Vec2 drop;
    const bool found = pointInside(
        dish,
        [&](engine::Vec2 p) {
            const std::vector<const engine::Node*> hits = dishesAt(scene, p);
            return hits.size() == 1 && hits.front() == dish;
        },
        drop);
    return found && carry(scene, from, drop, what);
}

bool AutoplayBot::carryToWindow(const PlayingScene& scene, const engine::Node* from,
                                const engine::Node* window, const std::string& what) {
    if (!window) return false;
    if (!carry(scene, from, worldCentre(window), what)) return false;
    ++counts_.served;
    return true;
}

bool AutoplayBot::bin(const PlayingScene& scene, const engine::Node* item,
                      const std::string& what) {
    const engine::Node* lid = dustbinLid(scene);
    if (!lid || !carry(scene, item, worldCentre(lid), "bin " + what)) return false;
    ++counts_.binned;
    return true;
}

bool AutoplayBot::tapButton(const PlayingScene& scene, const engine::Node* button,
                            const std::string& what) {
    engine::Vec2 at;
    if (!touchPointFor(scene, button, at)) return false;
    finger_.tap(at);
    note(what);
    return true;
}

bool AutoplayBot::cook(const PlayingScene& scene, const std::string& food) {
    const TrayFood* tray = trayFoodNamed(food);
    const engine::ScrollView* strip = trayStrip(scene);
    if (!tray || !strip) return false;
    const engine::Node* item = trayItem(scene, *tray);
    const std::vector<PaneAndGrill*> stations = freeStations(scene, tray->station);
    if (!item || stations.empty() || strip->isScrolling()) return false;
    const engine::Node* area = dropArea(stations.front(), tray->station);
    if (!area) return false;

    const engine::Rect window = worldBox(strip);
    engine::Vec2 start;
    const bool inView = pointInside(
        item,
        [&](engine::Vec2 p) {
            if (p.x <= kTrayReactsRightOf + 2 || p.x >= window.getMaxX() - 2 ||
                p.y <= window.getMinY() + 2 || p.y >= window.getMaxY() - 2)
                return false;
            const std::vector<const engine::Node*> hits = touchTakes(scene, p);
            return hits.size() == 1 && hits.front() == item;
        },
        start);
    if (inView) {
        finger_.drag({start, below(worldCentre(area))}, kTrayRestFrames);
        note("cook " + food + " on " + stations.front()->getName());
        ++counts_.cooked;
        return true;
    }

    // Slide the tray so that the item stands in the middle of its window, from a point where the
    // touch takes nothing.
    const float innerX = strip->getInnerContainerPosition().x;
    const float minX = std::min(0.0f, window.size.width - strip->getInnerContainerSize().width);
    const float wanted = std::clamp(innerX + (window.getMidX() - worldCentre(item).x), minX, 0.0f);
    const float delta = wanted - innerX;
    if (std::fabs(delta) < 1.0f) return false;
    const float y = window.getMidY();
    for (float x = window.getMinX() + 1; x < window.getMaxX() - 1; x += 1.0f) {
        const float endX = x + delta;
        if (endX < 1 || endX > 959) continue;
        if (!touchTakes(scene, {x, y}).empty()) continue;
        finger_.drag({{x, y}, {endX, y}}, kTrayRestFrames + 3);
        note("slide the tray by " + std::to_string(static_cast<int>(delta)));
        ++counts_.scrolls;
        return true;
    }
    return false;
}

void AutoplayBot::note(const std::string& line) {
    journal_.push_back(line);
    if (journal_.size() > 40) journal_.pop_front();
}

std::string AutoplayBot::journal() const {
    std::string text;
    for (const std::string& line : journal_)
        text += "  " + line + "\n";
    return text;
}

} // namespace autoplay
