// SelectionScene: building the boards, opening the levels the progress allows, sliding between
// boards and starting a touched level.
#include "scenes/selection_scene.h"

#include "engine/scene/touch_area.h"
#include "levels/level_stars.h"
#include "levels/level_table.h"
#include "levels/progress.h"
#include "scenes/level_start.h"
#include "scenes/main_scene.h"
#include "services/game_nodes.h"

namespace {

using engine::Vec2;

constexpr int kArrowsZ = 10;
// The settings menu is placed one step above the arrows, and init() relies on this for its touch
// order too.
constexpr int kMenuOverArrows = kArrowsZ + 1;

// Where level slot k (1 to 15) sits on every board, in the board's own space.
constexpr Vec2 kSlots[SelectionScene::kLevelsPerBoard] = {
    // clang-format off
    {114.72f, 331.69f}, {226.09f, 329.70f}, {340.83f, 329.70f}, {452.19f, 329.70f}, {568.62f, 329.70f},
    {114.72f, 219.88f}, {227.78f, 219.88f}, {339.14f, 221.87f}, {452.19f, 219.88f}, {566.94f, 219.88f},
    {114.72f, 102.07f}, {227.78f, 102.07f}, {339.14f, 102.07f}, {450.51f, 102.07f}, {566.94f, 102.07f},
    // clang-format on
};

// The row of a level's best stars along the bottom of its number tile, in the tile's own space.
constexpr float kTileStarsY = 14;
// The stars sit at -27, 0 and +27 from the tile's middle for i = 0, 1 and 2.
constexpr float kTileStarsGap = 27;

// Level n's best as three small stars on its tile, lit or empty; they show and hide with the
// number.
void addTileStars(engine::Sprite* number, int best) {
    const float middle = number->getContentSize().width / 2;
    for (int i = 0; i < kMaxStars; ++i) {
        // With a best of 2, i = 0 and 1 are lit and i = 2 is an empty slot.
        engine::Ref<engine::Sprite> star =
            makeSprite(i < best ? "selection/star.png" : "selection/starSlot.png");
        // showProgress() finds the old stars by these names, star1 upwards, when it replaces them.
        star->setName("star" + std::to_string(i + 1));
        star->setPosition(middle + kTileStarsGap * static_cast<float>(i - 1), kTileStarsY);
        number->addChild(star);
    }
}

// Unlike pulseForever(), this swells above the normal size, from 1.0 to 1.2 and back.
void pulseArrow(engine::Node* arrow) {
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 1.0f)})));
}

} // namespace

engine::Ref<SelectionScene> SelectionScene::create() {
    return engine::createLayer<SelectionScene>();
}

engine::Ref<engine::Scene> SelectionScene::createScene() {
    return engine::Scene::createWith(create().get());
}

bool SelectionScene::init() {
    if (!initSkeleton()) return false;
    hideAddBanner();
    setKeypadEnabled(true);

    engine::Director& director = engine::Director::getInstance();
    director.getAudio().playEffect("sound/sparkle.mp3");
    // This may be null when the particles can't be loaded, so burst() tests it.
    particle = addSuccessStars(this, visibleSize);

    director.getAudio().playBackgroundMusic("sound/mainmusic.wav", true);

    addSeasideBackdrop(this);

    // Boards are counted from 1. This has to agree with buildBoards(), which shows board 1, and
    // with the hidden left arrow below.
    currentWindow = 1;

    engine::Ref<engine::MenuItem> next =
        makeMenuItem("selection/arrow.png", "selection/arrow1.png",
                     [this](engine::MenuItem* item) { nextLevelWindow(item); });
    next->setPosition(914.86f, 301.91f);
    pulseArrow(next);
    engine::Ref<engine::MenuItem> prev =
        makeMenuItem("selection/arrow.png", "selection/arrow1.png",
                     [this](engine::MenuItem* item) { prevLevelWindow(item); });
    prev->setPosition(50.08f, 301.91f);
    pulseArrow(prev);
    prev->setVisible(false);
    // Both arrows use the same picture; half a turn makes it point left.
    prev->setRotation(180);
    nextArrow = next;
    prevArrow = prev;
    engine::Ref<engine::Menu> arrows = engine::Menu::create({nextArrow, prevArrow});
    arrows->setPosition(0, 0);
    addChild(arrows, kArrowsZ);
    arrowMenu = arrows;

    engine::Ref<engine::Sprite> title = makeSprite("selection/text.png");
    title->setPosition(477.50f, 529.37f);
    addChild(title, 1);
    title->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::SkewTo::create(0.5f, 3, 0), engine::SkewTo::create(0.5f, -3, 0)})));
    titleText = title;

    // The boards come first, because showProgress() uses every level's sprite without testing for
    // null.
    buildBoards();
    showProgress();
    // Watches for progress changed outside this scene. showProgress() stores the new count, so a
    // change is drawn once and not again at each check.
    schedule(
        [this](float) {
            if (engine::Director::getInstance().getStore().changesFromElsewhere() !=
                storeChangesShown_)
                showProgress();
        },
        0, "progressFromElsewhere");

    // Unfolded on boards 2 and 3, the home button lies under the left arrow. The menu is drawn
    // above the arrows, and what it shows takes the touches that land on it before they do.
    SettingsMenuConfig config;
    config.position = Vec2(59.49f, 515.46f);
    config.zOrder = kMenuOverArrows;
    config.third = ThirdButtonKind::Home;
    settingsMenu = std::make_unique<SettingsMenu>(this, config);
    settingsMenu->onHome = [] {
        engine::Director::getInstance().replaceScene(MainScene::createScene(), 0.5f);
    };
    // This listener comes before the arrows for touches the menu should have. Returning false lets
    // the touch travel on. When it claims one, swallowing keeps the touch from the layer's own
    // listener, so it calls onTouchBegan() itself.
    engine::Ref<engine::TouchListener> overArrows = engine::TouchListener::create();
    overArrows->setSwallowTouches(true);
    overArrows->onTouchBegan = [this](engine::Touch* touch) {
        if (!touch || !menuChildTakes(touch->getLocation())) return false;
        return onTouchBegan(touch);
    };
    // Tying the listener to the menu's button needs settingsMenu to exist, so this must follow its
    // creation.
    engine::Director::getInstance().getEventDispatcher().addTouchListener(overArrows,
                                                                          settingsMenu->menuBtn());

    cook = addCookWithMovingEyes(this, CookStyle::Selection);
    addSaveNotice(this);
    return true;
}

