// The folding settings menu: exact fold and unfold positions, switches that answer only after
// the move, the click order around the volume changes, and volumes carried between scenes.
#include <gtest/gtest.h>

#include "scenes/level_completed.h"
#include "scenes/main_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/scene_furniture.h"
#include "scenes/selection_scene.h"
#include "scenes_test_helpers.h"
#include "services/game_nodes.h"

namespace {

using engine::Vec2;

// Exercises the folding settings menu in several scenes and in a small layer defined here that
// builds the menu's nodes itself. Child buttons are tapped in the menu button's coordinates,
// because they hang under it, and they answer only after the clock has carried them to their
// unfolded places. Results are read from the button's tag, the switches, the recorded audio calls
// and the opened addresses. The fold state belongs to one menu, while the volumes live in the
// shared audio and so pass from scene to scene.
class KitchenSettingsMenuTest : public SceneTest {};

class SettingsMenuTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = start<MainScene>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // scene and its menu without checking them again.
        ASSERT_NE(scene, nullptr);
        menu = scene->getSettingsMenu();
        ASSERT_NE(menu, nullptr);
        audio().clearCalls();
    }

    void tapMenuButton() { tapNode(menu->menuBtn()); }
    // Where a child stands once unfolded, in design points.
    void tapUnfolded(float y) { tapIn(menu->menuBtn(), Vec2(SettingsMenu::kChildX, y)); }
    // Children are still moving 0.35 s after the tap and have arrived by 0.75 s, so a switch can
    // be tapped as soon as this returns.
    void unfoldAndSettle() {
        tapMenuButton();
        advance(0.75);
    }

    MainScene* scene = nullptr;
    SettingsMenu* menu = nullptr;
};

TEST_F(SettingsMenuTest, StartsFoldedWithHiddenChildrenAtTheFoldedPlace) {
    EXPECT_EQ(menu->menuBtn()->getTag(), SettingsMenu::kFolded);
    for (engine::Sprite* child : {menu->volumeBtn(), menu->soundBtn(), menu->thirdBtn()}) {
        EXPECT_FALSE(child->isVisible());
        EXPECT_EQ(child->getPosition(), Vec2(24.72078f, 26.529907f));
    }
    EXPECT_EQ(menu->menuBtn()->getPosition(), Vec2(904.86f, 529.43f));
    EXPECT_EQ(menu->thirdBtn()->getResourceName(), "setting btns/1.png");
    EXPECT_TRUE(menu->isSoundOn());
    EXPECT_TRUE(menu->isVolumeOn());
}

TEST_F(SettingsMenuTest, UnfoldsToTheExactYValuesAndFoldsBack) {
    tapMenuButton();
    EXPECT_EQ(menu->menuBtn()->getTag(), SettingsMenu::kUnfolded);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/velmar sound/click.mp3"});
    EXPECT_TRUE(menu->soundBtn()->isVisible());
    advance(0.35);
    EXPECT_NE(menu->soundBtn()->getPositionY(), -107.36911f); // still on its way
    advance(0.4);
    // Compared without tolerance: the move has to end on the value itself, not a rounding step
    // beside it.
    EXPECT_EQ(menu->volumeBtn()->getPositionY(), -40.883408f);
    EXPECT_EQ(menu->soundBtn()->getPositionY(), -107.36911f);
    EXPECT_EQ(menu->thirdBtn()->getPositionY(), -171.44342f);
    // Only y changes in the move; x stays at its folded value.
    EXPECT_EQ(menu->soundBtn()->getPositionX(), 24.72078f);

    tapMenuButton();
    EXPECT_EQ(menu->menuBtn()->getTag(), SettingsMenu::kFolded);
    // Just short of the 0.5 s at which the children are hidden, so they must still show.
    advance(0.45);
    EXPECT_TRUE(menu->thirdBtn()->isVisible());
    advance(0.1); // 0.5 s after the fold began the children vanish, before the move ends
    EXPECT_FALSE(menu->volumeBtn()->isVisible());
    EXPECT_FALSE(menu->soundBtn()->isVisible());
    EXPECT_FALSE(menu->thirdBtn()->isVisible());
    EXPECT_TRUE(menu->menuBtn()->isVisible());
    advance(0.2);
    // The move runs on after the children are hidden and must still reach the folded place, or the
    // next unfolding would start from somewhere else.
    EXPECT_EQ(menu->soundBtn()->getPositionY(), 26.529907f);
    EXPECT_EQ(menu->thirdBtn()->getPositionY(), 26.529907f);
}

