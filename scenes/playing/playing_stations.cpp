// PlayingScene: the fixed furniture of the kitchen: shelf pictures, salad and shelf buttons,
// plates, pans and grills with their fires and hit areas, and the dustbin.
#include <iterator>
#include <vector>

#include "kitchen/node_names.h"
#include "kitchen/station_kinds.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

namespace {

// One shelf button as a table row. The member pointer names the scene field that receives the
// button, so one loop can build them all.
struct ButtonSpec {
    Buttons* PlayingScene::*field;
    const char* image;
    const char* name;
    engine::Vec2 position;
};

// One plate as a table row, used for locked and usable plates alike. The visible flag is only the
// starting state, which settingLockingMechanism changes for the plates a level opens.
struct PlateSpec {
    Plate* PlayingScene::*field;
    const char* image;
    const char* name;
    engine::Vec2 position;
    bool visible;
};

} // namespace

// The z values, not the row order, decide what covers what: shelf4 at 1 is furthest back and
// shelf1 at 4 is in front. All stay below 5, the z of the buttons, plates and stations, so the
// furniture draws over the shelves.
void PlayingScene::settingShelf() {
    struct Shelf {
        engine::Sprite* PlayingScene::*field;
        const char* image;
        engine::Vec2 position;
        int z;
    };
    const Shelf shelves[] = {
        // clang-format off
        {&PlayingScene::shelf2, "playingScene/bg/shelf2.png", {279.75f, 54.40f}, 2},
        {&PlayingScene::shelf3, "playingScene/bg/shelf3.png", {279.75f, 54.40f}, 3},
        {&PlayingScene::shelf1, "playingScene/bg/shelf1.png", visibleSize.center(), 4},
        {&PlayingScene::shelf4, "playingScene/bg/shelf4-1.png", {725.19f, 68.89f}, 1},
        // clang-format on
    };
    for (const Shelf& shelf : shelves) {
        engine::Ref<engine::Sprite> picture = makeSprite(shelf.image);
        picture->setPosition(shelf.position);
        addChild(picture, shelf.z);
        this->*shelf.field = picture;
    }
}

// Builds the nine buttons and stores each in its own field. settingLockingMechanism uses several
// of these fields without a null check, so this must run before it.
void PlayingScene::settingShelfbtns() {
    static const ButtonSpec buttons[] = {
        // clang-format off
        {&PlayingScene::btnOnion, "playingScene/salad/onion/tray.png", node_names::kOnionButton, {35.31f, 139.79f}},
        {&PlayingScene::btnTomato, "playingScene/salad/tomato/tray.png", node_names::kTomatoButton, {112.93f, 125.81f}},
        {&PlayingScene::btnCucumber, "playingScene/salad/cucumber/tray.png", node_names::kCucumberButton, {190.55f, 117.82f}},
        {&PlayingScene::btnLeave, "playingScene/salad/leaves/tray.png", node_names::kLeavesButton, {268.17f, 113.83f}},
        {&PlayingScene::btnCheez, "playingScene/cheez/tray.png", node_names::kCheeseButton, {285.04f, 167.74f}},
        {&PlayingScene::btnBurger, "playingScene/shelf/burger/tray.png", node_names::kBurgerButton, {374.47f, 61.91f}},
        {&PlayingScene::btnHotDog, "playingScene/shelf/hotDog/tray.png", node_names::kHotDogButton, {495.96f, 59.92f}},
        {&PlayingScene::btnPizza, "playingScene/shelf/pizza/tray.png", node_names::kPizzaButton, {151.74f, 69.90f}},
        {&PlayingScene::btnSandwitch, "playingScene/shelf/sandwitch/tray.png", node_names::kSandwichButton, {244.54f, 63.91f}},
        // clang-format on
    };
    shelfBtnArr = engine::NodeArray::createWithCapacity(20);
    for (const ButtonSpec& layout : buttons) {
        engine::Ref<Buttons> button = makeGameSprite<Buttons>(layout.image);
        button->setPosition(layout.position);
        button->setName(layout.name);
        addChild(button, 5);
        this->*layout.field = button;
    }
    // The array follows the table, so reordering rows also changes the indexes: onion is 0 and
    // sandwich is 8.
    for (const ButtonSpec& layout : buttons)
        shelfBtnArr->pushBack(this->*layout.field);
}

