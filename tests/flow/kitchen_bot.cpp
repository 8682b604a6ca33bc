// KitchenBot: dish recipes as touches.
#include "kitchen_bot.h"

#include "kitchen/kitchen_objects.h"
#include "scenes/loading_scene.h"
#include "scenes/playing/playing_scene.h"

namespace {

using engine::Vec2;

constexpr float kRaise = 35; // carried items float this far above the finger

// Uses the node's own content size and lets convertToWorldSpace apply its scale and its parents,
// so the result is a point that can be sent as a touch.
Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

engine::EventDispatcher& input() { return engine::Director::getInstance().getEventDispatcher(); }

// One burger the bot can build: `id` is the tag an order entry carries, `salad` goes through
// saladButton and `food` through trayItemFor, so the spellings must match those two functions
// exactly.
struct BurgerRecipe {
    int id;
    const char* salad;
    const char* food;
};

// An order tagged 7, for instance, becomes cucumber with "fishPeice": the fish is cooked first and
// the cucumber added last.
const BurgerRecipe kBurgers[] = {
    {1, "leave", "chickenPiece"}, {3, "cucumber", "chickenPiece"}, {5, "leave", "fishPeice"},
    {7, "cucumber", "fishPeice"}, {9, "cucumber", "seaFood1"},     {11, "leave", "seaFood1"},
};

// Any name other than the three tested gives the onion button, so a misspelt salad picks onion and
// raises no error.
Buttons* saladButton(PlayingScene* s, const std::string& salad) {
    if (salad == "leave") return s->btnLeave;
    if (salad == "cucumber") return s->btnCucumber;
    if (salad == "tomato") return s->btnTomato;
    return s->btnOnion;
}

// The results are node names that cookOn looks up in unlockCookingItemArr. An unknown food falls
// through to the hot dog item.
const char* trayItemFor(const std::string& food) {
    if (food == "chickenPiece") return "btnChickenPieceUnLock";
    if (food == "fishPeice") return "btnFishPeiceUnLock";
    if (food == "seaFood1") return "btnSeaFood1UnLock";
    return "btnHotDogUnLock";
}

// `n` counts windows from 1 to 4; nothing checks the range, and any other number reads outside the
// array.
OrderGrid* windowOf(PlayingScene* s, int n) {
    OrderGrid* grids[] = {s->orderGrid1, s->orderGrid2, s->orderGrid3, s->orderGrid4};
    return grids[n - 1];
}

// Numbered like windowOf, so the same `n` gives a window and the order that belongs to it.
engine::NodeArray* orderOf(PlayingScene* s, int n) {
    engine::NodeArray* orders[] = {s->orderOfGrid1, s->orderOfGrid2, s->orderOfGrid3,
                                   s->orderOfGrid4};
    return orders[n - 1];
}

} // namespace

KitchenBot::KitchenBot(std::function<void(int)> frames) : frames_(std::move(frames)) {}

// Searches the running scene's children afresh on each call, so null is how the bot learns that
// play has ended.
PlayingScene* KitchenBot::scene() const {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (!running) return nullptr;
    for (const auto& child : running->getChildren())
        if (auto* playing = dynamic_cast<PlayingScene*>(child.get())) return playing;
    return nullptr;
}

// Lets one frame pass at a time and looks for the playing scene before each, so the wait ends
// early once the level is left. It is also the only place that advances played_, the time winLevel
// compares with its limit.
void KitchenBot::wait(double seconds) {
    // A frame is 0.01 s. The added half rounds to the nearest frame: 0.02 s gives 2.5, cut to 2;
    // without it a product just under a whole number would lose a frame.
    int n = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < n && stillPlaying(); ++i) {
        frames_(1);
        played_ += 0.01;
    }
}

// Looks for the scene before calling `ready`, because the conditions passed in read nodes of that
// scene.
bool KitchenBot::waitUntil(const std::function<bool()>& ready, double maxSeconds) {
    for (double waited = 0; waited < maxSeconds; waited += 0.01) {
        if (!stillPlaying()) return false;
        if (ready()) return true;
        wait(0.01);
    }
    // One last look, so a condition met during the final frame still counts.
    return stillPlaying() && ready();
}

