// The menus' buttons answer a finger within 72 x 72 points about their centres (larger where the
// picture is larger): a touch 35 points off a button's centre, where no nearer button stands,
// works it as a touch on its picture does.
#include <gtest/gtest.h>

#include "scenes/main_scene.h"
#include "scenes/tutorial_scene.h"
#include "scenes_test_helpers.h"

namespace {

class TouchAreaTest : public SceneTest {
  protected:
    // A tap `offset` away from the centre of `node`'s picture.
    void tapBeside(const engine::Node* node, engine::Vec2 offset) {
        const engine::Vec2 c = centreOf(node);
        tap(c.x + offset.x, c.y + offset.y);
    }
};

TEST_F(TouchAreaTest, MainMenuButtonsAnswerBesideTheirPictures) {
    auto* menu = start<MainScene>();
    ASSERT_NE(menu, nullptr);
    // The web buttons are 52 high: 35 below is off the picture, inside the area (above them
    // stands the play button).
    for (engine::MenuItem* button : {menu->moreFunItem, menu->rateUsItem}) {
        ASSERT_LT(button->getContentSize().height, 70.0f);
        tapBeside(button, {0, -35});
        tapBeside(button, {0, -37}); // beyond the area
    }
    advance(0.6);
    EXPECT_EQ(urlsOpened().size(), 2u);
    EXPECT_STREQ(runningTypeName(), "MainScene");
}

// The gear and its three children, each under 72 points: each answers 35 points to its left;
// between two children the nearer takes the touch.
TEST_F(TouchAreaTest, SettingsButtonsAnswerBesideTheirPictures) {
    auto* menu = start<MainScene>();
    ASSERT_NE(menu, nullptr);
    SettingsMenu& settings = *menu->getSettingsMenu();
    ASSERT_LT(settings.menuBtn()->getContentSize().width, 70.0f);
    tapBeside(settings.menuBtn(), {-35, 0});
    advance(1.0);
    ASSERT_FALSE(settings.isFolded());
    const bool music = settings.isSoundOn(), effects = settings.isVolumeOn();
    tapBeside(settings.soundBtn(), {-35, 0});
    EXPECT_NE(settings.isSoundOn(), music);
    tapBeside(settings.volumeBtn(), {-35, 0});
    EXPECT_NE(settings.isVolumeOn(), effects);
    tapBeside(settings.thirdBtn(), {-35, 0});
    advance(0.6);
    EXPECT_EQ(urlsOpened().size(), 1u); // the more-games page

    // Just nearer the music switch than the effects switch, beside both: the music switch.
    const engine::Vec2 sound = centreOf(settings.soundBtn()),
                       volume = centreOf(settings.volumeBtn());
    const engine::Vec2 between((sound.x + volume.x) / 2 - 34, (sound.y + volume.y) / 2);
    const float nudge = sound.y > volume.y ? 2.0f : -2.0f;
    const bool musicBefore = settings.isSoundOn(), effectsBefore = settings.isVolumeOn();
    tap(between.x, between.y + nudge);
    EXPECT_NE(settings.isSoundOn(), musicBefore);
    EXPECT_EQ(settings.isVolumeOn(), effectsBefore);
}

TEST_F(TouchAreaTest, TutorialSkipAnswersBesideItsPicture) {
    auto* tutorial = start<TutorialScene>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_LT(tutorial->skipBtn->getContentSize().height, 70.0f);
    tapBeside(tutorial->skipBtn, {0, 37}); // beyond the area: the tutorial stays
    frames(1);
    EXPECT_STREQ(runningTypeName(), "TutorialScene");
    tapBeside(tutorial->skipBtn, {0, 35});
    frames(1);
    EXPECT_STREQ(runningTypeName(), "MainScene");
}

} // namespace
