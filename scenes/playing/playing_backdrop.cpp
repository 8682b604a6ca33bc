// PlayingScene: the seaside view behind the kitchen, and the swap of six of its pictures between
// two sets every 150 seconds.
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

namespace {

// Builds the view behind the kitchen and later changes six of its pictures in place. kSwappable
// ties each of six PlayingScene sprite fields to its two files, and both methods work from it:
// settingBackground looks up the first picture and stores the new sprite in the field, and
// changeBackground goes through the same fields to give the sprites their other picture. isDay
// records which set is showing. The clouds, ship, seagull and bird run on endless actions of their
// own and take no part in the swap.
struct Swappable {
    // A pointer to member names the field without needing a scene; this->*field then gives that
    // scene's sprite.
    engine::Sprite* PlayingScene::*field;
    const char* day;
    const char* other;
};

// In the order the swap goes through them.
const Swappable kSwappable[] = {
    // clang-format off
    {&PlayingScene::sand, "playingScene/bg/bg/day/sand.png", "main/bg/sand.png"},
    {&PlayingScene::water, "playingScene/bg/bg/day/water.png", "main/bg/water.png"},
    {&PlayingScene::sky, "playingScene/bg/bg/day/sky.png", "main/bg/sky.png"},
    {&PlayingScene::sun, "playingScene/bg/bg/day/sun.png", "main/bg/sun.png"},
    {&PlayingScene::land, "playingScene/bg/bg/day/land.png", "main/bg/land.png"},
    {&PlayingScene::palmTree, "playingScene/bg/bg/day/palmTree.png", "main/bg/palmTree.png"},
    // clang-format on
};

constexpr float kSwapInterval = 150.0f;

// Returns the base action type so that moves and waits can stand together in one list for forever.
engine::Ref<engine::FiniteTimeAction> moveTo(float seconds, engine::Vec2 target) {
    return engine::MoveTo::create(seconds, target);
}

engine::Ref<engine::FiniteTimeAction> wait(float seconds) {
    return engine::DelayTime::create(seconds);
}

// Each call adds a separate loop, so one node can run several at once, as the seagull does for its
// flight and its growth.
void forever(engine::Node* node,
             std::initializer_list<engine::Ref<engine::FiniteTimeAction>> steps) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

} // namespace

