// The seaside scenery: static pictures, drifting clouds, ship and boat, the bird and the seagull,
// and the blinking cook.
#include "scenes/seaside_backdrop.h"

#include "scenes/scene_furniture.h"
#include "services/game_nodes.h"

namespace {

using engine::Vec2;

// Adds a picture to `parent` at z-order 0.
engine::Sprite* addPicture(engine::Node* parent, const char* file, Vec2 position) {
    engine::Ref<engine::Sprite> sprite = makeSprite(file);
    sprite->setPosition(position);
    parent->addChild(sprite, 0);
    // The parent holds the sprite once it is added, so the plain pointer outlives the local
    // reference for as long as the sprite stays a child.
    return sprite;
}

// The y that puts a node's top edge on the top of the visible area.
float topAlignedY(const engine::Node* node) {
    float h = engine::Director::getInstance().getVisibleSize().height;
    // For example, a picture 100 high in a visible height of 640 gets y = 590, and its top edge
    // lands on 640.
    return h - node->getContentSize().height / 2;
}

// Each pass starts from whatever state the last one left, so the step lists for flights end with a
// jump back to a starting point.
void repeatForever(engine::Node* node,
                   std::initializer_list<engine::Ref<engine::FiniteTimeAction>> steps) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

// A move of zero length in time sets the position at once, yet can stand as a step in a sequence.
engine::Ref<engine::FiniteTimeAction> jump(Vec2 to) { return engine::MoveTo::create(0, to); }

// One cloud's path: it stands at startX for `wait`, drifts to endX in `seconds`, then stays there
// for `pause`. Times are in seconds. The wait belongs to the repeated steps, so it comes before
// every flight, not just the first.
struct Cloud {
    const char* file;
    float startX;
    float wait;
    float seconds;
    float endX;
    float pause;
};

enum class BirdRests { Never, BetweenFlights };

// The bird flapping right to left across the sky, over and over.
void addBird(FurnishedLayer* scene, BirdRests rests) {
    // The sheet is loaded before the sprite and the animation ask for its frames by name.
    loadSpriteSheet("main/bg/bird.plist");
    engine::Ref<engine::Sprite> bird = makeFrameSprite("bird2.png");
    const Vec2 start(988.67f, 605.02f);
    bird->setPosition(start);
    bird->setScale(0.6f);
    scene->addChild(bird, 0);
    // Flapping and flying are two separate actions on the same sprite, so the wings keep their own
    // rhythm of 0.35 s a frame whatever the flight is doing.
    bird->runAction(engine::RepeatForever::create(scene->animation("bird%d.png", 2, 0.35f)));
    const engine::Ref<engine::FiniteTimeAction> flight =
        engine::MoveTo::create(40, Vec2(-32.18f, 605.02f));
    // This branch returns before the random draw, so a bird that never rests takes no number from
    // the game's generator.
    if (rests == BirdRests::Never) {
        repeatForever(bird, {flight, jump(start)});
        return;
    }
    // One draw at creation: the bird's pause between flights is the same on every pass.
    const float pause = 1.0f + static_cast<float>(engine::gameRandom().nextUnit());
    repeatForever(bird, {flight, jump(start), engine::DelayTime::create(pause)});
}

} // namespace

void addDriftingClouds(engine::Layer* layer) {
    static const Cloud kClouds[] = {
        // clang-format off
        {"main/bg/cloud1.png", 1052.71f, 0, 65, -92.95f, 2},
        {"main/bg/cloud2.png", 1149.87f, 7, 80, -92.95f, 4},
        {"main/bg/cloud3.png", 1079.34f, 13, 85, -74.24f, 4},
        // clang-format on
    };
    for (const Cloud& cloud : kClouds) {
        // The height is needed to align the top edge and is known only once the sprite exists, so
        // y starts as 0 and is set just below.
        engine::Sprite* sprite = addPicture(layer, cloud.file, Vec2(cloud.startX, 0));
        float y = topAlignedY(sprite);
        Vec2 start(cloud.startX, y);
        sprite->setPosition(start);
        std::vector<engine::Ref<engine::FiniteTimeAction>> steps;
        // A cloud without a wait gets no delay step. A pass of the first cloud takes 65 + 2 = 67
        // s, of the second 7 + 80 + 4 = 91 s and of the third 13 + 85 + 4 = 102 s, so they keep
        // shifting against each other.
        if (cloud.wait > 0) steps.push_back(engine::DelayTime::create(cloud.wait));
        steps.push_back(engine::MoveTo::create(cloud.seconds, Vec2(cloud.endX, y)));
        steps.push_back(engine::DelayTime::create(cloud.pause));
        steps.push_back(jump(start));
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::createWithVector(steps)));
    }
}

