// Actions on nodes of a running scene: timing across sequences and repeats, exact end values,
// zero-duration steps, easing, and call-backs that change the tree while actions step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "destruction_probe.h"
#include "engine_test.h"

namespace engine {
namespace {

using Probe = testing::DestructionProbe;

// Drives actions through the director in frames of a fixed length, so that each expected position,
// scale or opacity can be worked out from the number of frames run. SetUp() puts a scene on the
// director and spends one zero-length frame, after which a node added to it is running. A test
// then starts actions on node_ or on further nodes from addNode(), advances time with step() and
// reads the nodes back. The scene owns those nodes, and the raw pointers to them hold only while
// they stay in the tree.
class ActionTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
        // A frame of no length brings the scene up without spending time that the tests would have
        // to count; the assertion below confirms that new children are then running.
        director().frame(0);
        node_ = addNode();
        ASSERT_TRUE(node_->isRunning());
    }

    // Frames of exactly dt each, straight through the director: timers, then actions.
    void step(float dt, int count = 1) {
        for (int i = 0; i < count; ++i)
            director().frame(dt);
    }

    // The returned pointer owns nothing: the scene's reference keeps the node alive once n goes
    // out of scope.
    Node* addNode() {
        Ref<Node> n = Node::create();
        scene_->addChild(n);
        return n;
    }

    Ref<Scene> scene_;
    Node* node_ = nullptr;
};

TEST_F(ActionTest, LoopOfA54SecondCycleDoesNotDriftOverAThousandRounds) {
    // Frame times that divide the legs evenly and ones that leave time over at every turn.
    for (float dt : {1.0f / 60.0f, 0.016f, 0.023f}) {
        SCOPED_TRACE(dt);
        // The loop of the previous round never ends by itself and would go on moving the same
        // node.
        node_->stopAllActions();
        node_->setPosition(0, 0);
        node_->runAction(RepeatForever::create(Sequence::create(
            {MoveTo::create(2.7f, Vec2(100, 0)), MoveTo::create(2.7f, Vec2(0, 0))})));
        // The extra 1.35 s stop the run half way along the first leg, near x = 50, where the node
        // moves about 37 units a second. There the tolerance of 0.05 allows a drift of only about
        // 1.4 ms after 1000 cycles.
        const int frameCount = static_cast<int>(std::floor((1000 * 5.4 + 1.35) / dt));
        step(dt, frameCount);
        const double leg = 2.7f;
        // The expected phase comes from the same float values the actions were given, widened to
        // double. The decimal 0.016 would differ slightly from 0.016f, and over hundreds of
        // thousands of frames that difference adds up.
        const double phase = std::fmod(frameCount * double(dt), 2 * leg);
        // On the way back x falls from 100 to 0: at one and a half legs this gives 100 * (2 - 1.5)
        // = 50.
        const double expected = phase < leg ? 100 * phase / leg : 100 * (2 - phase / leg);
        EXPECT_NEAR(node_->getPositionX(), expected, 0.05);
        EXPECT_EQ(node_->getPositionY(), 0.0f);
    }
}