void PlayingScene::settingBackground() {
    const float centreX = visibleSize.width / 2;
    // Gives the centre height at which a picture's top edge meets the top of the view: in a view
    // 640 high, a picture 100 high sits at 590.
    auto topAligned = [this](const engine::Node* node) {
        return visibleSize.height - node->getContentSize().height / 2;
    };
    // Every piece lies at z-order 0; later pieces draw over earlier ones.
    auto addPicture = [this](const std::string& file) {
        engine::Ref<engine::Sprite> picture = makeSprite(file);
        addChild(picture, 0);
        return picture;
    };
    // A field passed here needs its row in kSwappable, since the picture's name comes from there.
    auto daySet = [](engine::Sprite* PlayingScene::*field) {
        for (const Swappable& piece : kSwappable)
            if (piece.field == field) return piece.day;
        return "";
    };

    engine::Ref<engine::Sprite> sandNode = addPicture(daySet(&PlayingScene::sand));
    sandNode->setPosition(centreX, 315.10f);
    // The field is a plain pointer; the sprite lives on as this layer's child once sandNode is
    // gone.
    sand = sandNode;

    engine::Ref<engine::Sprite> waterNode = addPicture(daySet(&PlayingScene::water));
    waterNode->setPosition(centreX, 545.63f);
    water = waterNode;

    engine::Ref<engine::Sprite> skyNode = addPicture(daySet(&PlayingScene::sky));
    skyNode->setPosition(centreX, topAligned(skyNode));
    sky = skyNode;

    engine::Ref<engine::Sprite> sunNode = addPicture(daySet(&PlayingScene::sun));
    sunNode->setPosition(900.85f, 610.26f);
    sun = sunNode;

    // Clouds drift in from the right across the top, each on its own rhythm.
    engine::Ref<engine::Sprite> cloud1 = addPicture("main/bg/cloud1.png");
    const engine::Vec2 cloud1Start{1052.71f, topAligned(cloud1)};
    cloud1->setPosition(cloud1Start);
    // The move of 0 seconds puts the cloud back at its start in one step, so a round takes 65 + 2
    // = 67 seconds.
    forever(cloud1,
            {moveTo(65, {-92.95f, topAligned(cloud1)}), wait(2), wait(0), moveTo(0, cloud1Start)});

    engine::Ref<engine::Sprite> cloud2 = addPicture("main/bg/cloud2.png");
    const engine::Vec2 cloud2Start{1149.87f, topAligned(cloud2)};
    cloud2->setPosition(cloud2Start);
    // The opening wait belongs to the loop and returns every round: 7 + 80 + 4 makes 91 seconds,
    // against 102 for the third cloud.
    forever(cloud2,
            {wait(7), moveTo(80, {-92.95f, topAligned(cloud2)}), wait(4), moveTo(0, cloud2Start)});

    engine::Ref<engine::Sprite> cloud3 = addPicture("main/bg/cloud3.png");
    const engine::Vec2 cloud3Start{1079.34f, topAligned(cloud3)};
    cloud3->setPosition(cloud3Start);
    forever(cloud3,
            {wait(13), moveTo(85, {-74.24f, topAligned(cloud3)}), wait(4), moveTo(0, cloud3Start)});

    engine::Ref<engine::Sprite> ship = addPicture("main/bg/ship.png");
    const engine::Vec2 shipStart{1030.08f, 552.58f};
    ship->setPosition(shipStart);
    forever(ship, {moveTo(50, {-65.02f, 552.58f}), moveTo(0, shipStart)});

    engine::Ref<engine::Sprite> landNode = addPicture(daySet(&PlayingScene::land));
    landNode->setPosition(665.61f, 564.69f);
    land = landNode;

    // The seagull flies from the top left towards the viewer: it moves and grows side by side.
    loadSpriteSheet("main/bg/seagull.plist");
    engine::Ref<engine::Sprite> seagull = makeFrameSprite("seagull1.png");
    const engine::Vec2 seagullStart{-33.87f, 672.91f};
    seagull->setPosition(seagullStart);
    addChild(seagull, 0);
    seagull->runAction(engine::RepeatForever::create(animation("seagull%d.png", 2, 0.35f)));
    forever(seagull, {moveTo(40, {1037.61f, 471.24f}), moveTo(0, seagullStart)});
    // Both loops last 40 seconds, so the drop to a tenth of the size falls together with the jump
    // back to the start.
    forever(seagull, {engine::ScaleTo::create(40, 1.0f), engine::ScaleTo::create(0, 0.1f)});

    // The sheet is loaded first because the sprite and the animation below name frames from it.
    loadSpriteSheet("main/bg/bird.plist");
    engine::Ref<engine::Sprite> bird = makeFrameSprite("bird2.png");
    const engine::Vec2 birdStart{988.67f, 605.02f};
    bird->setScale(0.6f);
    bird->setPosition(birdStart);
    addChild(bird, 0);
    bird->runAction(engine::RepeatForever::create(animation("bird%d.png", 2, 0.35f)));
    forever(bird, {moveTo(40, {-32.18f, 605.02f}), moveTo(0, birdStart)});

    engine::Ref<engine::Sprite> chairs = addPicture("main/bg/chairs.png");
    chairs->setPosition(486.75f, 442.89f);

    engine::Ref<engine::Sprite> palm = addPicture(daySet(&PlayingScene::palmTree));
    palm->setPosition(27.00f, 521.14f);
    palmTree = palm;

    // Has to agree with the pictures chosen above, as changeBackground picks the next set by it.
    isDay = true;
    // The first swap comes after 150 seconds and the next, at 300, brings the first set back.
    schedule([this](float dt) { changeBackground(dt); }, kSwapInterval, "changeBackground");
    settingShelf();
}

// Changes the picture on the existing sprites, so they keep their places and drawing order; a
// field that is null is skipped.
void PlayingScene::changeBackground(float dt) {
    (void)dt;
    for (const Swappable& piece : kSwappable)
        if (engine::Sprite* node = this->*piece.field)
            setBackdropTexture(node, isDay ? piece.other : piece.day);
    // Flipped only after the loop, so that all six pieces go to the same set.
    isDay = !isDay;
}