void addSeasideBackdrop(FurnishedLayer* scene) {
    if (!scene) return;
    const engine::Size& visible = scene->getVisibleSize();
    float w = visible.width;

    // Everything here shares one z-order, so the order of the calls decides what covers what.
    // Moving a call changes the picture.
    addPicture(scene, "selection/bg/water.png", Vec2(w / 2, 469.75f));
    engine::Sprite* sky = addPicture(scene, "selection/bg/sky.png", Vec2(w / 2, 0));
    sky->setPositionY(topAlignedY(sky));
    addPicture(scene, "selection/bg/sun.png", Vec2(903.53f, 614.48f));
    addDriftingClouds(scene);

    addBird(scene, BirdRests::BetweenFlights);

    // The first pass starts at 1070.58, later ones at 1030.08. The time stays 50 s, so the first
    // crossing covers 1135.60 units and is slightly faster than the later 1095.10.
    engine::Sprite* ship = addPicture(scene, "selection/bg/ship.png", Vec2(1070.58f, 436.77f));
    repeatForever(
        ship, {engine::MoveTo::create(50, Vec2(-65.02f, 436.77f)), jump(Vec2(1030.08f, 436.77f))});
    // The boat follows the ship's pattern but takes 70 s, so it appears slower.
    engine::Sprite* boat = addPicture(scene, "selection/bg/boat.png", Vec2(1070.58f, 532.61f));
    repeatForever(
        boat, {engine::MoveTo::create(70, Vec2(-65.02f, 532.61f)), jump(Vec2(1030.08f, 532.61f))});

    addPicture(scene, "selection/bg/land.png", Vec2(498.56f, 517.67f));
    addPicture(scene, "selection/bg/sand.png", Vec2(485.06f, 178.23f));

    loadSpriteSheet("main/bg/seagull.plist");
    engine::Ref<engine::Sprite> seagull = makeFrameSprite("seagull1.png");
    Vec2 gullStart(-33.87f, 672.91f);
    seagull->setPosition(gullStart);
    // This matches the scale the growing action returns to, so the first flight looks like the
    // later ones.
    seagull->setScale(0.1f);
    scene->addChild(seagull, 0);
    seagull->runAction(engine::RepeatForever::create(scene->animation("seagull%d.png", 2, 0.35f)));
    // Flying and growing side by side: the gull seems to come towards the viewer.
    repeatForever(seagull, {engine::MoveTo::create(40, Vec2(1037.61f, 471.24f)), jump(gullStart)});
    // Both loops last 40 s and end with an instant reset, so the gull shrinks back at the moment
    // it jumps to its start.
    repeatForever(seagull, {engine::ScaleTo::create(40, 1.0f), engine::ScaleTo::create(0, 0.1f)});

    addPicture(scene, "selection/bg/palmTree.png", Vec2(47.25f, 255.58f));
}