// A fold's hide comes 0.5 s after it; an unfold before then must not be hidden by it.
TEST_F(SettingsMenuTest, UnfoldingRightAfterAFoldShowsTheChildren) {
    unfoldAndSettle();
    tapMenuButton();
    // The fold's hide is due 0.5 s after the fold, thus 0.3 s after the second unfolding begins.
    // The wait of 1.0 s below runs well past it.
    advance(0.2);
    tapMenuButton();
    ASSERT_EQ(menu->menuBtn()->getTag(), SettingsMenu::kUnfolded);
    advance(1.0);
    for (engine::Sprite* child : {menu->volumeBtn(), menu->soundBtn(), menu->thirdBtn()})
        EXPECT_TRUE(child->isVisible());
    // Being visible is not enough; the button must also have arrived and answer, which shows as
    // one opened address.
    tapUnfolded(SettingsMenu::kThirdUnfoldedY);
    EXPECT_EQ(urlsOpened().size(), 1u);
}

// In the kitchen the third button is Home.
TEST_F(KitchenSettingsMenuTest, HomeShowsAndWorksAfterAQuickFoldAndUnfold) {
    // The record is filled before the kitchen starts, so that the scene has a level to play.
    ASSERT_TRUE(resetLevelRecordFromTable(3));
    PlayingScene* kitchen = start<PlayingScene>();
    ASSERT_NE(kitchen, nullptr);
    advance(2.6);
    tapNode(kitchen->menuBtn);
    advance(0.75);
    tapNode(kitchen->menuBtn);
    // Again shorter than the 0.5 s before the hide, so the unfolding starts with that hide still
    // due.
    advance(0.3);
    tapNode(kitchen->menuBtn);
    advance(1.0);
    EXPECT_TRUE(kitchen->homeBtn->isVisible());
    tapIn(kitchen->menuBtn, Vec2(SettingsMenu::kChildX, SettingsMenu::kThirdUnfoldedY));
    frames(1);
    EXPECT_STREQ(runningTypeName(), "MainScene");
}

TEST_F(SettingsMenuTest, SwitchesIgnoreTapsWhileTheChildrenMove) {
    tapMenuButton();
    // In the middle of the move. The taps go to the places the children will reach, and none of
    // them may switch anything or open an address.
    advance(0.3);
    tapUnfolded(SettingsMenu::kSoundUnfoldedY);
    tapUnfolded(SettingsMenu::kVolumeUnfoldedY);
    tapUnfolded(SettingsMenu::kThirdUnfoldedY);
    EXPECT_TRUE(menu->isSoundOn());
    EXPECT_TRUE(menu->isVolumeOn());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_TRUE(urlsOpened().empty());
}

TEST_F(SettingsMenuTest, AFoldedTapOnAHiddenChildOnlyUnfolds) {
    // The children sit under the button while folded; their y is the folded one, so they don't
    // answer.
    tapIn(menu->menuBtn(), Vec2(SettingsMenu::kChildX, SettingsMenu::kFoldedY));
    EXPECT_EQ(menu->menuBtn()->getTag(), SettingsMenu::kUnfolded);
    EXPECT_TRUE(menu->isSoundOn());
    EXPECT_TRUE(menu->isVolumeOn());
    EXPECT_TRUE(urlsOpened().empty());
}