// Two frames pass after the press and after the release, so the kitchen runs in between and the
// caller sees the result of the tap.
void KitchenBot::tapAt(Vec2 p) {
    input().touchBegan(0, p);
    wait(0.02);
    input().touchEnded(0, p);
    wait(0.02);
}

void KitchenBot::carry(Vec2 from, Vec2 itemTo) {
    // The finger stops below the target so that the item lands on it: for an item meant for y =
    // 400 the finger is lifted at 365.
    Vec2 to(itemTo.x, itemTo.y - kRaise);
    input().touchBegan(0, from);
    constexpr int kSteps = 8;
    // Moves in eight equal steps with a frame before each, so the drag passes through points on
    // the way instead of jumping to its end. If the scene goes away, the waits return at once but
    // the touch is still ended.
    for (int i = 1; i <= kSteps; ++i) {
        wait(0.01);
        float t = static_cast<float>(i) / kSteps;
        input().touchMoved(0, Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    wait(0.01);
    input().touchEnded(0, to);
    wait(0.02);
}

// Drags a raw item from the tray to the first station that is both visible and empty, and returns
// the Food found there. Null means that no station or item was found or that the drop missed; the
// reason is then in the journal.
engine::Node* KitchenBot::cookOn(bool grill, const char* trayItem) {
    PlayingScene* s = scene();
    engine::NodeArray* stations = grill ? s->grillArr : s->paneArr;
    PaneAndGrill* station = nullptr;
    for (const auto& node : *stations) {
        auto* candidate = dynamic_cast<PaneAndGrill*>(node.get());
        if (candidate && candidate->isVisible() && candidate->getIsEmpty()) {
            station = candidate;
            break;
        }
    }
    engine::Node* item = nullptr;
    for (const auto& node : *s->unlockCookingItemArr)
        if (node->getName() == trayItem) item = node.get();
    if (!station || !item) {
        // Lists the state of every station, but the text begins with "no tray item" when a station
        // was free and only the item was lacking.
        std::string why = station ? "no tray item" : "stations:";
        for (const auto& node : *stations) {
            auto* c = dynamic_cast<PaneAndGrill*>(node.get());
            why += std::string(" ") + node->getName() +
                   (c && c->isVisible() ? " shown" : " hidden") +
                   (c && c->getIsEmpty() ? " empty" : " taken") + " children " +
                   std::to_string(node->getChildrenCount());
        }
        note(why);
        return nullptr;
    }
    engine::Node* area = station->getChildByName(grill ? "rectForGrill" : "rectForPane");
    // Scrolling moves the item, so its centre may be read only afterwards.
    scrollTrayToShow(item);
    Vec2 from = centreOf(item), to = centreOf(area ? area : station);
    carry(from, to);
    // The station was empty when chosen, so a Food child now is taken to be the one just dropped.
    for (const auto& child : station->getChildren())
        if (auto* food = dynamic_cast<Food*>(child.get())) return food;
    note("the raw food from (" + std::to_string(from.x) + ", " + std::to_string(from.y) +
         ") did not land on " + station->getName() + " at (" + std::to_string(to.x) + ", " +
         std::to_string(to.y) + ")");
    return nullptr;
}

// Returning false lets a caller log the reason and fail in a single return statement.
bool KitchenBot::note(const std::string& what) {
    journal_ += "  " + what + "\n";
    return false;
}

// Drags the tray sideways until the item's centre lies between 600 and 920, that is within 160 of
// kMiddle. Position is measured again before each of at most four drags, since one may not bring
// the item all the way.
void KitchenBot::scrollTrayToShow(engine::Node* item) {
    // Carrying food off the tray drags the tray along; slide it back as a player would, slowly
    // enough that it does not coast on.
    constexpr float kMiddle = 760;
    for (int attempt = 0; attempt < 4; ++attempt) {
        float x = centreOf(item).x;
        if (x >= 600 && x <= 920) return;
        float y = centreOf(item).y;
        float delta = kMiddle - x;
        // Centres the drag on kMiddle: for an item at x = 1000, delta is -240 and the finger goes
        // from 880 to 640.
        Vec2 from(kMiddle - delta / 2, y);
        input().touchBegan(0, from);
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps; ++i) {
            wait(0.01);
            input().touchMoved(0, Vec2(from.x + delta * static_cast<float>(i) / kSteps, y));
        }
        // The finger rests before it lifts, so the drag does not end in motion; the second after
        // the release lets the tray settle before it is measured again.
        wait(0.1);
        input().touchEnded(0, Vec2(from.x + delta, y));
        wait(1.0);
    }
}

// Does nothing when the scene is gone or the dish has no parent any more, which is the case once
// it was served.
void KitchenBot::binIfStillThere(engine::Node* dish) {
    PlayingScene* s = scene();
    if (!s || !dish || !dish->getParent()) return;
    engine::Node* lid = s->dustBin ? s->dustBin->getChildByName("dustBinCap") : nullptr;
    if (lid) carry(centreOf(dish), centreOf(lid));
}

// Sets `dish` as soon as the bun is on a plate, so that after a later failure serveOne can still
// throw the unfinished burger away.
bool KitchenBot::makeBurger(const char* salad, const char* food, engine::Node*& dish) {
    PlayingScene* s = scene();
    size_t before = s->burgerOnPlateArr->size();
    tapAt(centreOf(s->btnBurger));
    // Success is a list exactly one longer than before the tap; the last entry is then taken as
    // the new burger.
    if (s->burgerOnPlateArr->size() != before + 1) return note("no burger on a free plate");
    dish = s->burgerOnPlateArr->at(s->burgerOnPlateArr->size() - 1);
    // Only "seaFood1" goes on the grill; the other foods are cooked in a pan.
    engine::Node* cooking = cookOn(std::string(food) == "seaFood1", trayItemFor(food));
    if (!cooking) return note(std::string("no free station took ") + food);
    auto* piece = static_cast<Food*>(cooking);
    // Keeps the food alive while it is polled and after the burger takes it, since its parent is
    // asked for below.
    engine::Ref<engine::Node> keep(piece);
    if (!waitUntil([piece] { return piece->getCanDrag() && piece->getIsCoocked(); }, 8))
        return note(std::string(food) + " did not cook");
    carry(centreOf(piece), centreOf(dish));
    // Food that the burger accepted has left its parent; if it still has one, the drop failed.
    if (piece->getParent()) return note(std::string(food) + " did not go into the burger");
    // Whether the salad landed is not checked here; a wrong dish shows up in serveOne, when the
    // order does not shrink.
    carry(centreOf(saladButton(s, salad)), centreOf(dish));
    return true;
}

// Works like makeBurger, always on the grill and always with leaves. A null `ketchup` means none;
// any name but "ketchupYellow" takes the red bottle.
bool KitchenBot::makeHotDog(const char* ketchup, engine::Node*& dish) {
    PlayingScene* s = scene();
    size_t before = s->hotDogOnPlateArr->size();
    tapAt(centreOf(s->btnHotDog));
    if (s->hotDogOnPlateArr->size() != before + 1) return note("no hot dog on a free plate");
    dish = s->hotDogOnPlateArr->at(s->hotDogOnPlateArr->size() - 1);
    engine::Node* cooking = cookOn(true, "btnHotDogUnLock");
    if (!cooking) return note("no free grill took the sausage");
    auto* sausage = static_cast<Food*>(cooking);
    engine::Ref<engine::Node> keep(sausage);
    if (!waitUntil([sausage] { return sausage->getCanDrag() && sausage->getIsCoocked(); }, 8))
        return note("the sausage did not cook");
    carry(centreOf(sausage), centreOf(dish));
    carry(centreOf(s->btnLeave), centreOf(dish));
    if (ketchup) {
        Ketchup* bottle =
            std::string(ketchup) == "ketchupYellow" ? s->ketchupYellow : s->ketchupRed;
        carry(centreOf(bottle), centreOf(dish));
    }
    return true;
}

// Waits up to 5 s for the cup to be full and then drags the cup itself to the window, so there is
// no dish to hand back.
bool KitchenBot::takeFromMachine(engine::Node* machine, const char* cup, const char* full,
                                 engine::Node* window) {
    engine::Node* machineCup = machine ? machine->getChildByName(cup) : nullptr;
    if (!machineCup) return false;
    if (!waitUntil(
            [machineCup, full] {
                // Looked up on every poll, so the content may be added or shown at any time during
                // the wait.
                engine::Node* content = machineCup->getChildByName(full);
                return machineCup->isVisible() && content && content->isVisible();
            },
            5))
        return false;
    carry(centreOf(machineCup), centreOf(window));
    return true;
}

// Makes the dish for one order entry and drags it to its window. The order's length, not the
// gestures, decides whether it was served: an order of three must drop to two.
bool KitchenBot::serveOne(int window, int id) {
    PlayingScene* s = scene();
    OrderGrid* grid = windowOf(s, window);
    engine::NodeArray* order = orderOf(s, window);
    const size_t before = order->size();
    engine::Node* dish = nullptr;
    bool made = false;
    if (id == 26) {
        carry(centreOf(s->fries1), centreOf(grid));
        made = true;
    } else if (id == 25) {
        made = takeFromMachine(s->coffeeMachine, "cup1ForCoffeeMachine1", "coffeTop", grid);
    } else if (id == 22) {
        made = takeFromMachine(s->icecreamMachine, "cup1ForIcecreamMachine1", "vanela", grid);
    } else if (id >= 19 && id <= 21) {
        made = makeHotDog(id == 19 ? nullptr : id == 20 ? "ketchupYellow" : "ketchupRed", dish);
    } else {
        for (const BurgerRecipe& recipe : kBurgers)
            if (recipe.id == id) made = makeBurger(recipe.salad, recipe.food, dish);
    }
    // Served dishes leave the scene; hold this one so that it can still be asked where it is.
    engine::Ref<engine::Node> held(dish);
    // Leaving the scene may be the result of the last serve, so it is no failure; winLevel judges
    // the outcome itself.
    if (!stillPlaying()) return true;
    if (made && dish) carry(centreOf(dish), centreOf(grid));
    if (!stillPlaying()) return true;
    // A dish the window did not take would block its plate: throw it away.
    if (dish && dish->getParent() && order->size() == before) binIfStillThere(dish);
    journal_ += "window " + std::to_string(window) + " dish " + std::to_string(id) +
                (order->size() < before || !stillPlaying() ? " served" : " NOT served") + "\n";
    return order->size() < before;
}

bool KitchenBot::winLevel(double maxSeconds) {
    // The kitchen answers touches once the fourth window has opened.
    waitUntil([this] { return scene()->orderGrid4 && scene()->orderGrid4->isVisible(); }, 5);
    wait(0.2);
    while (stillPlaying() && played_ < maxSeconds) {
        PlayingScene* s = scene();
        bool served = false;
        // Serves one dish and then starts again from window 1, because cooking takes time and the
        // windows may have changed meanwhile. Lower windows therefore come first.
        for (int window = 1; window <= 4 && stillPlaying(); ++window) {
            OrderGrid* grid = windowOf(s, window);
            engine::NodeArray* order = orderOf(s, window);
            if (!grid || !grid->isVisible() || !order || order->empty()) continue;
            serveOne(window, order->at(0)->getTag());
            served = true;
            break;
        }
        // With no order to serve no gesture runs, so this wait is what moves the clock on.
        if (!served) wait(0.1);
    }
    journal_ += "left the kitchen after " + std::to_string(played_) + " s of play\n";
    return !stillPlaying() && LoadingScene::sceneNum == 2;
}
