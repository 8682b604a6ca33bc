// The level selection: which numbers the progress opens, the three sliding boards under their
// arrows, locked numbers ignored, and an open number starting its level from the table.
#include <gtest/gtest.h>

#include "json_reader.h"
#include "levels/level_stars.h"
#include "scenes/main_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"
#include "scenes_test_helpers.h"

namespace {

// Runs the level selection against stored progress values and checks which numbers show, where the
// boards stand and what a tap starts. A test first calls open(), which stores the progress, brings
// up the scene and clears the recorded sounds; it then taps arrows, numbers or the settings menu
// and advances the simulated clock until a slide or transition is over. A tap on an open number
// fills the shared level record at once, while the change of scene shows one frame later.
class SelectionTest : public SceneTest {
  protected:
    // A negative progress writes nothing, so the scene sees whatever the store already holds. The
    // first call in a test starts a scene and later calls replace the running one; `scene` then
    // points to the newest selection.
    SelectionScene* open(int progress) {
        if (progress >= 0) store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, progress);
        scene = runningScene() ? replaceWith<SelectionScene>() : start<SelectionScene>();
        audio().clearCalls();
        return scene;
    }
    // Adds each number's own visible flag as 0 or 1, wherever its board stands. With everything
    // open the sum is 45, although boards 2 and 3 wait off screen.
    int visibleNumbers() const {
        int n = 0;
        for (int level = 1; level <= 45; ++level)
            n += scene->levelButton(level)->isVisible();
        return n;
    }
    // Runs a single frame, enough for the board number and the arrows to change. The slide takes
    // longer, so tests that read board positions advance the clock by 1.1 s first.
    void tapArrow(engine::MenuItem* arrow) {
        tapNode(arrow);
        frames(1);
    }
    // Null until open() is called.
    SelectionScene* scene = nullptr;
};

TEST_F(SelectionTest, ProgressOpensLevelsOneToItsValue) {
    struct Case {
        int progress; // -1: nothing stored
        int open;
    };
    // The case with -1 has to come first: it leaves the store alone, so after another case it
    // would see that case's value. The ends are clamped: an empty store and 0 both open level 1,
    // and 46 opens 45.
    for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{1, 1}, Case{16, 16}, Case{46, 45}}) {
        SCOPED_TRACE(c.progress);
        open(c.progress);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getOpenLevels(), c.open);
        EXPECT_EQ(visibleNumbers(), c.open);
        EXPECT_TRUE(scene->levelButton(c.open)->isVisible());
        // With all 45 levels open there is no number 46 to ask for.
        if (c.open < 45) {
            EXPECT_FALSE(scene->levelButton(c.open + 1)->isVisible());
        }
    }
}

TEST_F(SelectionTest, BuildsThreeBoardsOfFifteenAndStartsOnTheFirst) {
    ASSERT_NE(open(0), nullptr);
    // The first board starts at x 471.56, not at the 480 where a slide brings a board to rest.
    // Once the player has left it and come back, it stands at 480.
    EXPECT_EQ(scene->levelWindow(1)->getPosition(), engine::Vec2(471.56f, 254.11f));
    // Boards 2 and 3 wait at the same spot, 480 points beyond the right edge at 960.
    EXPECT_EQ(scene->levelWindow(2)->getPosition(), engine::Vec2(1440, 254.11f));
    EXPECT_EQ(scene->levelWindow(3)->getPosition(), engine::Vec2(1440, 254.11f));
    // These are the first and last numbers of each board. For 15 the board is 14 / 15 + 1 = 1, for
    // 16 it is 15 / 15 + 1 = 2, and for 45 it is 44 / 15 + 1 = 3.
    for (int n : {1, 15, 16, 30, 31, 45}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(scene->levelButton(n)->getParent(), scene->levelWindow((n - 1) / 15 + 1));
        EXPECT_EQ(scene->levelButton(n)->getResourceName(),
                  "selection/" + std::to_string(n) + ".png");
    }
    // Number 23 is the eighth on board 2. Its position is relative to that board, so it holds even
    // while the board is off screen.
    EXPECT_EQ(scene->levelButton(23)->getPosition(), engine::Vec2(339.14f, 221.87f));
    EXPECT_EQ(scene->currentWindow, 1);
    EXPECT_TRUE(scene->nextArrow->isVisible());
    EXPECT_FALSE(scene->prevArrow->isVisible());
    EXPECT_EQ(scene->prevArrow->getRotation(), 180.0f);
    EXPECT_EQ(music(), "sound/mainmusic.wav");
    EXPECT_EQ(host().callCount("hideAddBanner"), 1u);
}