TEST_F(SettingsMenuTest, MusicSwitchTurnsTheMusicVolumeOffAndOn) {
    unfoldAndSettle();
    audio().clearCalls();
    // A switch is replaced by a new sprite when tapped, not given another picture. A pointer taken
    // earlier is then no longer the current button, so soundBtn() has to be asked again after each
    // tap.
    engine::Sprite* before = menu->soundBtn();
    tapUnfolded(SettingsMenu::kSoundUnfoldedY);
    EXPECT_FALSE(menu->isSoundOn());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(menu->soundBtn()->getResourceName(), "setting btns/sound/2.png");
    EXPECT_TRUE(menu->soundBtn()->isVisible());
    EXPECT_NE(menu->soundBtn(), before);
    EXPECT_FALSE(before->isVisible()); // the old button stays in the tree, hidden
    EXPECT_EQ(before->getParent(), menu->menuBtn());

    // The hidden old sprite and the new one share this place; the tap must reach the new one and
    // turn the music back on.
    tapUnfolded(SettingsMenu::kSoundUnfoldedY);
    EXPECT_TRUE(menu->isSoundOn());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(menu->soundBtn()->getResourceName(), "setting btns/sound/1.png");
    // Each switch of the music clicks once, and the effects volume stays as it was.
    EXPECT_EQ(countEffect("sound/velmar sound/click.mp3"), 2u);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
}

TEST_F(SettingsMenuTest, EffectsClickIsHeardBothWays) {
    unfoldAndSettle();
    audio().clearCalls();
    tapUnfolded(SettingsMenu::kVolumeUnfoldedY);
    tapUnfolded(SettingsMenu::kVolumeUnfoldedY);
    // Keeps the order of clicks and volume changes, which a count could not show: a click played
    // after the volume went to 0 would be silent. Other recorded calls are left out.
    std::vector<std::string> order;
    for (const auto& call : audio().calls()) {
        if (call.op == "playEffect") order.push_back("click");
        if (call.op == "effectsVolume") order.push_back(call.value == 0.0f ? "off" : "on");
    }
    // Off: the click, then silence. On: sound back, then the click.
    EXPECT_EQ(order, (std::vector<std::string>{"click", "off", "on", "click"}));
    EXPECT_TRUE(menu->isVolumeOn());
    EXPECT_EQ(menu->volumeBtn()->getResourceName(), "setting btns/volume/1.png");
}

TEST_F(SettingsMenuTest, MoreGamesOpensTheDeveloperPage) {
    // Set after the scene and its menu were built in SetUp, so the address has to be looked up at
    // the tap.
    WebAddresses::setDeveloperUrl("https://example.net/store/apps/developer?id=someone");
    unfoldAndSettle();
    audio().clearCalls();
    tapUnfolded(SettingsMenu::kThirdUnfoldedY);
    EXPECT_EQ(urlsOpened(),
              std::vector<std::string>{"https://example.net/store/apps/developer?id=someone"});
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/click.mp3"});
    EXPECT_EQ(runningLayer<MainScene>(), scene);
}

TEST_F(SettingsMenuTest, VolumesCarryIntoTheNextScene) {
    unfoldAndSettle();
    tapUnfolded(SettingsMenu::kSoundUnfoldedY);
    auto* selection = replaceWith<SelectionScene>();
    ASSERT_NE(selection, nullptr);
    // A new menu takes its switches from the current volumes: the music is at 0 and shows off, the
    // effects were left alone and show on.
    SettingsMenu* next = selection->getSettingsMenu();
    EXPECT_FALSE(next->isSoundOn());
    EXPECT_EQ(next->soundBtn()->getResourceName(), "setting btns/sound/2.png");
    EXPECT_TRUE(next->isVolumeOn());
    EXPECT_EQ(next->volumeBtn()->getResourceName(), "setting btns/volume/1.png");
    EXPECT_TRUE(next->isFolded()); // the menu's state does not carry over
    // The scene's own music still starts, silent.
    EXPECT_EQ(music(), "sound/mainmusic.wav");
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
}

TEST_F(SettingsMenuTest, AVolumeBetweenOffAndFullShowsOffAndTurnsFullOn) {
    // Set before the next scene starts, because its menu chooses its pictures from the volumes it
    // finds.
    audio().setEffectsVolume(0.5f);
    auto* completed = replaceWith<LevelCompleted>();
    ASSERT_NE(completed, nullptr);
    SettingsMenu* m = completed->getSettingsMenu();
    EXPECT_FALSE(m->isVolumeOn());
    EXPECT_EQ(m->volumeBtn()->getResourceName(), "setting btns/volume/2.png");
    tapNode(m->menuBtn());
    advance(0.75);
    tapIn(m->menuBtn(), Vec2(SettingsMenu::kChildX, SettingsMenu::kVolumeUnfoldedY));
    // One tap goes from the shown off to 1.0; the 0.5 is not restored.
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(m->isVolumeOn());
}

