// Touch and key dispatch: priority by draw order, claiming and swallowing, listeners that go away
// mid-gesture, and input around scene transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction_probe.h"
#include "engine_test.h"

namespace engine {
namespace {

using Probe = testing::DestructionProbe;

// Drives touches and keys through the director's event dispatcher and checks the order in which
// callbacks were heard. Set-up hands an empty scene to the director; a test then hangs nodes under
// it, ties listeners to them and sends touches by finger. Listeners made by listen append to one
// shared log, so a single comparison shows who heard what, in which order, and who was left out.
// Clear that log between two gestures that are checked separately.
class InputTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }

    // A listener on `owner` that logs "name:phase" and claims when asked to.
    Ref<TouchListener> listen(Node* owner, const std::string& name, bool claim = true,
                              bool swallow = false) {
        Ref<TouchListener> l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value, because the callbacks run long after
        // this call has returned. The returned flag decides whether the later phases of the
        // gesture reach this listener.
        l->onTouchBegan = [this, name, claim](Touch*) {
            heard_.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { heard_.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*) { heard_.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*) { heard_.push_back(name + ":cancelled"); };
        // Many callers drop the returned Ref at once and still expect to be heard, so the
        // registration has to keep the listener alive by itself.
        director().getEventDispatcher().addTouchListener(l, owner);
        return l;
    }

    Ref<Scene> scene_;
    std::vector<std::string> heard_;
};

using Heard = std::vector<std::string>;

TEST_F(InputTest, WhatIsDrawnOnTopHearsFirst) {
    Ref<Layer> layer = Layer::create();
    Ref<Node> a = Node::create(), b = Node::create(), under = Node::create(),
              lifted = Node::create();
    scene_->addChild(layer);
    layer->addChild(a, 0);
    layer->addChild(b, 1);
    layer->addChild(under, -1); // drawn before the layer itself
    // A child is drawn after its parent but before the parent's next sibling. The draw order is
    // therefore under, layer, a, lifted, b, and touches are offered in exactly the reverse order.
    a->addChild(lifted);
    // All five listeners decline, so the touch is offered to each in turn and the log shows the
    // full order.
    listen(layer, "layer", false);
    listen(a, "a", false);
    listen(b, "b", false);
    listen(under, "under", false);
    listen(lifted, "lifted", false);
    tap(1, 1);
    EXPECT_EQ(heard_, (Heard{"b:began", "lifted:began", "a:began", "layer:began", "under:began"}));

    heard_.clear();
    // Global order outranks the tree: 100 comes first, then 50, although under was last before.
    // The three nodes left alone keep their earlier order among themselves.
    lifted->setGlobalZOrder(100);
    under->setGlobalZOrder(50);
    tap(1, 1);
    EXPECT_EQ(heard_, (Heard{"lifted:began", "under:began", "b:began", "a:began", "layer:began"}));
}

TEST_F(InputTest, SwallowedClaimStopsTheRestAndOnlyClaimersHearTheGesture) {
    Ref<Node> low = Node::create(), mid = Node::create(), top = Node::create();
    scene_->addChild(low);
    scene_->addChild(mid);
    scene_->addChild(top);
    // Siblings added without an order stack up as they come, so top is asked first. It declines
    // and hears no more, mid claims and swallows, and low is never asked.
    listen(low, "low");
    Ref<TouchListener> midListener = listen(mid, "mid", true, true);
    listen(top, "top", false);

    touchDown(5, 5);
    touchMove(6, 6);
    touchUp(7, 7);
    EXPECT_EQ(heard_, (Heard{"top:began", "mid:began", "mid:moved", "mid:ended"}));

    // Not swallowing: both claimers follow the gesture, in the order they claimed it.
    heard_.clear();
    // The flag is changed on a listener that is already registered and counts from the next touch
    // on. Having declined the last touch does not bar top from being offered this one.
    midListener->setSwallowTouches(false);
    touchDown(5, 5);
    touchMove(6, 6);
    touchCancel();
    EXPECT_EQ(heard_, (Heard{"top:began", "mid:began", "low:began", "mid:moved", "low:moved",
                             "mid:cancelled", "low:cancelled"}));
    EXPECT_EQ(director().getEventDispatcher().activeTouchCount(), 0u);
}

TEST_F(InputTest, TouchCarriesLocationsInDesignPoints) {
    Ref<Node> n = Node::create();
    scene_->addChild(n);
    std::vector<Touch> seen;
    Ref<TouchListener> l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t) {
        // Copies are stored, so each phase can be checked after the gesture without relying on the
        // pointer staying valid.
        seen.push_back(*t);
        return true;
    };
    l->onTouchMoved = [&](Touch* t) { seen.push_back(*t); };
    l->onTouchEnded = [&](Touch* t) { seen.push_back(*t); };
    director().getEventDispatcher().addTouchListener(l, n);
    touchDown(10, 20, 3);
    touchMove(15, 22, 3);
    touchUp(30, 40, 3);
    ASSERT_EQ(seen.size(), 3u);
    // The delta is measured from the previous event: (15, 22) less (10, 20) gives (5, 2). The
    // start location stays at the first touch through to the end.
    EXPECT_EQ(seen[1].getDelta(), Vec2(5, 2));
    EXPECT_EQ(seen[2].id, 3);
    EXPECT_EQ(seen[2].getLocation(), Vec2(30, 40));
    EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(15, 22));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(10, 20));
}