TEST_F(SelectionTest, ArrowsSlideTheBoardsAndShowOnlyTheUsefulArrows) {
    ASSERT_NE(open(0), nullptr);
    // A board that slid away rests half its width beyond the screen's edge: at -w / 2 on the left
    // after the next arrow, at 960 + w / 2 on the right after the previous one. It doesn't go back
    // to the 1440 it started from.
    const float w = scene->levelWindow(1)->getContentSize().width;
    tapArrow(scene->nextArrow);
    EXPECT_EQ(scene->currentWindow, 2);
    EXPECT_TRUE(scene->prevArrow->isVisible());
    EXPECT_TRUE(logs().contains("touch on btnNextLevel"));
    // The whole list is compared, so the order counts: the sparkle comes before the click.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sound/sparkle.mp3", "sound/click.mp3"}));
    advance(1.1);
    EXPECT_EQ(scene->levelWindow(1)->getPosition(), engine::Vec2(-w / 2, 254.11f));
    EXPECT_EQ(scene->levelWindow(2)->getPosition(), engine::Vec2(480, 254.11f));

    tapArrow(scene->nextArrow);
    EXPECT_EQ(scene->currentWindow, 3);
    EXPECT_FALSE(scene->nextArrow->isVisible());
    advance(1.1);
    EXPECT_EQ(scene->levelWindow(2)->getPosition(), engine::Vec2(-w / 2, 254.11f));
    EXPECT_EQ(scene->levelWindow(3)->getPosition(), engine::Vec2(480, 254.11f));

    tapArrow(scene->prevArrow);
    EXPECT_EQ(scene->currentWindow, 2);
    EXPECT_TRUE(scene->nextArrow->isVisible());
    EXPECT_TRUE(scene->prevArrow->isVisible());
    advance(1.1);
    EXPECT_EQ(scene->levelWindow(3)->getPosition(), engine::Vec2(960 + w / 2, 254.11f));
    EXPECT_EQ(scene->levelWindow(2)->getPosition(), engine::Vec2(480, 254.11f));

    tapArrow(scene->prevArrow);
    EXPECT_EQ(scene->currentWindow, 1);
    EXPECT_FALSE(scene->prevArrow->isVisible());
    advance(1.1);
    EXPECT_EQ(scene->levelWindow(1)->getPosition(), engine::Vec2(480, 254.11f));
    EXPECT_EQ(scene->levelWindow(2)->getPosition(), engine::Vec2(960 + w / 2, 254.11f));
}

