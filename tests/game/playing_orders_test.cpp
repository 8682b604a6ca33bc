// The order windows: the customers seated in them and their random orders, drawn from the
// level's pool by the game's one generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "playing_fixture.h"

namespace {

// Checks who sits in the four order windows and what they order, and how the customers look and
// move. A snapshot of customer and dish ids lets whole levels be compared with each other, or with
// a second generator that repeats the same draws. The orders depend on the state of the shared
// game generator, so tests that compare sequences reset it before the level starts. The later
// tests seat customers again and again until all nine kinds have appeared, then check their
// pieces, their timing and how far down they reach.
struct Window {
    int character;
    std::vector<int> order;
    bool operator==(const Window&) const = default;
};

// n runs from 1 to 4 and is not checked, so any other number reads outside the array. The result
// is null while that window has not opened.
const OrderGrid* gridOf(const PlayingScene& s, int n) {
    const OrderGrid* grids[] = {s.orderGrid1, s.orderGrid2, s.orderGrid3, s.orderGrid4};
    return grids[n - 1];
}

const engine::NodeArray* listOf(const PlayingScene& s, int n) {
    const engine::NodeArray* lists[] = {s.orderOfGrid1, s.orderOfGrid2, s.orderOfGrid3,
                                        s.orderOfGrid4};
    return lists[n - 1];
}

// Always returns four entries. A window that is not open yet gives customer 0 and an empty order,
// so the positions still match the window numbers.
std::vector<Window> windowsOf(const PlayingScene& s) {
    std::vector<Window> out;
    for (int n = 1; n <= 4; ++n) {
        Window w{0, {}};
        const OrderGrid* grid = gridOf(s, n);
        if (const engine::Node* body = grid ? grid->getChildByName("character") : nullptr)
            w.character = body->getTag();
        if (const engine::NodeArray* list = listOf(s, n))
            for (const auto& item : *list)
                w.order.push_back(item->getTag());
        out.push_back(w);
    }
    return out;
}

class PlayingOrdersTest : public PlayingTest {
  protected:
    std::vector<Window> playLevelToWindows(int level) {
        // The reset has to come before the level starts, because the windows draw from this
        // generator as they open.
        engine::gameRandom().reset();
        PlayingScene* scene = startLevel(level);
        EXPECT_NE(scene, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // above and the function leaves here before the null pointer is used.
        if (!scene) return {};
        // The fourth window opens at 2.0 s, so by 2.1 s all four have their customers and orders.
        advance(2.1);
        return windowsOf(*scene);
    }
};

// Each window takes one draw for its customer, one for the number of dishes and one per dish,
// in window order; nothing else in the set-up touches the generator.
TEST_F(PlayingOrdersTest, OrdersFollowTheGeneratorsSequence) {
    const std::vector<Window> windows = playLevelToWindows(20);
    PlayingScene* scene = runningLayer<PlayingScene>();
    ASSERT_NE(scene, nullptr);
    // The pool keeps its order, because a draw picks a dish by its position and not by its id.
    std::vector<int> pool;
    for (const auto& prototype : *scene->orderItemPool)
        pool.push_back(prototype->getTag());

    // A fresh generator has to start in the same state that reset() gives the game's one; from
    // there both must make the same draws in the same order.
    engine::Lrand48 model;
    std::vector<Window> expected;
    for (int i = 0; i < 4; ++i) {
        // The remainder is 0 to 8, so customers are numbered 1 to 9. The number of dishes below
        // comes out as 1 to 3 in the same way.
        Window w{1 + model.next() % 9, {}};
        const int dishes = 1 + model.next() % 3;
        // Each dish scales a unit draw by the pool size and cuts off the fraction: with 14 dishes,
        // 0.5 picks position 7. Nothing stops a dish from being drawn twice.
        for (int d = 0; d < dishes; ++d)
            w.order.push_back(pool[static_cast<size_t>(pool.size() * model.nextUnit())]);
        expected.push_back(w);
    }
    EXPECT_EQ(windows, expected);
    // Equal states also catch an extra draw made after the last dish, which would leave the
    // windows themselves unchanged.
    EXPECT_EQ(engine::gameRandom().state(), model.state());
}

// The snapshots hold plain numbers, so the first one can still be compared after its scene has
// been replaced.
TEST_F(PlayingOrdersTest, SameLevelDealsTheSameOrdersOnEveryRun) {
    const std::vector<Window> first = playLevelToWindows(31);
    const std::vector<Window> second = playLevelToWindows(31);
    EXPECT_EQ(first, second);
    EXPECT_NE(playLevelToWindows(1), first);
}

// Many windows over many levels: every order holds one to three dishes of its level's pool,
// in the slots from the top down.
TEST_F(PlayingOrdersTest, OrdersHoldOneToThreeDishesOfThePoolInTheirSlots) {
    // Gathers the order sizes over 5 levels, 12 rounds and 4 windows, 240 orders in all, so the
    // last check can ask that one, two and three dishes all really came up.
    std::set<size_t> sizesSeen;
    for (int level : {1, 12, 26, 40, 45}) {
        PlayingScene* scene = startLevel(level);
        ASSERT_NE(scene, nullptr);
        advance(2.1);
        std::set<int> pool;
        for (const auto& prototype : *scene->orderItemPool)
            pool.insert(prototype->getTag());
        // Reopen the windows many times over to see many orders.
        for (int round = 0; round < 12; ++round) {
            for (int n = 1; n <= 4; ++n) {
                scene->generateRandomOrder(n);
                // The window and its list are read again after each call, so the checks look at
                // what the scene holds now and not at earlier pointers.
                const OrderGrid* grid = gridOf(*scene, n);
                const engine::NodeArray* list = listOf(*scene, n);
                ASSERT_TRUE(grid && list);
                ASSERT_GE(list->size(), 1u);
                ASSERT_LE(list->size(), 3u);
                sizesSeen.insert(list->size());
                const engine::Size window = scene->orderGrid1->getContentSize();
                // These are the centres of three equal strips, top first: a window 300 high gives
                // 250, 150 and 50. An order of two dishes fills the upper two.
                const float slotY[] = {window.height * 5 / 6, window.height / 2, window.height / 6};
                for (size_t slot = 0; slot < list->size(); ++slot) {
                    const engine::Node* item = list->at(slot);
                    EXPECT_TRUE(pool.count(item->getTag()))
                        << "level " << level << " id " << item->getTag();
                    EXPECT_EQ(item->getParent(), grid);
                    EXPECT_NEAR(item->getPositionX(), window.width / 2, 1e-3);
                    EXPECT_NEAR(item->getPositionY(), slotY[slot], 1e-3);
                }
            }
        }
    }
    EXPECT_EQ(sizesSeen, (std::set<size_t>{1, 2, 3}));
}

TEST_F(PlayingOrdersTest, WindowNumbersOutsideOneToFourChangeNothing) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    advance(2.1);
    const std::vector<Window> before = windowsOf(*scene);
    // Comparing the generator's state as well shows that a refused number does not use up a draw,
    // which would change all later orders.
    const uint64_t state = engine::gameRandom().state();
    scene->generateRandomOrder(0);
    scene->generateRandomOrder(5);
    EXPECT_EQ(windowsOf(*scene), before);
    EXPECT_EQ(engine::gameRandom().state(), state);
}

// The customer puppets: body behind the window, eyes behind the body, overlays over it.
class PlayingCustomersTest : public PlayingTest {
  protected:
    // Seats customers in fresh windows of the running scene until all nine kinds have come.
    std::map<int, engine::Node*> seatEveryCharacter(PlayingScene* scene) {
        std::map<int, engine::Node*> bodies;
        // Customers come at random, so kinds repeat. The limit of 300 ends the loop even if some
        // kind never turns up, and the caller then sees fewer than nine.
        for (int attempt = 0; attempt < 300 && bodies.size() < 9; ++attempt) {
            // Adding the window to the scene keeps it and its customer alive after this local
            // reference ends, so the returned pointers can be used by the tests.
            engine::Ref<engine::Node> window = engine::Node::create();
            scene->addChild(window);
            scene->addCharacterToGrid(window);
            engine::Node* body = window->getChildByName("character");
            EXPECT_NE(body, nullptr);
            if (!body) break;
            EXPECT_EQ(body, scene->character);
            // Keeps the first body of each kind; later ones of the same kind stay in the scene but
            // are not returned.
            if (!bodies.count(body->getTag())) bodies[body->getTag()] = body;
        }
        return bodies;
    }
};

TEST_F(PlayingCustomersTest, CustomersAreBuiltFromTheirFivePieces) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    const std::map<int, engine::Node*> bodies = seatEveryCharacter(scene);
    ASSERT_EQ(bodies.size(), 9u);
    for (const auto& [c, body] : bodies) {
        SCOPED_TRACE("character " + std::to_string(c));
        const std::string folder = "playingScene/bg/characters/" + std::to_string(c) + "/";
        EXPECT_EQ(static_cast<engine::Sprite*>(body)->getResourceName(),
                  folder + "character" + std::to_string(c) + ".png");
        EXPECT_EQ(body->getLocalZOrder(), -1);
        const struct {
            const char* name;
            const char* file;
            int z;
        } pieces[] = {{"eyeBall", "eyeBall.png", -1},
                      {"lense", "lense.png", -1},
                      {"sad", "sad.png", 0},
                      {"eyeClose", "closeEyes.png", 0}};
        // Exactly four children, which with the body make the five pieces, so a stray extra node
        // fails here too.
        ASSERT_EQ(body->getChildrenCount(), 4u);
        for (const auto& piece : pieces) {
            // The cast gives null both when the child is missing and when it is not a sprite, so
            // one check covers both.
            auto* node = dynamic_cast<engine::Sprite*>(body->getChildByName(piece.name));
            ASSERT_NE(node, nullptr) << piece.name;
            EXPECT_EQ(node->getResourceName(), folder + piece.file);
            EXPECT_EQ(node->getLocalZOrder(), piece.z);
        }
        EXPECT_EQ(body->getChildByName("lense")->getPosition(),
                  body->getChildByName("eyeBall")->getPosition());
        EXPECT_TRUE(body->getChildByName("sad")->isVisible());
    }
    EXPECT_EQ(bodies.at(9)->getPosition(), engine::Vec2(167.05f, -13.98f));
    EXPECT_EQ(bodies.at(3)->getPosition(), engine::Vec2(148.49f, -7.99f));
    EXPECT_EQ(bodies.at(5)->getChildByName("sad")->getPosition(), engine::Vec2(92.81f, 339.44f));
}

