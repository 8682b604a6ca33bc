// PlayingScene: the side stations present in every level: the ice-cream machine, the coffee
// machine, the fries and the two ketchup bottles.
#include "kitchen/node_names.h"
#include "kitchen/recipes.h"
#include "kitchen/side_machines.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

namespace {

// A machine of the side-machine table with its cup full, added to the scene.
template <class Machine>
engine::Ref<Machine> buildSideMachine(PlayingScene& scene, const SideMachine& layout) {
    // The local reference keeps the machine alive while it is assembled; once added, the scene
    // holds it too, so a caller may store a plain pointer after the returned reference goes away.
    engine::Ref<Machine> machine = makeGameSprite<Machine>(layout.machinePicture);
    machine->setPosition(layout.machinePosition);
    if (layout.machineName) machine->setName(layout.machineName);
    scene.addChild(machine, 5);

    // A row without a handle name describes a machine with no handle, and its other handle values
    // are then ignored.
    if (layout.handleName) {
        engine::Ref<engine::Sprite> handle = makeSprite(layout.handlePicture);
        handle->setPosition(layout.handlePosition);
        machine->addChild(handle);
        handle->setName(layout.handleName);
        // The anchor decides which point of the handle sits on its position and which point it
        // would turn about, so changing it also shifts the picture.
        handle->setAnchorPoint(layout.handleAnchor);
    }

    engine::Ref<engine::Sprite> cup = makeSprite(layout.cupPicture);
    cup->setPosition(layout.cupPosition);
    cup->setName(layout.cupName);
    machine->addChild(cup, layout.cupZ);

    engine::Ref<engine::Sprite> fill = makeSprite(layout.fillPicture);
    fill->setPosition(layout.fillPosition);
    fill->setName(layout.fillName);
    // The fill hangs on the cup, not on the machine: its position is measured in the cup's space,
    // and it moves and hides together with the cup.
    cup->addChild(fill);
    return machine;
}

} // namespace

// The side machine table must have a row for this id, because the lookup result is dereferenced
// without a check.
void PlayingScene::settingIcecream() {
    // The scene holds the machine as its child; the field only points at it.
    const engine::Ref<IcecreamMachine> machine =
        buildSideMachine<IcecreamMachine>(*this, *sideMachineFor(kIcecreamId));
    icecreamMachine = machine;
}

void PlayingScene::settingCoffeeMachine() {
    const engine::Ref<CoffeeMachine> machine =
        buildSideMachine<CoffeeMachine>(*this, *sideMachineFor(kCoffeeId));
    coffeeMachine = machine;
}

// Portions are made from the highest number down. They share one z, so later ones draw over
// earlier ones and portion 1 ends up in front. Each step moves 33.75 left and 5.99 down, for
// example from x 907.43 to 873.68.
void PlayingScene::addFries() {
    struct Portion {
        engine::Sprite* PlayingScene::*field;
        const char* name;
        engine::Vec2 position;
    };
    const Portion portions[] = {
        // clang-format off
        {&PlayingScene::fries3, "btnFries3", {907.43f, 162.74f}},
        {&PlayingScene::fries2, "btnFries2", {873.68f, 156.75f}},
        {&PlayingScene::fries1, "btnFries1", {839.93f, 150.76f}},
        // clang-format on
    };
    for (const Portion& portion : portions) {
        engine::Ref<engine::Sprite> fries = makeSprite("playingScene/fries/1.png");
        fries->setName(portion.name);
        fries->setPosition(portion.position);
        addChild(fries, 5);
        this->*portion.field = fries;
    }
}

// The start positions are the home constants shared with the gesture code, so a bottle should be
// moved by changing those and not by writing a number here.
void PlayingScene::addKetchup() {
    engine::Ref<Ketchup> yellow = makeGameSprite<Ketchup>("playingScene/ketchup/2/2.png");
    yellow->setName(node_names::kYellowKetchup);
    yellow->setPosition(kitchen_gesture::kYellowKetchupHome);
    addChild(yellow, 5);
    ketchupYellow = yellow;

    engine::Ref<Ketchup> red = makeGameSprite<Ketchup>("playingScene/ketchup/1/1.png");
    red->setName(node_names::kRedKetchup);
    red->setPosition(kitchen_gesture::kRedKetchupHome);
    addChild(red, 5);
    ketchupRed = red;
}