TEST_F(SelectionTest, ALockedLevelIsIgnored) {
    ASSERT_NE(open(3), nullptr);
    tapNode(scene->levelButton(4));
    // As long as the wait an open level gets for its transition, so a late change of scene would
    // show as well.
    advance(0.6);
    EXPECT_EQ(runningLayer<SelectionScene>(), scene);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(SelectionTest, AnOpenLevelStartsWithTheRecordOfItsRow) {
    // The first level and the last one that progress 12 opens.
    for (int level : {1, 12}) {
        SCOPED_TRACE(level);
        // Opened anew in each pass, because the pass before it left the kitchen running.
        open(12);
        ASSERT_NE(scene, nullptr);
        tapNode(scene->levelButton(level));
        EXPECT_EQ(firstEffect(), "sound/click.mp3");
        // The table starts at index 0, so level 12 is row 11. The record is compared before any
        // frame runs: the tap itself must have filled it.
        const LevelRow& row = levelTable()[static_cast<size_t>(level - 1)];
        const LevelInfo& info = *SelectionScene::levelInfo;
        EXPECT_EQ(info.getLevelNum(), level);
        EXPECT_EQ(info.getNumOfCustomer(), row.numOfCustomer);
        EXPECT_EQ(info.getLevelTime(), row.levelTime);
        EXPECT_EQ(info.getNumOfUnlockCookingFood(), row.numOfUnlockCookingFood);
        EXPECT_EQ(info.getNumOfUnlockGrill(), row.numOfUnlockGrill);
        EXPECT_EQ(info.getNumOfUnlockBurgerPlate(), row.numOfUnlockBurgerPlate);
        EXPECT_EQ(info.getNumOfUnlockSalad(), row.numOfUnlockSalad);
        frames(1);
        EXPECT_NE(runningLayer<PlayingScene>(), nullptr);
        EXPECT_TRUE(director().isInTransition());
        // Lets the transition end before the next pass replaces the scene.
        advance(0.6);
    }
}

TEST_F(SelectionTest, AnOpenLevelOnTheSecondBoardStartsOnceItSlidIn) {
    // Level 17 is the second number of board 2, and progress 20 has it open.
    ASSERT_NE(open(20), nullptr);
    // Off screen at first: no touch can reach it.
    EXPECT_GT(centreOf(scene->levelButton(17)).x, 960.0f);
    tapArrow(scene->nextArrow);
    advance(1.1);
    audio().clearCalls();
    tapNode(scene->levelButton(17));
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 17);
    frames(1);
    EXPECT_NE(runningLayer<PlayingScene>(), nullptr);
}

TEST_F(SelectionTest, HomeButtonLeadsToTheMainMenuOnceUnfolded) {
    ASSERT_NE(open(0), nullptr);
    SettingsMenu* menu = scene->getSettingsMenu();
    EXPECT_EQ(menu->thirdBtn()->getResourceName(), "setting btns/home/1.png");
    EXPECT_EQ(menu->menuBtn()->getPosition(), engine::Vec2(59.49f, 515.46f));
    tapNode(menu->menuBtn());
    // The unfolding must be over first, as the buttons don't answer while they move.
    advance(0.75);
    audio().clearCalls();
    // The point is in the menu button's own coordinates, since the unfolded buttons are its
    // children.
    tapIn(menu->menuBtn(), engine::Vec2(SettingsMenu::kChildX, SettingsMenu::kThirdUnfoldedY));
    EXPECT_EQ(firstEffect(), "sound/click.mp3");
    frames(1);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
}

