// PlayingScene: the end of a kitchen gesture. The carried item goes to the target that the drag
// left highlighted (there is no hit test here): a served dish to its order, raw food onto a pan or
// grill where it starts cooking, salad, cooked food and ketchup into a dish. What is not taken
// goes back to its plate, pan or grill, or is lost; a bottle goes home; the machines refill.
// A gesture the system cancels is settled as a release over nothing.
#include "kitchen/node_names.h"
#include "kitchen/side_machines.h"
#include "kitchen/station_kinds.h"
#include "scenes/playing/playing_feedback.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

using namespace kitchen_gesture;

namespace {

engine::AudioEngine& audio() { return engine::Director::getInstance().getAudio(); }

// Each refill shows its two-frame pouring animation 15 times, 3 s in all.
constexpr unsigned kPourRepeats = 15;

// The station kind whose foods list `item`, or null.
const StationFields* stationKindHolding(const PlayingScene& scene, const engine::Node* item) {
    for (const StationFields& kind : stationFields()) {
        const engine::NodeArray* foods = scene.*kind.foods;
        if (foods && foods->contains(item)) return &kind;
    }
    return nullptr;
}

void returnUnservedItem(PlayingScene& scene) {
    engine::Node* item = scene.servingItem;
    if (const StationFields* kind = stationKindHolding(scene, item)) {
        // A direct-serve food goes back onto its station with the other station food below.
        scene.*kind->picked = dynamic_cast<Food*>(item);
    } else {
        const std::string plateName =
            item->getParent() ? item->getParent()->getName() : std::string();
        engine::Vec2 spot;
        if (burgerSpotOnPlate(plateName, spot) || hotDogSpotOnPlate(plateName, spot)) {
            item->setPosition(spot);
        } else {
            const std::string& name = item->getName();
            if (name == node_names::kCarriedFries || name == node_names::kCarriedPizza ||
                name == node_names::kCarriedCoffee || name == node_names::kCarriedIcecream)
                item->removeFromParent();
        }
    }
    scene.servingItem = nullptr;
}

// A machine whose cup was taken pours a new one: its sound, the pouring animation (with the handle
// pulled, if it has one), and then the cup shows full again.
void refill(PlayingScene& scene, const SideMachine& layout) {
    engine::Sprite* machine = sideMachineNode(scene, layout);
    engine::Node* cup = machine ? machine->getChildByName(layout.cupName) : nullptr;
    if (!cup || cup->isVisible()) return;
    audio().playEffect(layout.refillSound);
    cup->setVisible(true);
    loadSpriteSheet(layout.pourSheet);
    engine::Ref<engine::Sprite> pouring = makeFrameSprite(layout.pourFirstFrame);
    pouring->setName(layout.pourName);
    pouring->setPosition(layout.pourPosition);
    machine->addChild(pouring, 2);
    if (layout.handleName)
        if (engine::Node* handle = machine->getChildByName(layout.handleName))
            handle->setRotation(layout.handlePulled);
    const SideMachine* row = &layout;
    pouring->runAction(engine::Sequence::create(
        {engine::Repeat::create(scene.animation(layout.pourPattern, 2, 0.1f), kPourRepeats),
         engine::CallFuncN::create([row](engine::Node* poured) {
             engine::Node* dispenser = poured->getParent();
             audio().playEffect("sound/right item served.wav");
             if (!dispenser) return;
             if (engine::Node* pour = dispenser->getChildByName(row->pourName)) {
                 pour->setVisible(false);
                 pour->removeFromParent();
             }
             engine::Node* refilled = dispenser->getChildByName(row->cupName);
             if (engine::Node* fill = refilled ? refilled->getChildByName(row->fillName) : nullptr)
                 fill->setVisible(true);
             if (row->handleName)
                 if (engine::Node* handle = dispenser->getChildByName(row->handleName))
                     handle->setRotation(0);
         })}));
}

// Raw food lands on every highlighted station as a new food that starts its cooking timeline;
// the carried piece is gone either way.
void landRawFood(PlayingScene& scene, Food*& carried, engine::NodeArray* stations,
                 engine::NodeArray* foodsOnStations, StationKind kind) {
    const bool smokes = stationKind(kind).smokes;
    Food* raw = carried;
    PlayingScene* self = &scene;
    if (stations) {
        for (const auto& node : *stations) {
            auto* station = dynamic_cast<PaneAndGrill*>(node.get());
            if (!station || station->getScale() != kStationHighlight) continue;
            audio().playEffect("sound/burning item.mp3");
            engine::Ref<Food> food = makeGameSprite<Food>(raw->getResourceName());
            food->SetIsDirectFood(raw->getIsDirectFood());
            food->SetIsBurgerFood(raw->getIsBurgerFood());
            food->SetIsSandwitchFood(raw->getIsSandwitchFood());
            food->SetIsHotDogFood(raw->getIsHotDogFood());
            food->setName(raw->getName());
            food->setTag(raw->getTag());
            Food* cooking = food;
            if (smokes)
                food->runAction(
                    engine::CallFunc::create([self, cooking] { self->showWhiteSmoke(cooking); }));
            food->setPosition(foodSpotOn(kind, station->getName()));
            station->addChild(food);
            food->SetCanDrag(false);
            food->SetIsCoocked(false);
            food->SetIsBurned(false);
            if (foodsOnStations) foodsOnStations->pushBack(food);
            station->setScale(kNormalScale);
            station->setIsEmpty(false);
            food->runAction(engine::Sequence::create(
                {engine::DelayTime::create(scene.timeToChangeColor),
                 engine::CallFunc::create([self, cooking] { self->changeColor(cooking); })}));
            kitchen_feedback::startCookingRing(scene, cooking);
        }
    }
    raw->removeFromParent();
    carried = nullptr;
}

void dropSalad(PlayingScene& scene) {
    Food* piece = scene.selectedSalad;
    for (engine::NodeArray* burgers :
         {scene.burgerOnPlateArr.get(), scene.sandwitchOnPlateArr.get()}) {
        if (!burgers) continue;
        for (const auto& node : *burgers) {
            auto* burger = dynamic_cast<Burger*>(node.get());
            if (!burger || burger->getScale() != kDishHighlight || burger->getIsContainedSalad())
                continue;
            engine::Ref<engine::Sprite> salad = makeSprite(piece->getResourceName());
            salad->setPosition(24.69f, 6.07f);
            salad->setName(piece->getName());
            salad->setTag(kSaladTag);
            burger->addChild(salad, -1);
            burger->setScale(kNormalScale);
            burger->setIsContainedSalad(true);
        }
    }
    if (scene.hotDogOnPlateArr) {
        for (const auto& node : *scene.hotDogOnPlateArr) {
            auto* hotDog = dynamic_cast<HotDog*>(node.get());
            if (!hotDog || hotDog->getScale() != kDishHighlight || hotDog->getIsContainedLeave())
                continue;
            hotDog->setTexture(hotDog->getIsContainedHotDogCookingFood()
                                   ? "playingScene/shelf/hotDog/3.png"
                                   : "playingScene/shelf/hotDog/2.png");
            hotDog->setScale(kNormalScale);
            hotDog->setIsContainedLeave(true);
        }
    }
    piece->removeFromParent();
    scene.selectedSalad = nullptr;
}

// Cooked food into the first highlighted burger (or sandwich) that has none yet; the station it
// came from is free again.
void putIntoBurger(PlayingScene& scene, Food*& picked, engine::NodeArray* burgers) {
    // Burnt food never goes into a dish, whatever stands highlighted.
    if (!picked || !burgers || picked->getIsBurned()) return;
    for (const auto& node : *burgers) {
        auto* burger = dynamic_cast<Burger*>(node.get());
        if (!burger || burger->getScale() != kDishHighlight || burger->getIsContainedCookingFood())
            continue;
        // The dish gets a cooked copy without a timeline: it never burns.
        engine::Ref<Food> cooked =
            makeGameSprite<Food>(stagePicture(picked->getResourceName(), "2.png"));
        cooked->setPosition(24.69f, 0.08f);
        cooked->setName(picked->getName());
        cooked->setTag(kCookedFoodTag);
        burger->addChild(cooked, -2);
        burger->setScale(kNormalScale);
        burger->setIsContainedCookingFood(true);
        freeStationUnder(picked);
        removeFromKitchen(scene, picked);
        picked = nullptr;
        return;
    }
}

void putIntoHotDog(PlayingScene& scene, Food*& picked) {
    if (!picked || !scene.hotDogOnPlateArr || picked->getIsBurned()) return;
    for (const auto& node : *scene.hotDogOnPlateArr) {
        auto* hotDog = dynamic_cast<HotDog*>(node.get());
        if (!hotDog || hotDog->getScale() != kDishHighlight ||
            hotDog->getIsContainedHotDogCookingFood())
            continue;
        hotDog->setTexture(hotDog->getIsContainedLeave() ? "playingScene/shelf/hotDog/3.png"
                                                         : "playingScene/shelf/hotDog/4.png");
        hotDog->setScale(kNormalScale);
        hotDog->setIsContainedHotDogCookingFood(true);
        freeStationUnder(picked);
        removeFromKitchen(scene, picked);
        picked = nullptr;
        return;
    }
}

// A food lifted off a station of the kind goes into the highlighted dish that takes it: a hot
// dog when the kind's foods may go into hot dogs, a burger or sandwich when the food is marked
// for them.
void putIntoDishes(PlayingScene& scene, Food*& picked, StationKind kind) {
    if (picked && stationKind(kind).hotDogs) putIntoHotDog(scene, picked);
    auto goesIntoBurgers = [&picked] {
        return picked && (picked->getIsBurgerFood() || picked->getIsSandwitchFood());
    };
    if (goesIntoBurgers()) putIntoBurger(scene, picked, scene.burgerOnPlateArr);
    if (goesIntoBurgers()) putIntoBurger(scene, picked, scene.sandwitchOnPlateArr);
}

void sendKetchupHome(Ketchup* bottle) {
    bottle->setPosition(bottle->getName() == node_names::kRedKetchup ? kRedKetchupHome
                                                                     : kYellowKetchupHome);
    bottle->setRotation(0);
}

void dropKetchup(PlayingScene& scene) {
    Ketchup* bottle = scene.selectedKetchup;
    if (!scene.hotDogOnPlateArr) return;
    for (const auto& node : *scene.hotDogOnPlateArr) {
        auto* hotDog = dynamic_cast<HotDog*>(node.get());
        if (!hotDog || hotDog->getScale() != kDishHighlight || hotDog->getIsContainedKetchup())
            continue;
        const std::string& name = bottle->getName();
        if (name == node_names::kYellowKetchup || name == node_names::kRedKetchup) {
            engine::Ref<engine::Sprite> layer =
                makeSprite(name == node_names::kYellowKetchup ? "playingScene/ketchup/2/layer.png"
                                                              : "playingScene/ketchup/1/layer.png");
            layer->setPosition(23.94f, 20.97f);
            layer->setTag(kKetchupTag);
            layer->setName(name);
            hotDog->addChild(layer);
            hotDog->setIsContainedKetchup(true);
        }
        hotDog->setScale(kNormalScale);
        sendKetchupHome(bottle);
        scene.selectedKetchup = nullptr;
        return;
    }
}

// A lifted food that no dish took lies down on its station again and cooks on from where it
// stood. The reference is let go: a later gesture must not find it and move it into a dish.
void returnToStation(Food*& picked, bool& touched, engine::NodeArray* foods, StationKind kind) {
    if (!picked || !foods || !foods->contains(picked)) return;
    picked->resume();
    const std::string stationName =
        picked->getParent() ? picked->getParent()->getName() : std::string();
    picked->setPosition(foodSpotOn(kind, stationName));
    touched = false;
    picked = nullptr;
}

} // namespace

