// PlayingScene: the side stations present in every level: the ice-cream machine, the coffee
// machine, the fries and the two ketchup bottles.
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

void PlayingScene::settingIcecream() {
    engine::Ref<IcecreamMachine> machine =
        makeGameSprite<IcecreamMachine>("playingScene/ice cream/1flavour/machine.png");
    machine->setPosition(60.00f, 282.59f);
    addChild(machine, 5);
    icecreamMachine = machine;

    engine::Ref<engine::Sprite> handle = makeSprite("playingScene/ice cream/1flavour/handle.png");
    handle->setPosition(61.81f, 92.89f);
    machine->addChild(handle);
    handle->setName("handl1ForIcreameMachine1");
    // Turns about a point near its lower end when pulled.
    handle->setAnchorPoint({0.5f, 0.1f});

    engine::Ref<engine::Sprite> cup = makeSprite("playingScene/ice cream/1flavour/cup1.png");
    cup->setPosition(65.18f, 25.00f);
    cup->setName("cup1ForIcecreamMachine1");
    machine->addChild(cup, 2);

    engine::Ref<engine::Sprite> scoop = makeSprite("playingScene/ice cream/1flavour/vanela.png");
    scoop->setPosition(15.06f, 35.96f);
    scoop->setName("vanela");
    cup->addChild(scoop);
}

void PlayingScene::settingCoffeeMachine() {
    engine::Ref<CoffeeMachine> machine =
        makeGameSprite<CoffeeMachine>("playingScene/coffee/dispenser1.png");
    machine->setPosition(888.49f, 290.58f);
    machine->setName("coffeeMachine1");
    addChild(machine, 5);
    coffeeMachine = machine;

    engine::Ref<engine::Sprite> cup = makeSprite("playingScene/coffee/cup.png");
    cup->setPosition(-5.69f, 53.97f);
    cup->setName("cup1ForCoffeeMachine1");
    machine->addChild(cup);

    engine::Ref<engine::Sprite> coffee = makeSprite("playingScene/coffee/coffee1.png");
    coffee->setPosition(31.94f, 41.95f);
    coffee->setName("coffeTop");
    cup->addChild(coffee);
}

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

void PlayingScene::addKetchup() {
    engine::Ref<Ketchup> yellow = makeGameSprite<Ketchup>("playingScene/ketchup/2/2.png");
    yellow->setName("ketchupYellow");
    yellow->setPosition(310.10f, 244.60f);
    addChild(yellow, 5);
    ketchupYellow = yellow;

    engine::Ref<Ketchup> red = makeGameSprite<Ketchup>("playingScene/ketchup/1/1.png");
    red->setName("ketchupRed");
    red->setPosition(279.73f, 218.65f);
    addChild(red, 5);
    ketchupRed = red;
}