void addMainMenuBackdrop(FurnishedLayer* scene) {
    if (!scene) return;
    const engine::Size& visible = scene->getVisibleSize();
    float w = visible.width;

    // As in the other backdrop, the order of the calls is the drawing order.
    addPicture(scene, "main/bg/sand.png", Vec2(w / 2, 315.10f));
    addPicture(scene, "main/bg/water.png", Vec2(w / 2, 545.63f));
    engine::Sprite* sky = addPicture(scene, "main/bg/sky.png", Vec2(w / 2, 0));
    sky->setPositionY(topAlignedY(sky));
    addPicture(scene, "main/bg/sun.png", Vec2(900.85f, 610.26f));
    addDriftingClouds(scene);

    Vec2 shipStart(1030.08f, 552.58f);
    engine::Sprite* ship = addPicture(scene, "main/bg/ship.png", shipStart);
    // The ship starts at the very point it jumps back to, so all its passes are alike.
    repeatForever(ship, {engine::MoveTo::create(50, Vec2(-65.02f, 552.58f)), jump(shipStart)});

    addPicture(scene, "main/bg/land.png", Vec2(665.61f, 564.69f));

    // Here the gull keeps its size and flies left to right, its first flight from mid-sky.
    loadSpriteSheet("main/bg/seagull.plist");
    engine::Ref<engine::Sprite> seagull = makeFrameSprite("seagull1.png");
    seagull->setPosition(317.10f, 593.04f);
    scene->addChild(seagull, 0);
    seagull->runAction(engine::RepeatForever::create(scene->animation("seagull%d.png", 2, 0.35f)));
    // The first flight covers 740.75 units from 317.10; after the jump to -109.80 each covers
    // 1167.65 in the same 40 s, so the gull is faster from its second pass on.
    repeatForever(seagull, {engine::MoveTo::create(40, Vec2(1057.85f, 585.05f)),
                            jump(Vec2(-109.80f, 585.05f))});

    addBird(scene, BirdRests::Never);

    addPicture(scene, "main/bg/chairs.png", Vec2(486.75f, 442.89f));
    addPicture(scene, "main/bg/palmTree.png", Vec2(27.00f, 521.14f));
    // Added last, because it has to lie over the scenery.
    addPicture(scene, "main/bg2.png", Vec2(w / 2, visible.height / 2));
}

CookPieces addCookWithMovingEyes(engine::Layer* layer, CookStyle style) {
    CookPieces pieces;
    // Without a layer, all the pointers in the result stay null.
    if (!layer) return pieces;
    const bool main = style == CookStyle::MainMenu;
    const char* folder = main ? "main/cook/" : "selection/bg/character/";
    auto file = [folder](const char* name) { return std::string(folder) + name; };

    engine::Ref<engine::Sprite> cook = makeSprite(file("cook.png"));
    // The cook is placed in the layer's space. The pieces below are its children, so their
    // positions count from the cook's own corner and move with it.
    cook->setPosition(main ? Vec2(253.89f, 170.25f) : Vec2(883.28f, 148.28f));
    layer->addChild(cook, 0);
    pieces.cook = cook;

    if (!main) {
        engine::Ref<engine::Sprite> shadow = makeSprite(file("shadow.png"));
        const engine::Size& size = cook->getContentSize();
        shadow->setPosition(size.width / 2, size.height / 2);
        cook->addChild(shadow, -1);
        pieces.shadow = shadow;
    }

    engine::Ref<engine::Sprite> eyeBall = makeSprite(file("eyeBall.png"));
    eyeBall->setPosition(main ? Vec2(278.42f, 319.49f) : Vec2(242.98f, 259.59f));
    // Z-order -1 puts the eyeball behind the cook's picture, so it shows only where that picture
    // lets it through. The pupil is added at the same depth afterwards and so lies over the
    // eyeball.
    cook->addChild(eyeBall, -1);
    pieces.eyeBall = eyeBall;

    engine::Ref<engine::Sprite> lense = makeSprite(file("lense.png"));
    lense->setPosition(main ? Vec2(281.79f, 317.49f) : Vec2(241.29f, 257.59f));
    cook->addChild(lense, -1);
    pieces.lense = lense;
    // The pupil moves only sideways between these points: 5.06 units on the main menu, 3.38 on the
    // level selection.
    Vec2 lookA = main ? Vec2(276.73f, 315.50f) : Vec2(246.36f, 257.59f);
    Vec2 lookB = main ? Vec2(281.79f, 315.50f) : Vec2(242.98f, 257.59f);
    repeatForever(lense, {engine::MoveTo::create(0.5f, lookA), engine::MoveTo::create(0.5f, lookB),
                          engine::DelayTime::create(2)});

    engine::Ref<engine::Sprite> closeEyes = makeSprite(file("closeEyes.png"));
    closeEyes->setPosition(main ? Vec2(278.42f, 319.49f) : Vec2(244.67f, 259.59f));
    // The closed lids lie at z-order 0, in front of the eye pieces. The blink takes 3.4 s a round
    // and the pupils' loop 3 s, so the two drift apart and the face looks less mechanical.
    cook->addChild(closeEyes, 0);
    pieces.closeEyes = closeEyes;
    // Open for 3 s, closed for 0.4 s.
    repeatForever(closeEyes, {engine::FadeOut::create(0), engine::DelayTime::create(3),
                              engine::FadeIn::create(0), engine::DelayTime::create(0.4f)});
    return pieces;
}
