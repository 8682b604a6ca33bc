// PlayingScene: the fixed furniture of the kitchen: shelf pictures, salad and shelf buttons,
// plates, pans and grills with their fires and hit areas, and the dustbin.
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

namespace {

struct ButtonSpec {
    Buttons* PlayingScene::*field;
    const char* image;
    const char* name;
    engine::Vec2 position;
};

struct PlateSpec {
    Plate* PlayingScene::*field;
    const char* image;
    const char* name;
    engine::Vec2 position;
    bool visible;
};

struct StationSpec {
    PaneAndGrill* PlayingScene::*field;
    const char* image;
    const char* name;
    engine::Vec2 position;
    engine::Vec2 firePosition;
    float fireScale;
    float frameDelay;
    engine::Size hitSize;
    engine::Vec2 hitPosition;
};

// Back to front, so that the front stations draw over the back ones.
const StationSpec kPanes[] = {
    // clang-format off
    {&PlayingScene::pane4, "playingScene/pane/4.png", "pane4", {684.95f, 267.58f}, {35.31f, 10.00f}, 0.9f, 0.02f, {65, 37}, {34.88f, 23.01f}},
    {&PlayingScene::pane3, "playingScene/pane/3.png", "pane3", {701.82f, 223.65f}, {37.00f, 8.00f}, 0.95f, 0.02f, {65, 37}, {38.25f, 23.01f}},
    {&PlayingScene::pane2, "playingScene/pane/2.png", "pane2", {718.69f, 179.72f}, {37.00f, 8.00f}, 1.0f, 0.02f, {65, 37}, {36.56f, 25.00f}},
    {&PlayingScene::pane1, "playingScene/pane/1.png", "pane1", {733.88f, 133.80f}, {40.37f, 8.00f}, 1.0f, 0.02f, {70, 42}, {39.94f, 27.00f}},
    // clang-format on
};

const StationSpec kGrills[] = {
    // clang-format off
    {&PlayingScene::grill4, "playingScene/grill/4.png", "grill4", {600.58f, 271.57f}, {30.25f, 21.98f}, 0.87f, 1.2f, {64, 43}, {34.88f, 30.99f}},
    {&PlayingScene::grill3, "playingScene/grill/3.png", "grill3", {612.39f, 227.64f}, {31.94f, 21.98f}, 0.9f, 1.3f, {69, 44}, {34.88f, 30.99f}},
    {&PlayingScene::grill2, "playingScene/grill/2.png", "grill2", {625.89f, 177.72f}, {35.31f, 23.98f}, 1.0f, 1.1f, {75, 44}, {38.25f, 34.99f}},
    {&PlayingScene::grill1, "playingScene/grill/1.png", "grill1", {639.39f, 127.81f}, {35.31f, 25.97f}, 1.0f, 1.0f, {79, 48}, {41.63f, 36.98f}},
    // clang-format on
};

} // namespace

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