void PlayingScene::onTouchEnded(engine::Touch* touch) {
    // The target is the highlighted one, wherever the finger lifts.
    if (!ownsKitchenGesture(touch)) return;
    if (servingItem) serveCarriedItem(*this);
    if (servingItem) returnUnservedItem(*this);
    for (const SideMachine& machine : sideMachines())
        refill(*this, machine);
    for (const StationFields& kind : stationFields())
        if (this->*kind.rawFood)
            landRawFood(*this, this->*kind.rawFood, this->*kind.stations, this->*kind.foods,
                        kind.kind);
    if (selectedSalad) dropSalad(*this);
    for (const StationFields& kind : stationFields())
        putIntoDishes(*this, this->*kind.picked, kind.kind);
    if (selectedKetchup) dropKetchup(*this);
    for (const StationFields& kind : stationFields())
        returnToStation(this->*kind.picked, this->*kind.touched, this->*kind.foods, kind.kind);
    if (selectedKetchup) {
        sendKetchupHome(selectedKetchup);
        selectedKetchup = nullptr;
    }
    // The finger is off: a food lifted from a pan or grill has been binned, served, put into a
    // dish or laid back by now, and nothing is carried any more.
    for (const StationFields& kind : stationFields())
        this->*kind.touched = false;
    // Whatever this gesture highlighted and did not take stays with it.
    kitchen_gesture::resetHighlights(*this);
    kitchenFinger.reset();
}

void PlayingScene::onTouchCancelled(engine::Touch* touch) {
    if (!ownsKitchenGesture(touch)) return;
    // The system took the finger away (a call, the notification shade): nothing was chosen, so
    // everything carried goes back or is discarded as if released over nothing.
    kitchen_gesture::resetHighlights(*this);
    onTouchEnded(touch);
}