// On boards 2 and 3 the unfolded home button lies under the left arrow: it must still take the
// tap, and the arrow the taps on the rest of it and all of them once the menu is folded.
TEST_F(SelectionTest, HomeIsReachableOnEveryBoardAndTheLeftArrowStillWorks) {
    for (int board = 1; board <= 3; ++board) {
        SCOPED_TRACE(board);
        ASSERT_NE(open(0), nullptr);
        // Board 1 needs no tap, board 2 one and board 3 two.
        for (int b = 1; b < board; ++b) {
            tapArrow(scene->nextArrow);
            advance(1.2);
        }
        SettingsMenu* menu = scene->getSettingsMenu();
        tapNode(menu->menuBtn());
        advance(0.75);
        // Board 1 shows no left arrow, so there is nothing to share the space with.
        if (board > 1) {
            // The arrow's lower edge, clear of the home button.
            const engine::Rect arrow = scene->prevArrow->getBoundingBox();
            tap(arrow.getMidX(), arrow.getMinY() + 4);
            frames(1);
            EXPECT_EQ(scene->currentWindow, board - 1);
            // The arrow tap went back one board; this returns to the board under test with the
            // menu still unfolded.
            tapArrow(scene->nextArrow);
            advance(1.2);
            ASSERT_EQ(scene->currentWindow, board);
        }
        tapIn(menu->menuBtn(), engine::Vec2(SettingsMenu::kChildX, SettingsMenu::kThirdUnfoldedY));
        frames(1);
        EXPECT_NE(runningLayer<MainScene>(), nullptr);
        // The tap on Home must not reach the arrow as well, which would have moved the board by
        // one.
        EXPECT_EQ(scene->currentWindow, board);
    }
    // Folded, the same point is the arrow's.
    ASSERT_NE(open(0), nullptr);
    tapArrow(scene->nextArrow);
    advance(1.2);
    SettingsMenu* menu = scene->getSettingsMenu();
    tapIn(menu->menuBtn(), engine::Vec2(SettingsMenu::kChildX, SettingsMenu::kThirdUnfoldedY));
    frames(1);
    EXPECT_EQ(scene->currentWindow, 1);
    EXPECT_EQ(runningLayer<MainScene>(), nullptr);
}

// Another copy of the game (a second browser tab) wins levels while this one shows the
// selection: once its progress comes into the store, the numbers open and the stars light here,
// on the board the player is looking at, and the newly open level starts.
TEST_F(SelectionTest, ProgressStoredElsewhereShowsWhileTheSelectionIsOpen) {
    ASSERT_NE(open(3), nullptr);
    tapArrow(scene->nextArrow);
    advance(1.1);
    // Progress rises from 3 to 21, which opens level 20 on the board now in view. Stars are stored
    // for a number on the hidden first board too, so both boards must be refreshed.
    store().storeFromElsewhere(SelectionScene::UNLOCK_LEVEL_NUM, 21);
    store().storeFromElsewhere(bestStarsKey(2), 3);
    store().storeFromElsewhere(bestStarsKey(20), 1);
    frames(1);
    EXPECT_EQ(scene->getOpenLevels(), 21);
    EXPECT_EQ(visibleNumbers(), 21);
    EXPECT_EQ(scene->currentWindow, 2);
    // Gives "none" for a missing star, so a comparison fails with a readable text instead of using
    // a null pointer.
    auto starPicture = [this](int level, int star) {
        auto* picture = scene->levelButton(level)->getChildByName<engine::Sprite>(
            "star" + std::to_string(star));
        return picture ? picture->getResourceName() : std::string("none");
    };
    EXPECT_EQ(starPicture(2, 3), "selection/star.png");
    EXPECT_EQ(starPicture(20, 1), "selection/star.png");
    EXPECT_EQ(starPicture(20, 2), "selection/starSlot.png");
    // Just the three star pictures: a refresh must not pile new ones on top of old ones.
    EXPECT_EQ(scene->levelButton(20)->getChildren().size(), 3u);
    tapNode(scene->levelButton(20));
    ASSERT_NE(SelectionScene::levelInfo, nullptr);
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 20);
}

TEST_F(SelectionTest, StateDumpShowsBoardLevelsAndArrows) {
    ASSERT_NE(open(16), nullptr);
    // The dump is taken one frame after the tap, when the board number and both arrows already
    // have their new values.
    tapArrow(scene->nextArrow);
    engine::JsonWriter out;
    // writeState() adds named members only, so the caller has to open and close the object around
    // them.
    out.beginObject();
    scene->writeState(out);
    out.endObject();
    // Both sides are parsed, so the line breaks and spaces of the expected text don't matter.
    EXPECT_EQ(engine::testing::JsonValue::parse(out.str()), engine::testing::JsonValue::parse(R"({
        "selection": {"currentWindow": 2, "openLevels": 16, "nextArrowVisible": true,
                      "prevArrowVisible": true},
        "menu": {"folded": true, "soundOn": true, "volumeOn": true}})"));
}

} // namespace
