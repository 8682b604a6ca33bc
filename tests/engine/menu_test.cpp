// Image menus: an item works only when the finger lifts on it, shows its selected picture while
// pressed, and the menu keeps its touches from what lies below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test.h"
#include "test_images.h"

namespace engine {
namespace {

class MenuTest : public testing::EngineTest {
  protected:
    std::string assetRoot() const override { return dir_.str(); }
    void SetUp() override {
        dir_.writePicture("btn.png", testing::solidImage(100, 40, {255, 0, 0, 255}));
        dir_.writePicture("btn_down.png", testing::solidImage(100, 40, {0, 0, 255, 255}));
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
        layer_ = Layer::create();
        scene_->addChild(layer_);
        Ref<TouchListener> l = TouchListener::create();
        l->onTouchBegan = [this](Touch*) {
            ++layerTouches_;
            return false;
        };
        director().getEventDispatcher().addTouchListener(l, layer_);
    }

    // An item centred at (x, y) that counts its activations.
    Ref<MenuItemImage> item(float x, float y, int* count) {
        Ref<MenuItemImage> i =
            MenuItemImage::create("btn.png", "btn_down.png", [count](MenuItem*) { ++*count; });
        i->setPosition(x, y);
        return i;
    }

    testing::TempDir dir_;
    Ref<Scene> scene_;
    Ref<Layer> layer_;
    int layerTouches_ = 0;
};

TEST_F(MenuTest, ItemWorksOnlyWhenTheFingerLiftsOnIt) {
    int play = 0;
    Ref<MenuItemImage> button = item(200, 100, &play);
    Ref<Menu> menu = Menu::create({button.get()});
    menu->setPosition(0, 0);
    layer_->addChild(menu, 10);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));

    tap(200, 100);
    EXPECT_EQ(play, 1);

    // Pressed: the selected picture shows; dragged off, it goes back and nothing happens.
    touchDown(160, 90);
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    touchMove(400, 300);
    EXPECT_FALSE(button->isSelected());
    touchUp(400, 300);
    EXPECT_EQ(play, 1);

    // Off and back on again counts.
    touchDown(200, 100);
    touchMove(400, 300);
    touchMove(249, 119);
    touchUp(249, 119);
    EXPECT_EQ(play, 2);
    // Lifted elsewhere without a move in between.
    touchDown(200, 100);
    touchUp(600, 100);
    EXPECT_EQ(play, 2);
    // A cancelled touch does nothing.
    touchDown(200, 100);
    touchCancel();
    EXPECT_EQ(play, 2);
    EXPECT_FALSE(button->isSelected());
    // Every gesture began on the item, and the menu swallowed them all.
    EXPECT_EQ(layerTouches_, 0);
    tap(600, 600);
    EXPECT_EQ(layerTouches_, 1);
}

TEST_F(MenuTest, DisabledHiddenAndOffItemTouchesFallThrough) {
    int a = 0, b = 0;
    Ref<MenuItemImage> first = item(100, 100, &a);
    Ref<MenuItemImage> second = item(100, 300, &b);
    Ref<Menu> menu = Menu::createWithItems({first.get(), nullptr, second.get()});
    EXPECT_TRUE(logs().contains("Menu::create: null item"));
    layer_->addChild(menu);

    first->setEnabled(false);
    second->setVisible(false);
    tap(100, 100);
    tap(100, 300);
    tap(500, 500);
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(layerTouches_, 3);

    first->setEnabled(true);
    menu->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(a, 0);
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(layerTouches_, 5);
}

TEST_F(MenuTest, ItemsFollowTheMenusPlaceAndTheTopmostWins) {
    int low = 0, high = 0;
    Ref<MenuItemImage> under = item(50, 20, &low);
    Ref<MenuItemImage> over = item(70, 20, &high); // overlaps the first, added later
    Ref<Menu> menu = Menu::create({under.get(), over.get()});
    menu->setPosition(300, 200);
    layer_->addChild(menu);
    tap(365, 220); // on both: the later one is on top
    tap(310, 220); // only on the first
    tap(50, 20);   // where the items would be with the menu at (0, 0)
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
}

// The 100 x 40 pictures answer within 100 x 72 about their centres; beside two items whose areas
// overlap, the nearer centre wins, and a touch on a picture keeps the topmost rule.
TEST_F(MenuTest, ItemsAnswerATouchWithinTheirTouchAreas) {
    int a = 0, b = 0;
    Ref<MenuItemImage> first = item(100, 100, &a);  // picture y 80..120, area 64..136
    Ref<MenuItemImage> second = item(100, 160, &b); // picture y 140..180, area 124..196
    layer_->addChild(Menu::create({first.get(), second.get()}));
    struct Case {
        float y;
        int a, b;
    };
    const Case cases[] = {
        {65, 1, 0},  {195, 0, 1},              // in one area only
        {126, 1, 0}, {131, 0, 1}, {135, 0, 1}, // in both: the nearer centre (130 the middle)
        {62, 0, 0},  {198, 0, 0},              // beyond both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        a = b = 0;
        tap(100, c.y);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
    // A finger that slides off the picture but stays within the area still works the item.
    a = 0;
    touchDown(100, 100);
    touchMove(100, 66);
    touchUp(100, 66);
    EXPECT_EQ(a, 1);
}

TEST_F(MenuTest, CallbackMayTearDownTheMenu) {
    int count = 0;
    Ref<Menu> menu;
    Ref<MenuItemImage> button = MenuItemImage::create("btn.png", "", [&](MenuItem* self) {
        ++count;
        menu->removeFromParent();
        menu.reset();    // the last outside count on the menu and its item
        self->setTag(7); // the item is kept alive until the call-back returns
        director().replaceScene(Scene::create());
    });
    menu = Menu::create({button.get()});
    button.reset();
    layer_->addChild(menu);
    tap(0, 0); // the item is centred at the menu's origin
    EXPECT_EQ(count, 1);
    frames(1);
    tap(0, 0);
    EXPECT_EQ(count, 1);
}

TEST_F(MenuTest, MissingPicturesAreReported) {
    EXPECT_EQ(MenuItemImage::create("nope.png", "btn_down.png", nullptr), nullptr);
    EXPECT_EQ(logs().count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs().containsSubstring("nope.png"));

    logs().clear();
    Ref<MenuItemImage> fallback = MenuItemImage::create("btn.png", "gone.png", nullptr);
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(logs().contains(
        "MenuItemImage: selected picture 'gone.png' missing; showing 'btn.png' instead"));
    EXPECT_EQ(fallback->getSelectedImage()->getTextureFile(), "btn.png");
}

} // namespace
} // namespace engine