// The bands beside the design area are outside the game: a touch that begins there reaches no
// listener and its later moves and end are dropped with it; a touch that begins inside keeps its
// listeners wherever it moves.
TEST_F(InputTest, TouchesThatBeginOutsideTheDesignAreaReachNothing) {
    Ref<Node> n = Node::create();
    scene_->addChild(n);
    listen(n, "n");
    // One point beyond each edge of the 960 x 640 area. The -0.5 would pass as inside if it were
    // cut to a whole number.
    for (Vec2 outside : {Vec2(-1, 300), Vec2(961, 300), Vec2(480, -0.5f), Vec2(480, 641)}) {
        touchDown(outside.x, outside.y);
        // The finger moves to the middle of the area and lifts there, yet stays unheard: only
        // where it began counts.
        touchMove(480, 320);
        touchUp(480, 320);
    }
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(director().getEventDispatcher().activeTouchCount(), 0u);
    touchDown(0, 0); // the design area's own corner is inside
    touchMove(-100, 300);
    touchUp(-150, 300);
    EXPECT_EQ(heard_, (Heard{"n:began", "n:moved", "n:ended"}));
}

TEST_F(InputTest, OnlyEnabledListenersOfRunningNodesHear) {
    Ref<Node> outside = Node::create(); // never added to the scene
    Ref<Node> inside = Node::create();
    scene_->addChild(inside);
    listen(outside, "outside");
    Ref<TouchListener> l = listen(inside, "inside");
    // Here the node is in the scene and only the listener is off, so each of the two conditions is
    // tested alone.
    l->setEnabled(false);
    tap(1, 1);
    EXPECT_TRUE(heard_.empty());
    l->setEnabled(true);
    tap(1, 1);
    EXPECT_EQ(heard_, (Heard{"inside:began", "inside:ended"}));

    // A null listener or a null node is logged and the call returns; neither stops the test.
    director().getEventDispatcher().addTouchListener(nullptr, inside);
    director().getEventDispatcher().addTouchListener(TouchListener::create(), nullptr);
    EXPECT_TRUE(logs().contains("EventDispatcher::addTouchListener: null listener"));
    EXPECT_TRUE(logs().contains("EventDispatcher::addTouchListener: null node"));
}