TEST_F(PlayingCustomersTest, PupilsDartAboutAndEyesBlinkOnTheirCycles) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    // All customers are seated without moving the clock in between, so one set of times holds for
    // every kind.
    const std::map<int, engine::Node*> bodies = seatEveryCharacter(scene);
    ASSERT_EQ(bodies.size(), 9u);
    // Where each pupil rests at 2.0 s after seating (inside a wait of its cycle), and whether it
    // has left its place by then.
    const std::map<int, engine::Vec2> restAt2s = {
        {1, {65.81f, 223.63f}}, {2, {91.12f, 275.55f}}, {3, {75.93f, 335.45f}},
        {4, {77.62f, 201.67f}}, {5, {92.81f, 371.39f}}, {6, {65.81f, 275.55f}},
        {7, {67.49f, 221.64f}}, {8, {94.49f, 379.38f}}, {9, {86.06f, 319.47f}}};

    advance(0.5);
    for (const auto& [c, body] : bodies) {
        const engine::Node* lense = body->getChildByName("lense");
        // Customer 2 is left out, so its pupil may already have moved by 0.5 s.
        if (c != 2) {
            EXPECT_EQ(lense->getPosition(), body->getChildByName("eyeBall")->getPosition()) << c;
        }
        EXPECT_EQ(body->getChildByName("eyeClose")->getOpacity(), 0) << c;
    }
    advance(1.5);
    for (const auto& [c, body] : bodies) {
        EXPECT_EQ(body->getChildByName("lense")->getPosition(), restAt2s.at(c))
            << "character " << c;
        EXPECT_EQ(body->getNumberOfRunningActions(), 0u);
        // Customer 1 has no action left on its pupil at 2.0 s, while the others still have one
        // running.
        EXPECT_EQ(body->getChildByName("lense")->getNumberOfRunningActions(), c == 1 ? 0u : 1u);
    }
    // Eyes open for 5 s, then shut for 0.4 s.
    advance(3.1);
    for (const auto& [c, body] : bodies)
        EXPECT_EQ(body->getChildByName("eyeClose")->getOpacity(), 255) << c;
    advance(0.4);
    for (const auto& [c, body] : bodies)
        EXPECT_EQ(body->getChildByName("eyeClose")->getOpacity(), 0) << c;
}

