// Nodes: geometry (bounding boxes, space conversions), the tree and its errors, and the life
// cycle that decides when a node's actions and timers advance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "destruction_probe.h"
#include "engine/render/draw_list.h"
#include "engine_test.h"

namespace engine {
namespace {

// A handle hands out its pointer, but a temporary one cannot: `Node* raw = Node::create();` would
// point at a node already gone.
static_assert(std::is_convertible_v<Ref<Node>&, Node*>);
static_assert(std::is_convertible_v<const Ref<Node>&, Node*>);
static_assert(!std::is_convertible_v<Ref<Node>, Node*>);
static_assert(!std::is_convertible_v<Ref<Node>&&, Node*>);

using Probe = testing::DestructionProbe;

void expectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

void expectVecNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct BoxCase {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected; // node of 100 x 50 at (200, 100)
};

class NodeTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }
    Ref<Scene> scene_;
};

TEST_F(NodeTest, BoundingBoxOfScaledRotatedAndAnchoredNodes) {
    const BoxCase cases[] = {
        // clang-format off
        {"lower-left anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"upper-right anchor", {1, 1}, 1, 1, 0, {100, 50, 100, 50}},
        {"centre, scaled 2", {0.5f, 0.5f}, 2, 2, 0, {100, 50, 200, 100}},
        {"centre, scaled 1 x 3", {0.5f, 0.5f}, 1, 3, 0, {150, 25, 100, 150}},
        {"centre, mirrored", {0.5f, 0.5f}, -1, 1, 0, {150, 75, 100, 50}},
        {"centre, quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        // clang-format on
        // Clockwise on screen: the content, hanging right of the anchor, swings below it.
        // clang-format off
        {"lower-left, quarter turn clockwise", {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
        {"lower-left, quarter turn anticlockwise", {0, 0}, 1, 1, -90, {150, 100, 50, 100}},
        {"lower-left, half turn", {0, 0}, 1, 1, 180, {100, 50, 100, 50}},
        // clang-format on
        {"centre, 45 degrees",
         {0.5f, 0.5f},
         1,
         1,
         45,
         {200 - 75 / std::sqrt(2.0f), 100 - 75 / std::sqrt(2.0f), 150 / std::sqrt(2.0f),
          150 / std::sqrt(2.0f)}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Node> n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setAnchorPoint(c.anchor);
        n->setPosition(200, 100);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectRectNear(n->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeTest, UnrotatedBoxesAndQuarterTurnsAreExact) {
    // The game compares boxes and positions with ==, so the simple cases must carry no rounding.
    Ref<Sprite> s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 64, 32));
    s->setPosition(916.77f, 541.89f);
    EXPECT_EQ(s->getBoundingBox(), Rect(916.77f - 32, 541.89f - 16, 64, 32));
    s->setRotation(180);
    EXPECT_EQ(s->getBoundingBox().origin, Vec2(916.77f - 32, 541.89f - 16));
}

TEST_F(NodeTest, ConvertsBetweenNodeParentAndWorldThroughANestedTree) {
    // scene > a (at 100,100, scale 2) > b (anchor centre, 40 x 20, at 10,20, quarter turn) > c
    Ref<Node> a = Node::create();
    a->setPosition(100, 100);
    a->setScale(2);
    Ref<Node> b = Node::create();
    b->setContentSize(Size(40, 20));
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    b->setPosition(10, 20);
    b->setRotation(90);
    Ref<Node> c = Node::create();
    c->setPosition(5, 0);
    scene_->addChild(a);
    a->addChild(b);
    b->addChild(c);

    // b's anchor (20, 10) sits at a's (10, 20), which is the world's (120, 140).
    expectVecNear(b->convertToWorldSpace(Vec2(20, 10)), Vec2(120, 140));
    expectVecNear(b->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 140));
    // One step right in b turns clockwise to one step down, scaled by 2 in the world.
    expectVecNear(b->convertToWorldSpace(Vec2(21, 10)), Vec2(120, 138));
    // c's origin is 5 to the right of b's origin, which lies at b's (0, 0).
    Vec2 bOrigin = b->convertToWorldSpace(Vec2(0, 0));
    expectVecNear(bOrigin, Vec2(100, 180));
    expectVecNear(c->convertToWorldSpace(Vec2()), Vec2(100, 170));
    // Round trips at every level.
    for (Node* n : {a.get(), b.get(), c.get()}) {
        Vec2 p(333.5f, 77.25f);
        expectVecNear(n->convertToWorldSpace(n->convertToNodeSpace(p)), p);
        expectVecNear(n->convertToWorldSpaceAR(n->convertToNodeSpaceAR(p)), p);
    }
    expectVecNear(b->convertToNodeSpaceAR(Vec2(120, 140)), Vec2(0, 0));
    // Parent space: the node-to-parent transform composes into the world one.
    Vec2 inA = b->getNodeToParentTransform().apply(Vec2(21, 10));
    expectVecNear(a->convertToWorldSpace(inA), Vec2(120, 138));
    expectVecNear(b->getParentToNodeTransform().apply(inA), Vec2(21, 10));
}

TEST_F(NodeTest, TreeErrorsAreLoggedAndChangeNothing) {
    Ref<Node> parent = Node::create();
    Ref<Node> other = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child);

    parent->addChild(nullptr);
    parent->addChild(nullptr, 3, 7);
    parent->addChild(nullptr, 3, std::string("x"));
    EXPECT_EQ(logs().count(LogLevel::Error), 3u);
    EXPECT_TRUE(logs().contains("Node::addChild: null child"));

    // A tree that would break is a programmer's error: it stops a debug or sanitizer build, and
    // a release build refuses it, logged.
    logs().clear();
    EXPECT_DEBUG_DEATH(other->addChild(child, 0, 42), "already has a parent");
#ifdef NDEBUG
    EXPECT_TRUE(logs().contains("Node::addChild: 'Node' already has a parent"));
#endif
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(child->getTag(), Node::kInvalidTag); // the refused call changes nothing

    logs().clear();
    EXPECT_DEBUG_DEATH(child->addChild(parent), "its own ancestor");
#ifdef NDEBUG
    EXPECT_TRUE(logs().contains("Node::addChild: adding 'Node' would make it its own ancestor"));
#endif
    EXPECT_EQ(child->getChildrenCount(), 0u);

    logs().clear();
    parent->removeChild(nullptr);
    EXPECT_TRUE(logs().contains("Node::removeChild: null child"));
    other->removeChild(child); // not its child: nothing happens
    EXPECT_EQ(child->getParent(), parent.get());
}

TEST_F(NodeTest, ChildrenByTagAndNameAndRemoval) {
    Ref<Node> parent = Node::create();
    bool firstGone = false;
    Ref<Node> first = makeRef<Probe>(&firstGone);
    Ref<Node> second = Node::create();
    parent->addChild(first, 0, 5);
    parent->addChild(second, 0, std::string("two"));
    second->setTag(5);
    EXPECT_EQ(parent->getChildByTag(5), first.get()); // first in arrival order
    EXPECT_EQ(parent->getChildByName("two"), second.get());
    EXPECT_EQ(parent->getChildByName<Sprite>("two"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    first.reset();
    parent->removeChildByTag(5);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(parent->getChildByTag(5), second.get());
    parent->removeChildByName("two");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(NodeTest, OpacityMultipliesDownTheTree) {
    Ref<Node> a = Node::create();
    Ref<Node> b = Node::create();
    Ref<Sprite> c = Sprite::create();
    c->setTextureRect(Rect(0, 0, 10, 10));
    a->setOpacity(128);
    b->setOpacity(128);
    scene_->addChild(a);
    a->addChild(b);
    b->addChild(c);
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    DrawList list;
    director().buildDrawList(list);
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.commands()[0].v[0].color.a, 64);
    b->setOpacity(0);
    EXPECT_EQ(c->getDisplayedOpacity(), 0);
}

TEST_F(NodeTest, TimersAndActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    Ref<Node> n = Node::create();
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0.0f, "tick");
    n->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    advance(0.5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_FALSE(n->isRunning());

    scene_->addChild(n);
    EXPECT_TRUE(n->isRunning());
    frames(10);
    EXPECT_EQ(fired, 10);
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-3);

    // Taken out without cleanup: it keeps them, paused, and they go on when it comes back.
    n->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_EQ(fired, 10);
    scene_->addChild(n);
    frames(10);
    EXPECT_EQ(fired, 20);
    EXPECT_NEAR(n->getPositionX(), 20.0f, 1e-3);

    // With cleanup they are gone for good.
    n->removeFromParent();
    EXPECT_FALSE(n->isScheduled("tick"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    scene_->addChild(n);
    frames(10);
    EXPECT_EQ(fired, 20);
}

TEST_F(NodeTest, PauseHoldsTheNodesOwnTimersAndActionsButNotItsChildren) {
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    scene_->addChild(parent);
    parent->addChild(child);
    int parentTicks = 0, childTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, 0.0f, "p");
    child->schedule([&](float) { ++childTicks; }, 0.0f, "c");
    parent->runAction(MoveBy::create(1.0f, Vec2(100, 0)));

    parent->pause();
    frames(5);
    EXPECT_EQ(parentTicks, 0);
    EXPECT_EQ(childTicks, 5);
    EXPECT_EQ(parent->getPositionX(), 0.0f);
    // Scheduling on a paused node starts paused as well.
    parent->scheduleOnce([&](float) { parentTicks += 100; }, 0.01f, "once");
    frames(5);
    EXPECT_EQ(parentTicks, 0);

    parent->resume();
    frames(5);
    EXPECT_EQ(parentTicks, 105);
    EXPECT_NEAR(parent->getPositionX(), 5.0f, 1e-3);
}

TEST_F(NodeTest, NodeMayRemoveItselfFromItsOwnActionAndTimer) {
    bool actionNodeGone = false, timerNodeGone = false;
    {
        Ref<Node> viaAction = makeRef<Probe>(&actionNodeGone);
        Ref<Node> viaTimer = makeRef<Probe>(&timerNodeGone);
        scene_->addChild(viaAction);
        scene_->addChild(viaTimer);
        Node* a = viaAction.get();
        Node* t = viaTimer.get();
        a->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([a] {
                                           a->removeFromParent();
                                           // Still alive here: the action manager holds it.
                                           a->setPosition(1, 1);
                                       }),
                                       MoveBy::create(1.0f, Vec2(5, 5))}));
        t->schedule(
            [t](float) {
                t->removeFromParent();
                t->setTag(3);
            },
            0.02f, "die");
    }
    EXPECT_FALSE(actionNodeGone);
    advance(0.1);
    EXPECT_TRUE(actionNodeGone);
    EXPECT_TRUE(timerNodeGone);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    advance(0.1); // nothing left that could fire on a dead node
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimerActionOrListenerBehind) {
    bool gone = false;
    int fired = 0;
    {
        Ref<Node> n = makeRef<Probe>(&gone);
        scene_->addChild(n);
        n->schedule([&](float) { ++fired; }, 0.0f, "tick");
        n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        Ref<TouchListener> l = TouchListener::create();
        l->onTouchBegan = [&](Touch*) {
            ++fired;
            return true;
        };
        director().getEventDispatcher().addTouchListener(l, n);
        n->removeFromParentAndCleanup(false); // keeps them registered, paused
    }
    EXPECT_TRUE(gone);
    scene_->addChild(Node::create());
    frames(3);
    tap(10, 10);
    EXPECT_EQ(fired, 0);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    struct Recorder : Node {
        std::vector<std::string>* log;
        std::string name;
        void onEnter() override {
            Node::onEnter();
            log->push_back("enter " + name);
        }
        void onExit() override {
            log->push_back("exit " + name);
            Node::onExit();
        }
    };
    std::vector<std::string> events;
    auto make = [&](const char* name) {
        Ref<Recorder> r = makeRef<Recorder>();
        r->log = &events;
        r->name = name;
        return r;
    };
    Ref<Recorder> a = make("a"), b = make("b");
    a->addChild(b);
    scene_->addChild(a);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"enter b", "enter a", "exit a", "exit b"}));
}