TEST_F(InputTest, CallbacksMayRemoveTheirOwnNodeOrOtherListeners) {
    bool topGone = false;
    Ref<Node> low = Node::create(), mid = Node::create();
    scene_->addChild(low);
    scene_->addChild(mid);
    {
        // The block ends the test's own counts on the node and its listener, which leaves the
        // scene's as the last one on the node.
        Ref<Node> top = makeRef<Probe>(&topGone);
        scene_->addChild(top);
        // A raw pointer, because a Ref captured by the node's own listener would keep the node
        // alive and it would not die in the callback.
        Node* t = top.get();
        Ref<TouchListener> l = TouchListener::create();
        l->onTouchBegan = [this, t](Touch*) {
            heard_.push_back("top:began");
            t->removeFromParent(); // its last owner: it dies here, listener and all
            return true;
        };
        l->onTouchEnded = [this](Touch*) { heard_.push_back("top:ended"); };
        director().getEventDispatcher().addTouchListener(l, top);
    }
    Ref<TouchListener> lowListener = listen(low, "low");
    Ref<TouchListener> midListener = TouchListener::create();
    midListener->onTouchBegan = [&](Touch*) {
        heard_.push_back("mid:began");
        director().getEventDispatcher().removeListener(lowListener.get());
        return false;
    };
    director().getEventDispatcher().addTouchListener(midListener, mid);

    tap(1, 1);
    EXPECT_TRUE(topGone);
    // Top claimed but died, so its end is not heard. Low was removed while the same began was
    // still going round, before its turn came.
    EXPECT_EQ(heard_, (Heard{"top:began", "mid:began"}));
}

TEST_F(InputTest, ClaimerDestroyedMidGestureHearsNoMore) {
    bool gone = false;
    Ref<Node> keeper = Node::create();
    scene_->addChild(keeper);
    listen(keeper, "keeper");
    {
        Ref<Node> n = makeRef<Probe>(&gone);
        scene_->addChild(n);
        listen(n, "doomed");
    }
    touchDown(1, 1);
    // The test holds no Ref to the node, so it is reached as the last child added.
    scene_->getChildren().back()->removeFromParent();
    EXPECT_TRUE(gone);
    touchMove(2, 2);
    touchUp(2, 2);
    EXPECT_EQ(heard_, (Heard{"doomed:began", "keeper:began", "keeper:moved", "keeper:ended"}));
}

// A scene that stops settles the fingers it holds as cancelled, at the switch; its listeners hear
// nothing afterwards, through the fade or after it.
TEST_F(InputTest, AGestureOfAStoppingSceneIsCancelledAtTheSwitchWhileNewTouchesWaitForTheFade) {
    Ref<Node> old = Node::create();
    scene_->addChild(old);
    listen(old, "old");
    Ref<Scene> next = Scene::create();
    Ref<Node> fresh = Node::create();
    next->addChild(fresh);
    listen(fresh, "fresh");
    int keys = 0;
    Ref<KeyListener> k = KeyListener::create();
    k->onKeyReleased = [&](KeyCode) { ++keys; };
    director().getEventDispatcher().addKeyListener(k, fresh);

    touchDown(1, 1);
    touchDown(5, 5, 2);
    touchMove(2, 2);
    director().replaceScene(next, 0.5f);
    // The switch waits for the next frame, so the cancels are heard only after this step.
    frames(1);
    ASSERT_TRUE(director().isInTransition());
    // Two fingers were held, so the one listener is cancelled twice, once for each.
    EXPECT_EQ(heard_,
              (Heard{"old:began", "old:began", "old:moved", "old:cancelled", "old:cancelled"}));
    heard_.clear();
    touchDown(3, 3, 1); // dropped
    touchMove(4, 4, 1);
    touchUp(4, 4, 1);
    pressBack(); // dropped too
    // These belong to the fingers already cancelled; their late moves, lifts and cancels must not
    // be heard again.
    touchMove(2, 2);
    touchUp(2, 2);
    touchCancel(2);
    EXPECT_EQ(heard_, Heard{});
    EXPECT_EQ(keys, 0);

    advance(0.5);
    ASSERT_FALSE(director().isInTransition());
    heard_.clear();
    tap(1, 1);
    pressBack();
    EXPECT_EQ(heard_, (Heard{"fresh:began", "fresh:ended"}));
    EXPECT_EQ(keys, 1);
}