TEST_F(PlayingCustomersTest, EachWindowSeatsItsCustomerBehindThePicture) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    advance(2.1);
    for (const OrderGrid* grid :
         {scene->orderGrid1, scene->orderGrid2, scene->orderGrid3, scene->orderGrid4}) {
        ASSERT_NE(grid, nullptr);
        // Counts the children one by one, because a search by name gives a single node and would
        // not reveal a second customer.
        int bodies = 0;
        for (const auto& child : grid->getChildren())
            if (child->getName() == "character") ++bodies;
        EXPECT_EQ(bodies, 1);
        const engine::Node* body = grid->getChildByName("character");
        EXPECT_GE(body->getTag(), 1);
        EXPECT_LE(body->getTag(), 9);
        EXPECT_LT(body->getLocalZOrder(), 0);
    }
}

// The height on screen of a sprite's lowest drawn pixel (alpha 128 or more).
float lowestDrawn(const engine::Sprite* sprite) {
    const engine::Image& image = sprite->getTexture()->getImage();
    int lowest = -1;
    // Image rows count from the top, so the search starts at the last row and stops at the first
    // one with a drawn pixel.
    for (int y = image.height - 1; y >= 0 && lowest < 0; --y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] >= 128) {
                lowest = y;
                break;
            }
    const float h = sprite->getContentSize().height;
    // Turns the row into a height above the sprite's bottom edge: in an image 100 high shown 50
    // high, row 79 gives 50 * (1 - 0.8) = 10. An image with nothing drawn leaves lowest at -1 and
    // gives the full height.
    const float above = h * (1.0f - float(lowest + 1) / float(image.height));
    return sprite->convertToWorldSpace({0, above}).y;
}