TEST_F(NodeTest, NodeArrayHoldsItsElementsAndDrawsFromTheGameGenerator) {
    Ref<NodeArray> array = NodeArray::createWithCapacity(2);
    const uint64_t untouched = gameRandom().state();
    EXPECT_EQ(array->getRandomObject(), nullptr);
    EXPECT_EQ(gameRandom().state(), untouched); // an empty array draws nothing

    bool gone = false;
    {
        Ref<Node> n = makeRef<Probe>(&gone);
        array->pushBack(n);
    }
    EXPECT_FALSE(gone);
    array->pushBack(nullptr);
    EXPECT_TRUE(logs().contains("NodeArray::pushBack: null node"));
    for (int i = 0; i < 3; ++i)
        array->pushBack(Node::create());
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(array->at(4), nullptr);
    EXPECT_TRUE(logs().contains("NodeArray::at: index 4 out of range (size 4)"));

    // floor(count * r / 2^31) with the next value of the game's generator.
    Lrand48 copy = gameRandom();
    size_t expected = static_cast<size_t>(4 * copy.nextUnit());
    EXPECT_EQ(array->getRandomObject(), array->at(expected));
    EXPECT_EQ(gameRandom().state(), copy.state());

    Node* second = array->at(1);
    array->eraseObject(array->at(0));
    EXPECT_TRUE(gone);
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->at(0), second);
    EXPECT_TRUE(array->contains(second));
}

} // namespace
} // namespace engine