// Each round goes to (50, 20) and then back by (40, 10), so every round ends on (10, 10) wherever
// it began. The repeat with all its parts counts as one running action.
TEST_F(ActionTest, RepeatOfASequenceEndsExactlyAndOnTime) {
    node_->setPosition(3, 4);
    node_->runAction(Repeat::create(
        Sequence::create({MoveTo::create(0.3f, Vec2(50, 20)), ScaleTo::create(0.2f, 1.3f),
                          MoveBy::create(0.25f, Vec2(-40, -10))}),
        7));
    // 7 rounds of 0.75 s are 5.25 s: 328.125 frames of 0.016 s, so the 329th frame ends it.
    step(0.016f, 328);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    // At 5.248 s the last move still has 0.002 s to go, which leaves x at about 10.3.
    EXPECT_NE(node_->getPosition(), Vec2(10, 10));
    step(0.016f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // These comparisons have no tolerance: the end must be the target value itself, not a sum of
    // steps that comes close to it.
    EXPECT_EQ(node_->getPositionX(), 10.0f);
    EXPECT_EQ(node_->getPositionY(), 10.0f);
    EXPECT_EQ(node_->getScale(), 1.3f);
    EXPECT_EQ(node_->getScaleY(), 1.3f);
}

TEST_F(ActionTest, ZeroDurationActionsAllCompleteInTheFirstStepInOrder) {
    std::vector<std::string> order;
    int repeated = 0;
    Vec2 seenPosition;
    // The starting values of seenVisible and seenOpacity are not the expected ones, so a call-back
    // that never ran would fail the checks.
    bool seenVisible = true;
    uint8_t seenOpacity = 0;
    // The call-back with the node stands in the middle and records what the move, the hide and the
    // fade before it have already done. The empty sequence near the end must let the chain pass to
    // its last step.
    node_->runAction(Sequence::create({
        CallFunc::create([&] { order.push_back("first"); }),
        MoveTo::create(0, Vec2(5, 5)),
        DelayTime::create(0),
        Hide::create(),
        FadeTo::create(0, 40),
        CallFuncN::create([&](Node* n) {
            seenPosition = n->getPosition();
            seenVisible = n->isVisible();
            seenOpacity = n->getOpacity();
        }),
        Repeat::create(CallFunc::create([&] { ++repeated; }), 3),
        Spawn::create({ScaleTo::create(0, 2.0f), RotateBy::create(0, 45)}),
        Sequence::create({}),
        CallFunc::create([&] { order.push_back("last"); }),
    }));
    step(0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(seenPosition, Vec2(5, 5));
    EXPECT_FALSE(seenVisible);
    EXPECT_EQ(seenOpacity, 40);
    // All three rounds of the instant action fit into the single step.
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(node_->getScale(), 2.0f);
    EXPECT_EQ(node_->getRotation(), 45.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TimeLeftOverByAFinishedStepGoesToTheNextWithinTheSameFrame) {
    // Each chain spends 0.05 s, then moves x from 0 to 30; frames are 0.03 s. In frame 2 (0.06 s)
    // the move must already have had 0.01 s of its 0.1 s; frame 5 (0.15 s) ends it.
    struct Case {
        const char* name;
        // Each case builds its action only when its turn comes, so no action is shared between
        // cases.
        std::function<Ref<Action>()> make;
    };
    // The first part lasts 0.05 s in every case: the spawn by its longer delay, the repeat as 2 x
    // 0.025 s, the eased delay by the duration it wraps. In the repeat, time left over also passes
    // between rounds, as the first ends 0.005 s before frame 1 does.
    const Case cases[] = {
        {"sequence",
         [] {
             return Sequence::create({DelayTime::create(0.05f), MoveTo::create(0.1f, Vec2(30, 0))});
         }},
        {"spawn ends with its longest child",
         [] {
             return Sequence::create(
                 {Spawn::create({DelayTime::create(0.02f), DelayTime::create(0.05f)}),
                  MoveTo::create(0.1f, Vec2(30, 0))});
         }},
        {"repeat rounds",
         [] {
             return Sequence::create(
                 {Repeat::create(DelayTime::create(0.025f), 2), MoveTo::create(0.1f, Vec2(30, 0))});
         }},
        {"eased delay",
         [] {
             return Sequence::create({EaseQuadInOut::create(DelayTime::create(0.05f)),
                                      MoveTo::create(0.1f, Vec2(30, 0))});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node_->setPosition(0, 0);
        node_->runAction(c.make());
        step(0.03f, 2);
        // 0.01 s of 0.1 s is a tenth of the way to 30. A move that began only with the next frame
        // would still be at 0.
        EXPECT_NEAR(node_->getPositionX(), 3.0f, 1e-3f);
        step(0.03f, 2);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
        step(0.03f);
        EXPECT_EQ(node_->getPositionX(), 30.0f);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, EasedMovesAndScalesEndExactlyOnTheirTargets) {
    struct Case {
        const char* name;
        std::function<Ref<ActionInterval>(Ref<ActionInterval>)> wrap;
        // The part-way check uses the same curve function as its expectation, so it shows that the
        // action applies the curve, not that the curve's formula is right.
        std::function<float(float)> curve;
    };
    const Case cases[] = {
        {"linear", [](Ref<ActionInterval> a) { return a; }, [](float t) { return t; }},
        {"quadratic in-out",
         [](Ref<ActionInterval> a) { return Ref<ActionInterval>(EaseQuadInOut::create(a)); },
         [](float t) { return ease::quadInOut(t); }},
        {"elastic in 0.3",
         [](Ref<ActionInterval> a) { return Ref<ActionInterval>(EaseElasticIn::create(a, 0.3f)); },
         [](float t) { return ease::elasticIn(t, 0.3f); }},
        {"elastic out 0.3",
         [](Ref<ActionInterval> a) { return Ref<ActionInterval>(EaseElasticOut::create(a, 0.3f)); },
         [](float t) { return ease::elasticOut(t, 0.3f); }},
        {"elastic out 0.45",
         [](Ref<ActionInterval> a) {
             return Ref<ActionInterval>(EaseElasticOut::create(a, 0.45f));
         },
         [](float t) { return ease::elasticOut(t, 0.45f); }},
        {"elastic in-out 0.3",
         [](Ref<ActionInterval> a) {
             return Ref<ActionInterval>(EaseElasticInOut::create(a, 0.3f));
         },
         [](float t) { return ease::elasticInOut(t, 0.3f); }},
    };
    // With such fractions, start + (target - start) need not round back to target in float, so the
    // exact checks at the end hold only if the last step lands on the target itself.
    const Vec2 start(17.3f, -4.1f), target(123.456f, 26.529907f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New nodes for each case start at scale 1, which the expected scale below relies on.
        Node* mover = addNode();
        Node* grower = addNode();
        mover->setPosition(start);
        mover->runAction(c.wrap(MoveTo::create(0.7f, target)));
        grower->runAction(c.wrap(ScaleTo::create(0.7f, 1.1f, 1.3f)));
        // 0.7 s is 43.75 frames of 0.016 s. Part way, the move follows the curve.
        step(0.016f, 20);
        // 20 frames are 0.32 s, so t is about 0.457.
        const float t = static_cast<float>(20 * double(0.016f) / double(0.7f));
        EXPECT_NEAR(mover->getPositionX(), start.x + (target.x - start.x) * c.curve(t), 1e-3f);
        EXPECT_NEAR(grower->getScaleY(), 1 + 0.3f * c.curve(t), 1e-5f);
        // 44 frames in all make 0.704 s, just past the end.
        step(0.016f, 24);
        EXPECT_EQ(mover->getPositionX(), target.x);
        EXPECT_EQ(mover->getPositionY(), target.y);
        EXPECT_EQ(grower->getScaleX(), 1.1f);
        EXPECT_EQ(grower->getScaleY(), 1.3f);
        EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, RotateToTurnsTheShorterWayAndEndsOnTheGivenAngle) {
    struct Case {
        float from, to, halfway;
    };
    // The halfway values follow from the start angle brought into one turn: 720 counts as 0 and
    // passes 45 on the way to 90, while -30 counts as 330 and passes 315 on the way to 300, the
    // same direction as -60.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 90, 45}, {-30, -60, 315}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        node_->setRotation(c.from);
        node_->runAction(RotateTo::create(0.2f, c.to));
        step(0.01f, 10);
        EXPECT_NEAR(node_->getRotation(), c.halfway, 1e-3f);
        step(0.01f, 10);
        // The turn from 350 to 10 passes 360, yet the node must finally read 10 and not 370.
        EXPECT_EQ(node_->getRotation(), c.to);
    }
}

TEST_F(ActionTest, FadesStartFromTheCurrentOpacity) {
    node_->setOpacity(100);
    node_->runAction(FadeIn::create(0.1f));
    step(0.01f, 5);
    // Half way from 100 to 255 is 177.5, so the tolerance of 1 admits rounding either way.
    EXPECT_NEAR(node_->getOpacity(), 178, 1);
    step(0.01f, 5);
    EXPECT_EQ(node_->getOpacity(), 255);
    // The second fade must take its start from the opacity the first one leaves, not from the
    // opacity when the sequence was created.
    node_->runAction(Sequence::create({FadeOut::create(0.1f), FadeTo::create(0.1f, 128)}));
    step(0.01f, 10);
    EXPECT_EQ(node_->getOpacity(), 0);
    step(0.01f, 10);
    EXPECT_EQ(node_->getOpacity(), 128);
}

TEST_F(ActionTest, NodeMayRemoveItselfFromItsOwnCallback) {
    struct Case {
        const char* name;
        // The call-backs run after start has returned. Capturing its reference parameters by
        // reference is still valid, because they refer to the variables of the loop below, which
        // outlive the frames of that case.
        std::function<void(Node*, bool& ranAfterRemoval, const bool& destroyed,
                           bool& aliveInCallback)>
            start;
    };
    const Case cases[] = {
        {"call-back with the node",
         [](Node* n, bool& ranAfter, const bool& destroyed, bool& alive) {
             n->runAction(
                 Sequence::create({DelayTime::create(0.02f), CallFuncN::create([&](Node* self) {
                                       self->removeFromParent();
                                       // The tree has just given up its reference, but the node
                                       // must live until its call-back returns.
                                       alive = !destroyed && self->getParent() == nullptr;
                                   }),
                                   CallFunc::create([&] { ranAfter = true; })}));
         }},
        {"remove-self action",
         [](Node* n, bool& ranAfter, const bool& destroyed, bool& alive) {
             // This action has no call-back to look from, so alive is set beforehand and the case
             // rests on destroyed and ranAfter.
             alive = !destroyed;
             n->runAction(Sequence::create({DelayTime::create(0.02f), RemoveSelf::create(),
                                            CallFunc::create([&] { ranAfter = true; })}));
         }},
        {"timer call-back",
         [](Node* n, bool& ranAfter, const bool& destroyed, bool& alive) {
             // This chain would fire after 1 s if the removal left the node's actions behind.
             n->runAction(Sequence::create(
                 {DelayTime::create(1.0f), CallFunc::create([&] { ranAfter = true; })}));
             // The pointer n is captured by value because the parameter itself is gone when the
             // timer fires.
             n->schedule(
                 [n, &destroyed, &alive](float) {
                     n->removeFromParent();
                     // Removal has already dropped the timer whose call-back is still running, and
                     // the node must survive that too.
                     alive = !destroyed && !n->isScheduled("bye");
                 },
                 0.02f, "bye");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false, ranAfter = false, alive = false;
        Node* sibling = addNode();
        // The sibling shows that removing one target in mid-walk does not cost another its steps.
        sibling->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
        {
            // The inner block lets go of the test's own reference before any frame runs; otherwise
            // the probe could not be destroyed by its removal.
            Ref<Probe> probe = makeRef<Probe>(&destroyed);
            scene_->addChild(probe);
            c.start(probe, ranAfter, destroyed, alive);
        }
        // Both the delay and the timer interval are 0.02 s, so the removal falls in the second
        // frame.
        step(0.01f, 2);
        EXPECT_TRUE(alive);
        EXPECT_TRUE(destroyed);
        // Two more seconds take the run well past the 1 s mark of the timer case's chain.
        step(0.01f, 200);
        EXPECT_FALSE(ranAfter);
        // The manager went on with the rest of the frame and the frames after.
        EXPECT_EQ(sibling->getPositionX(), 100.0f);
    }
}

TEST_F(ActionTest, CallbackMayDestroyANodeWhoseActionsComeLater) {
    bool destroyed = false;
    Probe* raw = nullptr;
    {
        Ref<Probe> victim = makeRef<Probe>(&destroyed);
        scene_->addChild(victim);
        // A bare pointer, so that the scene alone keeps the victim alive and the call-back's
        // removal destroys it.
        raw = victim;
    }
    node_->runAction(Sequence::create(
        {DelayTime::create(0.02f), CallFunc::create([&] { raw->removeFromParent(); })}));
    // Started after the action of node_, so in frame 2 the walk has yet to reach this target when
    // it is destroyed. The remaining three frames must pass without stepping it.
    raw->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    step(0.01f, 5);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionTest, ReleasingAFinishedActionMayDestroyANodeThatHasActions) {
    // The call-back holds the only reference to a node outside the tree whose own (waiting)
    // actions are in the manager; letting the finished call-back go destroys that node, whose
    // destructor calls back into the manager.
    bool destroyed = false;
    {
        Ref<Probe> held = makeRef<Probe>(&destroyed);
        held->runAction(RepeatForever::create(DelayTime::create(0.1f)));
        // The lambda's copy of held becomes the last reference when the block ends, so the node's
        // life now hangs on the finished action being released.
        node_->runAction(CallFunc::create([held] {}));
    }
    EXPECT_FALSE(destroyed);
    step(0.01f);
    EXPECT_TRUE(destroyed);
    // One more frame shows that the manager still works after a destructor called into it during
    // its own clean-up.
    step(0.01f);
}

TEST_F(ActionTest, CallbackMayStopOtherActionsByTagOrPointer) {
    Node* other = addNode();
    // The call-back captures this variable by reference and reads it in frame 10, long after it is
    // set below.
    Action* byPointer = nullptr;
    // node_ runs first, so its call-back comes before other's actions in the walk.
    node_->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                           other->stopActionByTag(7);
                                           other->stopAction(byPointer);
                                       })}));
    Ref<Action> byTag = MoveBy::create(1.0f, Vec2(100, 0));
    byTag->setTag(7);
    other->runAction(byTag);
    byPointer = other->runAction(MoveBy::create(1.0f, Vec2(0, 100)));
    Action* kept = other->runAction(RotateBy::create(1.0f, 100));
    step(0.01f, 20);
    // Stopped in frame 10 before they stepped in it: nine steps of 1 each.
    EXPECT_NEAR(other->getPositionX(), 9.0f, 1e-3f);
    EXPECT_NEAR(other->getPositionY(), 9.0f, 1e-3f);
    // The action that was not stopped keeps all its 20 steps of 1 degree, including the one in the
    // frame where its neighbours were stopped.
    EXPECT_NEAR(other->getRotation(), 20.0f, 1e-3f);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(kept->getTarget(), other);
}

TEST_F(ActionTest, ActionsAddedDuringAnUpdateTakeAZeroTimeStepInTheSameFrame) {
    // A call-back in the walk starts actions on a target walked before it, on its own node and on
    // one walked after it: the instant parts show in that very frame (a window that pops up from
    // nothing is never drawn at full size first), while time runs for them from the next frame.
    Node* before = addNode();
    Node* after = addNode();
    Node* paused = addNode();
    // The endless delays on before and after only fix their places in the walk, on either side of
    // node_.
    before->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    bool chainDone = false;
    node_->runAction(CallFunc::create([&] {
        before->runAction(
            Sequence::create({ScaleTo::create(0, 0.0f), ScaleTo::create(0.1f, 1.0f)}));
        node_->runAction(MoveBy::create(0.1f, Vec2(0, 10)));
        after->runAction(FadeTo::create(0, 0));
        // Started from a first step in turn: still this frame.
        after->runAction(CallFunc::create(
            [&] { after->runAction(CallFunc::create([&] { chainDone = true; })); }));
        paused->runAction(Hide::create());
    }));
    after->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    paused->pause();
    step(0.01f);
    // Had the instant part waited a frame, the scale would still read 1 here.
    EXPECT_EQ(before->getScale(), 0.0f);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
    EXPECT_EQ(after->getOpacity(), 0);
    EXPECT_TRUE(chainDone);
    EXPECT_TRUE(paused->isVisible()); // a paused target waits, as ever
    step(0.01f);
    // The first frame that carries time gives each of the two 0.1 s actions 0.01 s, a tenth of its
    // way.
    EXPECT_NEAR(before->getScale(), 0.1f, 1e-5f);
    EXPECT_NEAR(node_->getPositionY(), 1.0f, 1e-5f);
    paused->resume();
    step(0.01f);
    EXPECT_FALSE(paused->isVisible());
}

TEST_F(ActionTest, CallbackThatStartsItselfAgainRunsABoundedNumberOfTimesAFrame) {
    int calls = 0;
    // A named std::function, because the lambda must be able to refer to itself to queue its next
    // call.
    std::function<void()> again = [&] {
        ++calls;
        node_->runAction(CallFunc::create(again));
    };
    node_->runAction(CallFunc::create(again));
    step(0.01f);
    const int firstFrame = calls;
    // More than one call shows that actions added in a first step get theirs in the same frame;
    // the upper limit shows that such a chain cannot keep the frame from ending.
    EXPECT_GT(firstFrame, 1);
    EXPECT_LT(firstFrame, 100);
    step(0.01f);
    EXPECT_GT(calls, firstFrame); // the rest waited for the next frame
    // The chain never ends by itself, and its queued call-back refers to local variables of this
    // test.
    node_->stopAllActions();
}

TEST_F(ActionTest, CallbackThatRestartsItsNodeEndsTheOldChain) {
    bool ranAfter = false;
    // The call-back stops the very sequence it runs in. The rest of that sequence must not follow,
    // and the new move must not be swept away with it.
    node_->runAction(Sequence::create({CallFuncN::create([](Node* n) {
                                           n->stopAllActions();
                                           n->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
                                       }),
                                       CallFunc::create([&] { ranAfter = true; })}));
    step(0.01f);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    // In the frame that started it the move took only a step of zero time, so it needs ten full
    // frames for its 0.1 s.
    step(0.01f, 10);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
}

TEST_F(ActionTest, TargetsStepInTheOrderTheyFirstRanAnAction) {
    std::string order;
    Node* a = addNode();
    Node* b = addNode();
    // The pointer s is copied because it is a parameter of mark, while order must be the test's
    // own string.
    auto mark = [&](const char* s) { return CallFunc::create([&order, s] { order += s; }); };
    b->runAction(mark("b1"));
    a->runAction(mark("a1"));
    b->runAction(mark("b2"));
    node_->runAction(mark("n1"));
    step(0.01f);
    // The actions are grouped by target: b2 runs before a1 although it was added later. The order
    // of the children plays no part, as node_ is the oldest child and comes last.
    EXPECT_EQ(order, "b1b2a1n1");
}

TEST_F(ActionTest, PausingOneNodeFreezesItsActionsAndTimersOnly) {
    Node* other = addNode();
    int ticks = 0;
    node_->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node_->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    other->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    step(0.01f, 20);
    node_->pause();
    const float frozenAt = node_->getPositionX();
    EXPECT_NEAR(frozenAt, 20.0f, 1e-3f);
    step(0.01f, 50);
    // No tolerance, since a paused node must not move at all; the two ticks below are those of the
    // first 0.2 s.
    EXPECT_EQ(node_->getPositionX(), frozenAt);
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(other->getPositionX(), 70.0f, 1e-3f);
    // An action started while paused waits as well.
    node_->runAction(RotateBy::create(0.1f, 90));
    step(0.01f, 5);
    EXPECT_EQ(node_->getRotation(), 0.0f);
    node_->resume();
    // Before the pause the move had 20 frames, so 79 more bring it to 0.99 s. The rotation has
    // long finished by then, which leaves one action.
    step(0.01f, 79);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step(0.01f);
    EXPECT_EQ(node_->getPositionX(), 100.0f);
    EXPECT_EQ(node_->getRotation(), 90.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // Ten ticks match 1 s of unpaused time; the 55 paused frames are neither counted nor made up
    // for.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(other->getPositionX(), 100.0f);
}

TEST_F(ActionTest, AnimateShowsFrameIFromTimeIOverN) {
    Image image;
    image.width = 32;
    image.height = 8;
    // Four bytes a pixel. The content does not matter, because the frames are told apart by their
    // pointers and not by their pixels.
    image.rgba.assign(size_t(32 * 8 * 4), 255);
    Ref<Texture> texture = Texture::create(std::move(image), "test-animation-strip");
    Ref<Animation> animation = Animation::create(0.1f);
    for (int i = 0; i < 4; ++i)
        animation->addSpriteFrame(
            SpriteFrame::create(texture, Rect(float(i * 8), 0, 8, 8), false, Vec2(), Size(8, 8)));
    ASSERT_EQ(animation->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    // Gives the index of the frame the sprite now holds, or -1 if it holds none of the four.
    auto frameShown = [&](Sprite* s) {
        for (size_t i = 0; i < 4; ++i)
            if (s->getSpriteFrame() == animation->getFrames()[i]) return int(i);
        return -1;
    };
    Ref<Sprite> once = Sprite::create();
    Ref<Sprite> looped = Sprite::create();
    scene_->addChild(once);
    scene_->addChild(looped);
    once->runAction(Animate::create(animation));
    looped->runAction(RepeatForever::create(Animate::create(animation)));
    // (frames of 0.01 s run so far, frame shown by the single run, by the loop)
    const int checks[][3] = {{1, 0, 0},  {9, 0, 0},  {10, 1, 1}, {25, 2, 2},
                             {39, 3, 3}, {40, 3, 0}, {50, 3, 1}};
    int ran = 0;
    for (const auto& check : checks) {
        // The counts in the table are totals, so only the difference is stepped.
        step(0.01f, check[0] - ran);
        ran = check[0];
        SCOPED_TRACE(ran);
        EXPECT_EQ(frameShown(once), check[1]);
        EXPECT_EQ(frameShown(looped), check[2]);
    }
    EXPECT_EQ(once->getNumberOfRunningActions(), 0u);
    // On a node that is not a sprite nothing is shown, but the time runs all the same.
    node_->runAction(Animate::create(animation));
    step(0.01f, 40);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, NullInputsAreLoggedAndHarmless) {
    struct Case {
        const char* message;
        std::function<Ref<Action>()> make;
    };
    const Case cases[] = {
        {"Sequence: null action skipped",
         [] {
             return Sequence::create({MoveBy::create(0.05f, Vec2(1, 0)), nullptr});
         }},
        // clang-format off
        {"Spawn: null action skipped", [] { return Spawn::create({nullptr, MoveBy::create(0.05f, Vec2(1, 0))}); }},
        {"Repeat: null action", [] { return Repeat::create(nullptr, 3); }},
        {"RepeatForever: null action", [] { return RepeatForever::create(nullptr); }},
        {"EaseAction: null action", [] { return EaseElasticOut::create(nullptr); }},
        {"Animate: null animation", [] { return Animate::create(nullptr); }},
        // clang-format on
        {"Animation: null sprite frame skipped",
         [] {
             // The only frame is skipped, so this also runs an animation that has no frames at
             // all.
             Ref<Animation> animation = Animation::create(0.1f);
             animation->addSpriteFrame(nullptr);
             return Animate::create(animation);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        logs().clear();
        node_->runAction(c.make());
        // Exactly one error means that creating the action logged its message and that running the
        // result added no second one.
        ASSERT_EQ(logs().count(LogLevel::Error), 1u);
        EXPECT_TRUE(logs().contains(c.message));
        // These 0.1 s outlast the 0.05 s moves. Even the endless repeat must end when it has
        // nothing to repeat.
        step(0.01f, 10);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
    logs().clear();
    // Straight to the manager, so that a null target can be given as well, which a call on a node
    // could not express.
    director().getActionManager().addAction(nullptr, node_, false);
    director().getActionManager().addAction(DelayTime::create(1), nullptr, false);
    EXPECT_TRUE(logs().contains("ActionManager::addAction: null action"));
    EXPECT_TRUE(logs().contains("ActionManager::addAction: null target"));
}

} // namespace
} // namespace engine