void PlayingScene::settingShelfbtns() {
    static const ButtonSpec buttons[] = {
        // clang-format off
        {&PlayingScene::btnOnion, "playingScene/salad/onion/tray.png", "btnOnion", {35.31f, 139.79f}},
        {&PlayingScene::btnTomato, "playingScene/salad/tomato/tray.png", "btnTomato", {112.93f, 125.81f}},
        {&PlayingScene::btnCucumber, "playingScene/salad/cucumber/tray.png", "btnCucumber", {190.55f, 117.82f}},
        {&PlayingScene::btnLeave, "playingScene/salad/leaves/tray.png", "btnLeave", {268.17f, 113.83f}},
        {&PlayingScene::btnCheez, "playingScene/cheez/tray.png", "btnCheez", {285.04f, 167.74f}},
        {&PlayingScene::btnBurger, "playingScene/shelf/burger/tray.png", "btnBurger", {374.47f, 61.91f}},
        {&PlayingScene::btnHotDog, "playingScene/shelf/hotDog/tray.png", "btnHotDog", {495.96f, 59.92f}},
        {&PlayingScene::btnPizza, "playingScene/shelf/pizza/tray.png", "btnPizza", {151.74f, 69.90f}},
        {&PlayingScene::btnSandwitch, "playingScene/shelf/sandwitch/tray.png", "btnSandwitch", {244.54f, 63.91f}},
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
    for (const ButtonSpec& layout : buttons)
        shelfBtnArr->pushBack(this->*layout.field);
}

void PlayingScene::settingLockUnlockPlateBtns() {
    static const PlateSpec plates[] = {
        // clang-format off
        {&PlayingScene::lockBurgerPlate1, "playingScene/plates/lock1.png", "btnLockBurgerPlate1", {382.91f, 125.81f}, true},
        {&PlayingScene::lockBurgerPlate2, "playingScene/plates/lock3.png", "btnLockBurgerPlate2", {389.66f, 189.70f}, true},
        {&PlayingScene::lockBurgerPlate3, "playingScene/plates/lock5.png", "btnLockBurgerPlate3", {394.72f, 247.61f}, true},
        {&PlayingScene::lockHotDogPlate1, "playingScene/plates/lock2.png", "btnLockHotDogPlate1", {494.27f, 125.81f}, true},
        {&PlayingScene::lockHotDogPlate2, "playingScene/plates/lock4.png", "btnLockHotDogPlate2", {489.21f, 189.70f}, true},
        {&PlayingScene::lockHotDogPlate3, "playingScene/plates/lock6.png", "btnLockHotDogPlate3", {485.84f, 245.61f}, true},
        {&PlayingScene::unlockBurgerPlate3, "playingScene/plates/5.png", "btnUnlockBurgerPlate3", {396.41f, 249.61f}, false},
        {&PlayingScene::unlockBurgerPlate2, "playingScene/plates/3.png", "btnUnlockBurgerPlate2", {391.34f, 187.71f}, false},
        {&PlayingScene::unlockBurgerPlate1, "playingScene/plates/1.png", "btnUnlockBurgerPlate1", {384.60f, 121.82f}, false},
        {&PlayingScene::unlockHotDogPlate1, "playingScene/plates/2.png", "btnUnlockHotDogPlate1", {494.27f, 123.81f}, false},
        {&PlayingScene::unlockHotDogPlate2, "playingScene/plates/4.png", "btnUnlockHotDogPlate2", {489.21f, 189.70f}, false},
        {&PlayingScene::unlockHotDogPlate3, "playingScene/plates/6.png", "btnUnlockHotDogPlate3", {485.84f, 249.61f}, false},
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

void PlayingScene::settingPaneAndGrill() {
    struct Kind {
        const StationSpec* stations;
        engine::Ref<engine::NodeArray> PlayingScene::*array;
        const char* sheet;
        const char* firstFrame;
        const char* framePattern;
        int frameCount;
        const char* hitName;
    };
    const Kind kinds[] = {
        {kPanes, &PlayingScene::paneArr, "playingScene/pane/flame/flame.plist", "flame1.png",
         "flame%d.png", 2, "rectForPane"},
        {kGrills, &PlayingScene::grillArr, "playingScene/grill/coal.plist", "coal1.png",
         "coal%d.png", 3, "rectForGrill"},
    };
    for (const Kind& kind : kinds) {
        this->*kind.array = engine::NodeArray::createWithCapacity(5);
        for (int i = 0; i < 4; ++i) {
            const StationSpec& layout = kind.stations[i];
            engine::Ref<PaneAndGrill> station = makeGameSprite<PaneAndGrill>(layout.image);
            station->setPosition(layout.position);
            station->setName(layout.name);
            addChild(station, 5);
            station->setVisible(false);
            this->*layout.field = station;

            loadSpriteSheet(kind.sheet);
            engine::Ref<engine::Sprite> fire = makeFrameSprite(kind.firstFrame);
            fire->setPosition(layout.firePosition);
            fire->setScale(layout.fireScale);
            station->addChild(fire);
            fire->runAction(engine::RepeatForever::create(
                animation(kind.framePattern, kind.frameCount, layout.frameDelay)));

            // Where a dragged food counts as over this station; never drawn.
            engine::Ref<engine::Sprite> hitArea = engine::Sprite::create();
            hitArea->setTextureRect(
                engine::Rect(0, 0, layout.hitSize.width, layout.hitSize.height));
            hitArea->setPosition(layout.hitPosition);
            station->addChild(hitArea, 3);
            hitArea->setName(kind.hitName);
            hitArea->setVisible(false);
        }
        // Front to back: number order.
        for (int i = 3; i >= 0; --i)
            (this->*kind.array)->pushBack(this->*kind.stations[i].field);
    }
}

void PlayingScene::addDustbin() {
    engine::Ref<engine::Sprite> bin = makeSprite("playingScene/dustBin.png");
    bin->setPosition(50.25f, 18.97f);
    addChild(bin, 5);
    dustBin = bin;

    loadSpriteSheet("playingScene/cap.plist");
    engine::Ref<engine::Sprite> lid = makeFrameSprite("cap1.png");
    lid->setPosition(50.50f, 93.86f);
    lid->setName("dustBinCap");
    dustBin->addChild(lid);

    // The hint hand keeps pointing down into the bin; it is shown for a moment when burnt food
    // is picked up.
    engine::Ref<engine::Sprite> hand = makeSprite("playingScene/hand.png");
    hand->setPosition(50.50f, 129.80f);
    hand->setName("hand");
    dustBin->addChild(hand);
    hand->setVisible(false);
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(1.0f, {50.50f, 99.80f}),
                                  engine::MoveTo::create(0.0f, {50.50f, 159.80f})})));
}