TEST_F(PlayingCustomersTest, NoBodyShowsBelowTheCounterWhileItsWindowPopsIn) {
    // Each window pops in overshooting its size, its customer with it; what of the body passes
    // below the counter's front edge shows over the tray and the shelves.
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    float largest = 0;
    // Going frame by frame catches the peak of the pop-in, which a longer step could jump over.
    for (int f = 0; f < 240; ++f) {
        frames(1);
        for (const OrderGrid* grid :
             {scene->orderGrid1, scene->orderGrid2, scene->orderGrid3, scene->orderGrid4})
            if (grid) largest = std::max(largest, grid->getScaleY());
    }
    ASSERT_GT(largest, 1.2f) << "no pop-in seen";
    ASSERT_NE(scene->shelf1, nullptr);
    const float counterFront = lowestDrawn(scene->shelf1);
    for (OrderGrid* grid :
         {scene->orderGrid1, scene->orderGrid2, scene->orderGrid3, scene->orderGrid4}) {
        ASSERT_NE(grid, nullptr);
        // Holds the window at its largest measured size, so every customer is checked at the worst
        // moment of the pop-in without having to hit that frame.
        grid->setScale(largest);
        std::set<int> seen;
        for (int attempt = 0; attempt < 300 && seen.size() < 9; ++attempt) {
            scene->addCharacterToGrid(grid);
            const engine::Sprite* body = scene->character;
            ASSERT_NE(body, nullptr);
            // Kinds already measured in this window are skipped, so the loop ends once all nine
            // have been seen or the attempts run out.
            if (!seen.insert(body->getTag()).second) continue;
            EXPECT_GE(lowestDrawn(body), counterFront)
                << "customer " << body->getTag() << " shows below the counter in "
                << grid->getName();
        }
        EXPECT_EQ(seen.size(), 9u);
    }
}

} // namespace