TEST_F(SettingsMenuTest, StateDumpShowsFoldAndSwitches) {
    unfoldAndSettle();
    // Only the effects are switched off, so the two values differ and a mix-up of soundOn and
    // volumeOn would show.
    tapUnfolded(SettingsMenu::kVolumeUnfoldedY);
    engine::JsonWriter out;
    out.beginObject();
    scene->writeState(out);
    out.endObject();
    // Compared as plain text, unlike a parsed comparison, so the order of the members counts too.
    EXPECT_EQ(out.str(), R"({"menu":{"folded":false,"soundOn":true,"volumeOn":false}})");
}

// A scene that builds the menu's nodes itself, as the kitchen does, and hands them to the menu.
class AdoptingLayer : public FurnishedLayer {
  public:
    static engine::Ref<engine::Scene> createScene() {
        return engine::Scene::createWith(engine::createLayer<AdoptingLayer>().get());
    }
    bool init() override {
        if (!initSkeleton()) return false;
        engine::Ref<engine::Sprite> toggle = makeSprite("setting btns/menue/1.png");
        toggle->setPosition(916.77f, 541.89f);
        // The tag holds the fold state, so it has to agree with the children, which are hidden at
        // the folded place below.
        toggle->setTag(SettingsMenu::kFolded);
        addChild(toggle, 10);
        engine::Sprite* children[3] = {};
        const char* pictures[3] = {"setting btns/volume/1.png", "setting btns/sound/1.png",
                                   "setting btns/home/1.png"};
        // The order is volume, sound, third button, the same in which the menu's constructor takes
        // them. The third gets a higher z order than the other two.
        for (int i = 0; i < 3; ++i) {
            engine::Ref<engine::Sprite> child = makeSprite(pictures[i]);
            child->setPosition(SettingsMenu::kChildX, SettingsMenu::kFoldedY);
            child->setVisible(false);
            toggle->addChild(child, i == 2 ? 1 : 0);
            // The plain pointer outlives the local reference because the toggle keeps the sprite
            // as its child.
            children[i] = child;
        }
        SettingsMenuConfig config;
        // Makes the third button report to onHome instead of opening an address.
        config.third = ThirdButtonKind::Home;
        menu = std::make_unique<SettingsMenu>(this, toggle, children[0], children[1], children[2],
                                              config);
        // Capturing this is sound as long as the layer owns the menu: the callback goes when the
        // layer does.
        menu->onHome = [this] { ++homePresses; };
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override {
        // The menu gets the point in the layer's coordinates, not the touch's location on the
        // screen.
        menu->handleTouchBegan(convertToNodeSpace(touch->getLocation()));
        return true;
    }
    // Empty until init() has built the nodes. The layer owns the menu object, while the sprites
    // belong to the node tree.
    std::unique_ptr<SettingsMenu> menu;
    int homePresses = 0;
};

class AdoptedMenuTest : public SceneTest {};

TEST_F(AdoptedMenuTest, AMenuBuiltByItsSceneFoldsSwitchesAndReportsHome) {
    auto* layer = start<AdoptingLayer>();
    ASSERT_NE(layer, nullptr);
    SettingsMenu* menu = layer->menu.get();
    tapNode(menu->menuBtn());
    advance(0.75);
    EXPECT_EQ(menu->thirdBtn()->getPositionY(), SettingsMenu::kThirdUnfoldedY);
    audio().clearCalls();
    tapIn(menu->menuBtn(), Vec2(SettingsMenu::kChildX, SettingsMenu::kSoundUnfoldedY));
    EXPECT_FALSE(menu->isSoundOn());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    // Switching the music leaves the menu unfolded, so Home can be tapped without another wait.
    tapIn(menu->menuBtn(), Vec2(SettingsMenu::kChildX, SettingsMenu::kThirdUnfoldedY));
    // The callback has run by the time the tap returns; no frame is needed.
    EXPECT_EQ(layer->homePresses, 1);
    // The music switch plays sound/click.mp3 here but sound/velmar sound/click.mp3 in the main
    // scene, so the switch sound is not the same for every menu.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sound/click.mp3", "sound/click.mp3"}));
    EXPECT_TRUE(urlsOpened().empty());
}

} // namespace