// Each plate place gets two objects, a visible locked picture and a hidden usable plate.
// settingLockingMechanism opens a place by showing one and hiding the other at the same index, so
// the locked and usable arrays must stay the same length and in the same order, and must be filled
// before it runs.
void PlayingScene::settingLockUnlockPlateBtns() {
    // All plates share one z, so row order decides overlap. The usable burger plates are listed 3,
    // 2, 1 to let the front plate draw over those behind it.
    static const PlateSpec plates[] = {
        // clang-format off
        {&PlayingScene::lockBurgerPlate1, "playingScene/plates/lock1.png", "btnLockBurgerPlate1", {382.91f, 125.81f}, true},
        {&PlayingScene::lockBurgerPlate2, "playingScene/plates/lock3.png", "btnLockBurgerPlate2", {389.66f, 189.70f}, true},
        {&PlayingScene::lockBurgerPlate3, "playingScene/plates/lock5.png", "btnLockBurgerPlate3", {394.72f, 247.61f}, true},
        {&PlayingScene::lockHotDogPlate1, "playingScene/plates/lock2.png", "btnLockHotDogPlate1", {494.27f, 125.81f}, true},
        {&PlayingScene::lockHotDogPlate2, "playingScene/plates/lock4.png", "btnLockHotDogPlate2", {489.21f, 189.70f}, true},
        {&PlayingScene::lockHotDogPlate3, "playingScene/plates/lock6.png", "btnLockHotDogPlate3", {485.84f, 245.61f}, true},
        {&PlayingScene::unlockBurgerPlate3, "playingScene/plates/5.png", node_names::kBurgerPlate3, {396.41f, 249.61f}, false},
        {&PlayingScene::unlockBurgerPlate2, "playingScene/plates/3.png", node_names::kBurgerPlate2, {391.34f, 187.71f}, false},
        {&PlayingScene::unlockBurgerPlate1, "playingScene/plates/1.png", node_names::kBurgerPlate1, {384.60f, 121.82f}, false},
        {&PlayingScene::unlockHotDogPlate1, "playingScene/plates/2.png", node_names::kHotDogPlate1, {494.27f, 123.81f}, false},
        {&PlayingScene::unlockHotDogPlate2, "playingScene/plates/4.png", node_names::kHotDogPlate2, {489.21f, 189.70f}, false},
        {&PlayingScene::unlockHotDogPlate3, "playingScene/plates/6.png", node_names::kHotDogPlate3, {485.84f, 249.61f}, false},
        // clang-format on
    };
    lockBurgerPlateArr = engine::NodeArray::createWithCapacity(5);
    lockHotDogPlateArr = engine::NodeArray::createWithCapacity(5);
    unlockBurgerPlateArr = engine::NodeArray::createWithCapacity(5);
    unlockHotDogPlateArr = engine::NodeArray::createWithCapacity(5);
    for (const PlateSpec& layout : plates) {
        engine::Ref<Plate> plate = makeGameSprite<Plate>(layout.image);
        plate->setPosition(layout.position);
        plate->setName(layout.name);
        addChild(plate, 5);
        plate->setVisible(layout.visible);
        this->*layout.field = plate;
    }
    // Each array runs front plate to back plate, whatever order the plates were made in.
    for (Plate* plate : {lockBurgerPlate1, lockBurgerPlate2, lockBurgerPlate3})
        lockBurgerPlateArr->pushBack(plate);
    for (Plate* plate : {lockHotDogPlate1, lockHotDogPlate2, lockHotDogPlate3})
        lockHotDogPlateArr->pushBack(plate);
    for (Plate* plate : {unlockBurgerPlate1, unlockBurgerPlate2, unlockBurgerPlate3})
        unlockBurgerPlateArr->pushBack(plate);
    for (Plate* plate : {unlockHotDogPlate1, unlockHotDogPlate2, unlockHotDogPlate3})
        unlockHotDogPlateArr->pushBack(plate);
}