void SelectionScene::buildBoards() {
    for (int b = 1; b <= kBoards; ++b) {
        engine::Ref<engine::Sprite> board = makeSprite(formatNumbered("selection/window%d.png", b));
        // Boards 2 and 3 wait to the right, centred half a screen past the edge: with a width of
        // 960 that is x = 1440.
        board->setPosition(b == 1 ? kFirstBoardX : 1.5f * visibleSize.width, kBoardY);
        // A board waiting beside the design area would show in the band of a wide screen.
        board->setVisible(b == 1);
        addChild(board, 0);
        levelWindows[static_cast<size_t>(b - 1)] = board;
        for (int k = 1; k <= kLevelsPerBoard; ++k) {
            // Levels are numbered on across the boards: with 15 to a board, slot 3 of board 2 is
            // level 18.
            int n = kLevelsPerBoard * (b - 1) + k;
            engine::Ref<engine::Sprite> number = makeSprite(formatNumbered("selection/%d.png", n));
            number->setPosition(kSlots[k - 1]);
            number->setVisible(n == 1);
            // As children of the board, the numbers slide with it.
            board->addChild(number);
            levelButtons[static_cast<size_t>(n - 1)] = number;
        }
    }
}

void SelectionScene::showProgress() {
    // The count is noted before the progress is read, so a change counted later still differs at
    // the next check and is not missed.
    storeChangesShown_ = engine::Director::getInstance().getStore().changesFromElsewhere();
    // Level 1 is always open; a progress of 46 (the last level won) opens them all.
    openLevels = highestOpenLevel(storedProgress());
    for (int n = 1; n <= kBoards * kLevelsPerBoard; ++n) {
        engine::Sprite* number = levelButton(n);
        // Visibility is also the lock: onTouchBegan() passes over hidden numbers.
        number->setVisible(n <= openLevels);
        for (int i = 1; i <= kMaxStars; ++i)
            number->removeChildByName("star" + std::to_string(i));
        // The old stars were removed just above; otherwise every refresh would lay another row
        // over the last.
        addTileStars(number, bestStars(n));
    }
}

float SelectionScene::boardWidth() const {
    // Every board slides by the first board's width.
    return levelWindows[0] ? levelWindows[0]->getContentSize().width : 0;
}

// Decides whether a touch belongs to an unfolded menu child or goes on to the arrows. A direct hit
// on a child's picture wins at once; near misses are settled by distance.
bool SelectionScene::menuChildTakes(Vec2 world) const {
    const Vec2 point = convertToNodeSpace(world);
    if (settingsMenu->unfoldedChildAt(point)) return true;
    // Beside every picture, a child's touch area takes the touch unless an arrow's picture is
    // under the finger or an arrow's centre is nearer.
    const engine::Sprite* child = settingsMenu->nearbyChildAt(point);
    if (!child) return false;
    const engine::Rect childBox = engine::worldBoxOf(child);
    const float childDistance = world.distance(Vec2(childBox.getMidX(), childBox.getMidY()));
    for (const engine::MenuItem* arrow : {nextArrow, prevArrow}) {
        // A hidden arrow takes no part in the contest.
        if (!arrow || !arrow->isVisible()) continue;
        const engine::Rect box = engine::worldBoxOf(arrow);
        if (box.containsPoint(world)) return false;
        // If the finger is 30 from the child's centre and 20 from the arrow's, inside the arrow's
        // touch area, the arrow gets it. At equal distances the child does.
        if (engine::touchAreaOf(box).containsPoint(world) &&
            world.distance(Vec2(box.getMidX(), box.getMidY())) < childDistance)
            return false;
    }
    return true;
}

