// The scroll strip: dragging the content, the ends (hard or bouncing), inertia, taps that pass
// through, swallowing, and the clipped window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine_test.h"

namespace engine {
namespace {

class ScrollViewTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
        layer_ = Layer::create();
        scene_->addChild(layer_);
        Ref<TouchListener> l = TouchListener::create();
        l->onTouchBegan = [this](Touch*) {
            layerHeard_.push_back("began");
            return true;
        };
        l->onTouchEnded = [this](Touch*) { layerHeard_.push_back("ended"); };
        director().getEventDispatcher().addTouchListener(l, layer_);

        // The kitchen's tray: a 408-point window onto 740 points of content.
        strip_ = ScrollView::create();
        strip_->setInnerContainerSize(Size(740, 58));
        strip_->setContentSize(Size(408, 58));
        strip_->setPosition(550.18f, 10.64f);
        strip_->setDirection(ScrollView::Direction::Horizontal);
        strip_->setScrollBarEnabled(false);
        strip_->setSwallowTouches(false);
        layer_->addChild(strip_, 1);
    }

    float innerX() const { return strip_->getInnerContainerPosition().x; }

    // A drag of the finger from x0 to x1 at the strip's height, `steps` frames long.
    void slide(float x0, float x1, int steps = 8) { drag(Vec2(x0, 40), Vec2(x1, 40), steps); }

    Ref<Scene> scene_;
    Ref<Layer> layer_;
    Ref<ScrollView> strip_;
    std::vector<std::string> layerHeard_;
};

TEST_F(ScrollViewTest, ContentFollowsTheFingerAndStopsAtTheEnds) {
    strip_->setInertiaScrollEnabled(false);
    EXPECT_EQ(strip_->getInnerContainerPosition(), Vec2(0, 0));
    slide(900, 700);
    EXPECT_NEAR(innerX(), -200.0f, 1e-3);
    EXPECT_EQ(strip_->getInnerContainerPosition().y, 0.0f); // horizontal only
    EXPECT_FALSE(strip_->isScrolling());

    slide(900, 600); // 300 more would pass the far end at -332
    EXPECT_EQ(innerX(), -332.0f);
    slide(600, 958);
    EXPECT_EQ(innerX(), 0.0f);
    // The layer below heard every gesture: the strip does not swallow.
    EXPECT_EQ(layerHeard_.size(), 6u);
}

TEST_F(ScrollViewTest, BouncePastAnEndSpringsBackExactlyToIt) {
    strip_->setBounceEnabled(true);
    strip_->setInertiaScrollEnabled(false);
    touchDown(600, 40);
    for (int x = 610; x <= 700; x += 10) {
        frames(1);
        touchMove(float(x), 40);
    }
    // 100 points past the start end, resisted to half.
    EXPECT_NEAR(innerX(), 50.0f, 1e-3);
    EXPECT_TRUE(strip_->isScrolling());
    touchUp(700, 40);
    EXPECT_TRUE(strip_->isScrolling());
    advance(0.1);
    EXPECT_GT(innerX(), 0.0f);
    EXPECT_LT(innerX(), 50.0f);
    advance(1.0);
    EXPECT_EQ(innerX(), 0.0f);
    EXPECT_FALSE(strip_->isScrolling());
}

TEST_F(ScrollViewTest, FlickCarriesOnAfterReleaseAndRestingFirstDoesNot) {
    slide(900, 800, 4); // 100 points in 0.04 s
    const float atRelease = innerX();
    EXPECT_TRUE(strip_->isScrolling());
    advance(0.2);
    EXPECT_LT(innerX(), atRelease - 50);
    advance(3.0);
    EXPECT_FALSE(strip_->isScrolling());
    EXPECT_GE(innerX(), -332.0f);
    const float settled = innerX();

    // The same move, but the finger rests a while before lifting.
    touchDown(900, 40);
    for (int i = 1; i <= 4; ++i) {
        frames(1);
        touchMove(900 - 25.0f * float(i), 40);
    }
    advance(0.3);
    touchUp(800, 40);
    EXPECT_FALSE(strip_->isScrolling());
    advance(0.5);
    EXPECT_NEAR(innerX(), std::max(settled - 100, -332.0f), 1e-3);
}

TEST_F(ScrollViewTest, FlickWithBounceOvershootsAndComesBackToTheEnd) {
    strip_->setBounceEnabled(true);
    slide(950, 650, 3); // 300 points in 0.03 s: far more than the 332 left to the end
    float furthest = innerX();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        furthest = std::min(furthest, innerX());
    }
    EXPECT_LT(furthest, -340.0f);
    EXPECT_GE(furthest, -332.0f - 204); // never more than half the window past the end
    advance(2.0);
    EXPECT_EQ(innerX(), -332.0f);
    EXPECT_FALSE(strip_->isScrolling());
}

TEST_F(ScrollViewTest, TapsAndTinyMovesDoNotScroll) {
    tap(700, 40);
    touchDown(700, 40);
    frames(1);
    touchMove(704, 41);
    touchUp(704, 41);
    EXPECT_EQ(innerX(), 0.0f);
    EXPECT_FALSE(strip_->isScrolling());
    EXPECT_EQ(layerHeard_, (std::vector<std::string>{"began", "ended", "began", "ended"}));
}

TEST_F(ScrollViewTest, SwallowingStripKeepsItsTouchesFromTheLayer) {
    strip_->setSwallowTouches(true);
    strip_->setInertiaScrollEnabled(false);
    slide(900, 800);
    EXPECT_NEAR(innerX(), -100.0f, 1e-3);
    EXPECT_TRUE(layerHeard_.empty());
    tap(100, 40); // outside the window
    EXPECT_EQ(layerHeard_, (std::vector<std::string>{"began", "ended"}));
    // Hidden, it takes nothing.
    layerHeard_.clear();
    strip_->setVisible(false);
    tap(900, 40);
    EXPECT_EQ(layerHeard_.size(), 2u);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheWindow) {
    Ref<Sprite> item = Sprite::create();
    item->setTextureRect(Rect(0, 0, 20, 20));
    item->setPosition(700, 29); // beyond the window's right edge until scrolled
    strip_->getInnerContainer()->addChild(item);
    Ref<Sprite> after = Sprite::create();
    after->setTextureRect(Rect(0, 0, 5, 5));
    layer_->addChild(after, 2);

    DrawList list;
    director().buildDrawList(list);
    std::vector<std::string> kinds;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::PushClip) {
            kinds.push_back("push");
            EXPECT_EQ(c.clip, Rect(550.18f, 10.64f, 408, 58));
        } else if (c.kind == DrawCommand::Kind::PopClip) {
            kinds.push_back("pop");
        } else {
            kinds.push_back("quad");
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"push", "quad", "pop", "quad"}));

    strip_->setClippingEnabled(false);
    director().buildDrawList(list);
    EXPECT_EQ(list.commands().size(), 2u);
}

} // namespace
} // namespace engine