// Without a switch too: a claimer whose node left the scene mid-gesture hears nothing more of it.
TEST_F(InputTest, AClaimerThatStopsMidGestureHearsNoMore) {
    Ref<Node> keeper = Node::create(), leaver = Node::create();
    scene_->addChild(keeper);
    scene_->addChild(leaver);
    listen(keeper, "keeper");
    listen(leaver, "leaver");
    touchDown(1, 1);
    // The test still holds a Ref, so this node stays alive; leaving the scene is enough to end its
    // part in the gesture.
    leaver->removeFromParent();
    touchMove(2, 2);
    touchUp(2, 2);
    EXPECT_EQ(heard_, (Heard{"leaver:began", "keeper:began", "keeper:moved", "keeper:ended"}));
}

TEST_F(InputTest, ListenerOutlivesItsNodeChangingParent) {
    Ref<Node> holder = Node::create();
    Ref<Node> item = Node::create();
    scene_->addChild(holder);
    holder->addChild(item);
    listen(item, "item");
    item->removeFromParent(); // with cleanup: actions and timers go, the listener stays
    tap(1, 1);
    EXPECT_TRUE(heard_.empty()); // out of the scene: deaf
    // The listener is not registered a second time; being back in the scene is enough for it to
    // hear again.
    scene_->addChild(item);
    tap(1, 1);
    EXPECT_EQ(heard_, (Heard{"item:began", "item:ended"}));
}

TEST_F(InputTest, ASecondBeganForADownFingerCancelsTheFirstGesture) {
    Ref<Node> n = Node::create();
    scene_->addChild(n);
    listen(n, "n");
    touchDown(1, 1);
    // With no lift in between, the old gesture is settled before the new one begins, so the single
    // lift below ends only the second.
    touchDown(2, 2);
    touchUp(2, 2);
    EXPECT_EQ(heard_, (Heard{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

TEST_F(InputTest, CallbackMayReplaceTheSceneMidDispatch) {
    Ref<Node> n = Node::create();
    scene_->addChild(n);
    Ref<TouchListener> l = TouchListener::create();
    l->onTouchBegan = [](Touch*) { return true; };
    l->onTouchEnded = [this](Touch*) {
        director().replaceScene(Scene::create());
        scene_.reset(); // the test's count goes; the director still runs it this frame
    };
    director().getEventDispatcher().addTouchListener(l, n);
    // This pointer is only compared, never followed, since the scene may be gone by the end. The
    // new scene is created while the old one still runs, so the two addresses cannot coincide.
    Scene* before = runningScene();
    tap(1, 1);
    EXPECT_EQ(runningScene(), before);
    frames(1);
    EXPECT_NE(runningScene(), before);
}

// The layer's virtual handlers, wired by enableTouchHandlers and setKeypadEnabled.
class RecordingLayer : public Layer {
  public:
    // Claiming is what lets the end of the touch reach this layer.
    bool onTouchBegan(Touch*) override {
        events.push_back("began");
        return true;
    }
    void onTouchEnded(Touch*) override { events.push_back("ended"); }
    void onKeyReleased(KeyCode key) override {
        events.push_back(key == KeyCode::Back ? "back" : "key");
    }
    std::vector<std::string> events;
};

TEST_F(InputTest, LayerHandlersAndBackKey) {
    Ref<RecordingLayer> layer = createLayer<RecordingLayer>();
    scene_->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    layer->enableTouchHandlers(true);
    layer->enableTouchHandlers(true); // replaces the first: heard once
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(layer->isKeypadEnabled());
    tap(5, 5);
    pressBack();
    EXPECT_EQ(layer->events, (Heard{"began", "ended", "back"}));

    // Touches and keys are switched off separately, so both are tried again and the three earlier
    // events must remain the only ones.
    layer->disableTouchHandlers();
    layer->setKeypadEnabled(false);
    tap(5, 5);
    pressBack();
    EXPECT_EQ(layer->events.size(), 3u);
}

} // namespace
} // namespace engine