bool SelectionScene::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 world = touch->getLocation();
    settingsMenu->handleTouchBegan(convertToNodeSpace(world));
    for (int n = 1; n <= kBoards * kLevelsPerBoard; ++n) {
        engine::Sprite* number = levelButton(n);
        engine::Node* board = number->getParent();
        if (!board || !number->isVisible()) continue;
        // The touch is converted to the board's space each time, so the test also fits a board
        // that is still sliding.
        if (number->getBoundingBox().containsPoint(board->convertToNodeSpace(world))) {
            startLevelFromTable(n);
            // One touch starts one level at most.
            break;
        }
    }
    return true;
}

// These two handlers are empty on purpose of the override: they keep the base class's positioning
// aid from running here.
void SelectionScene::onTouchMoved(engine::Touch* touch) { (void)touch; }

void SelectionScene::onTouchEnded(engine::Touch* touch) { (void)touch; }

void SelectionScene::burst() {
    engine::Director::getInstance().getAudio().playEffect("sound/sparkle.mp3");
    if (particle) particle->resetSystem();
}

void SelectionScene::slideBoard(int b, float x) {
    engine::Sprite* board = levelWindow(b);
    if (!board) return;
    // Shown while it slides; one that comes to rest beside the design area is hidden there.
    board->setVisible(true);
    const float half = board->getContentSize().width / 2;
    // The test uses where the board will rest, not where it is now. With a width of 960 and a
    // board 700 wide, x = -350 gives a right edge of 0 and counts as off screen, while x = 480
    // spans 130 to 830 and does not.
    const bool offScreen = x + half <= 0 || x - half >= visibleSize.width;
    // The elastic move overshoots, so visibility is settled only after it ends. The captured
    // pointer is the node running this action.
    board->runAction(engine::Sequence::create(
        {engine::EaseElasticOut::create(engine::MoveTo::create(1.0f, Vec2(x, kBoardY)), 0.3f),
         engine::CallFunc::create([board, offScreen] { board->setVisible(!offScreen); })}));
}

// Expects currentWindow to be 1 or 2. Hiding the right arrow on reaching board 3 is what keeps the
// number in range.
void SelectionScene::nextLevelWindow(engine::MenuItem* item) {
    (void)item;
    burst();
    engine::logDebug("touch on btnNextLevel");
    engine::Director::getInstance().getAudio().playEffect("sound/click.mp3");
    ++currentWindow;
    prevArrow->setVisible(true);
    // Running slides are stopped so that no board carries out an old move and a new one together.
    for (engine::Sprite* board : levelWindows)
        if (board) board->stopAllActions();
    float w = boardWidth();
    if (currentWindow == 2) {
        // Minus half the width brings the right edge to x = 0, just out of view on the left.
        slideBoard(1, -w / 2);
        slideBoard(2, visibleSize.width / 2);
    }
    if (currentWindow == 3) {
        slideBoard(2, -w / 2);
        slideBoard(3, visibleSize.width / 2);
        nextArrow->setVisible(false);
    }
}

// The mirror of nextLevelWindow(), expecting currentWindow to be 2 or 3; hiding the left arrow on
// board 1 guards the lower end.
void SelectionScene::prevLevelWindow(engine::MenuItem* item) {
    (void)item;
    burst();
    engine::Director::getInstance().getAudio().playEffect("sound/click.mp3");
    --currentWindow;
    nextArrow->setVisible(true);
    for (engine::Sprite* board : levelWindows)
        if (board) board->stopAllActions();
    float w = boardWidth();
    if (currentWindow == 1) {
        prevArrow->setVisible(false);
        // The leaving board goes back to the right, its left edge resting on the screen's right
        // border.
        slideBoard(2, visibleSize.width + w / 2);
        slideBoard(1, visibleSize.width / 2);
    }
    if (currentWindow == 2) {
        slideBoard(3, visibleSize.width + w / 2);
        slideBoard(2, visibleSize.width / 2);
    }
}

void SelectionScene::hideMenuChild(float dt) { settingsMenu->hideMenuChild(dt); }

// The selection object is closed before the settings menu writes its own part. The arrows may be
// null here and then count as hidden, but settingsMenu must exist.
void SelectionScene::writeState(engine::JsonWriter& out) const {
    out.key("selection").beginObject();
    out.key("currentWindow").value(currentWindow);
    out.key("openLevels").value(openLevels);
    out.key("nextArrowVisible").value(nextArrow && nextArrow->isVisible());
    out.key("prevArrowVisible").value(prevArrow && prevArrow->isVisible());
    out.endObject();
    settingsMenu->writeState(out);
}