// Builds every kind of station from the station table: the stations are created from the back
// forward so that nearer ones draw over farther ones, then numbered from the front. All start
// hidden, and settingLockingMechanism later shows the first few of each array, which is why the
// array must run in number order.
void PlayingScene::settingPaneAndGrill() {
    for (const StationKindInfo& kind : stationKinds()) {
        // Connects the table's kind to the scene fields that belong to it: the array of stations
        // and the separately numbered pointers.
        const kitchen_gesture::StationFields& fields = kitchen_gesture::stationFieldsOf(kind.kind);
        this->*fields.stations = engine::NodeArray::createWithCapacity(5);
        std::vector<PaneAndGrill*> backToFront;
        for (const StationPlace& layout : kind.places) {
            engine::Ref<PaneAndGrill> station = makeGameSprite<PaneAndGrill>(layout.picture);
            station->setPosition(layout.position);
            station->setName(layout.name);
            addChild(station, 5);
            station->setVisible(false);
            // Plain pointers are enough here, because the scene holds each station as its child
            // after the local reference ends.
            backToFront.push_back(station);

            // The sheet has to be loaded before the sprite and the animation below ask for its
            // frames by name.
            loadSpriteSheet(kind.fireSheet);
            engine::Ref<engine::Sprite> fire = makeFrameSprite(kind.fireFirstFrame);
            fire->setPosition(layout.firePosition);
            fire->setScale(layout.fireScale);
            // As a child, the fire is placed in the station's own space and disappears with it, so
            // a locked station shows no flame.
            station->addChild(fire);
            // The delay comes from the place and not from the kind, so stations of one kind can
            // burn at different speeds.
            fire->runAction(engine::RepeatForever::create(
                animation(kind.firePattern, kind.fireFrames, layout.frameDelay)));

            // Where a dragged food counts as over this station; never drawn.
            engine::Ref<engine::Sprite> hitArea = engine::Sprite::create();
            // The sprite has no picture to take a size from, so the rectangle gives it the extent
            // used for hit testing.
            hitArea->setTextureRect(
                engine::Rect(0, 0, layout.hitSize.width, layout.hitSize.height));
            hitArea->setPosition(layout.hitPosition);
            station->addChild(hitArea, 3);
            // The name is how this child can be found again among the station's children, since no
            // field points at it.
            hitArea->setName(kind.dropAreaName);
            hitArea->setVisible(false);
        }
        // Front to back: number order.
        for (size_t number = 1; number <= backToFront.size(); ++number) {
            // Reads the list from its end. With three places, number 1 takes index 2, the last one
            // made and so the front one, and number 3 takes index 0.
            PaneAndGrill* station = backToFront[backToFront.size() - number];
            // The numbered fields are a fixed-size array. A place beyond its end gets no field of
            // its own but still joins the station array, so it can be opened by a level.
            if (number <= std::size(fields.numbered)) this->*fields.numbered[number - 1] = station;
            (this->*fields.stations)->pushBack(station);
        }
    }
}

// The lid and the hint hand are children of the bin, so their coordinates are measured from the
// bin's corner, and moving the bin carries both along.
void PlayingScene::addDustbin() {
    engine::Ref<engine::Sprite> bin = makeSprite("playingScene/dustBin.png");
    bin->setPosition(50.25f, 18.97f);
    addChild(bin, 5);
    dustBin = bin;

    // The lid's picture is a frame of this sheet, so the sheet must be loaded first.
    loadSpriteSheet("playingScene/cap.plist");
    engine::Ref<engine::Sprite> lid = makeFrameSprite("cap1.png");
    lid->setPosition(50.50f, 93.86f);
    lid->setName(node_names::kDustbinLid);
    dustBin->addChild(lid);

    // The hint hand keeps pointing down into the bin; it is shown for a moment when burnt food
    // is picked up.
    engine::Ref<engine::Sprite> hand = makeSprite("playingScene/hand.png");
    hand->setPosition(50.50f, 129.80f);
    hand->setName(node_names::kDustbinHint);
    dustBin->addChild(hand);
    hand->setVisible(false);
    // Each round glides down to y 99.80 in one second, then jumps back up to 159.80 in no time.
    // The first round starts at 129.80 and covers 30 points; later rounds cover 60 in the same
    // second and so move twice as fast.
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(1.0f, {50.50f, 99.80f}),
                                  engine::MoveTo::create(0.0f, {50.50f, 159.80f})})));
}
