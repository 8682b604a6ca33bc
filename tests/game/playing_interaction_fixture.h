// KitchenTest: a running level after the start of play, with the gestures a player makes in the
// kitchen: touch something, carry what it gives to a place, let go. Points are computed from the
// nodes' positions, so the tests follow the pictures wherever they put things.
#pragma once

#include <string>

#include "playing_fixture.h"

class KitchenTest : public PlayingTest {
  protected:
    // A carried item floats this far above the finger (the tests' own figure: they check the
    // kitchen's).
    static constexpr float kRaise = 35;
    // Touches are handled from 2.1 s on; the last window has popped up by 2.5 s.
    static constexpr double kStartOfPlay = 2.6;

    // Level n, started from the table and played up to the moment touches count.
    PlayingScene* play(int n) {
        scene = startLevel(n);
        if (scene) advance(kStartOfPlay);
        return scene;
    }

    // The centre of a node's picture, in design points.
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // A gesture: down at `from`, moves a frame apart until the carried item (35 points above the
    // finger) stands at `itemTo`, up there.
    void carry(engine::Vec2 from, engine::Vec2 itemTo, int steps = 6) {
        lift(from);
        moveItem(itemTo, steps);
        release();
    }
    void lift(engine::Vec2 at) {
        finger = at;
        touchDown(at.x, at.y);
        frames(1);
    }
    // Moves the finger in `steps` moves until the carried item stands at `itemTo` (one step: a
    // jump that passes over nothing on the way).
    void moveItem(engine::Vec2 itemTo, int steps = 6) {
        const engine::Vec2 from = finger;
        const engine::Vec2 to(itemTo.x, itemTo.y - kRaise);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            finger = engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            touchMove(finger.x, finger.y);
            frames(1);
        }
    }
    // Lifts the finger; a frame passes (letGo: none, to see what the release itself did).
    void release() {
        letGo();
        frames(1);
    }
    void letGo() { touchUp(finger.x, finger.y); }
    void touch(engine::Vec2 at) {
        lift(at);
        release();
    }

    engine::Node* trayItem(const std::string& name) const {
        for (const auto& item : *scene->unlockCookingItemArr)
            if (item->getName() == name) return item.get();
        return nullptr;
    }
    // Scrolls the tray so that its last items are in the window.
    void scrollTrayToEnd() {
        engine::ScrollView* tray = scene->cookingItemScrollView;
        tray->setInnerContainerPosition(
            {tray->getContentSize().width - tray->getInnerContainerSize().width, 0});
        frames(1);
    }

    // Raw food from the tray dropped onto a pan or grill; the food now lying there, or null.
    Food* cookOn(PaneAndGrill* station, const std::string& trayName) {
        const bool grill = station->getName().rfind("grill", 0) == 0;
        carry(centre(trayItem(trayName)),
              centre(station->getChildByName(grill ? "rectForGrill" : "rectForPane")));
        return foodOn(station);
    }
    static Food* foodOn(const engine::Node* station) {
        for (const auto& child : station->getChildren())
            if (auto* food = dynamic_cast<Food*>(child.get())) return food;
        return nullptr;
    }
    // Cooked 5.5 s after it lands.
    Food* cookedOn(PaneAndGrill* station, const std::string& trayName) {
        Food* food = cookOn(station, trayName);
        advance(5.6);
        return food;
    }

    // What the shelf puts on the plates.
    Burger* newBurger(bool sandwich = false) {
        touch(centre(sandwich ? scene->btnSandwitch : scene->btnBurger));
        engine::NodeArray* list = sandwich ? scene->sandwitchOnPlateArr : scene->burgerOnPlateArr;
        return list->empty() ? nullptr : list->atAs<Burger>(list->size() - 1);
    }
    HotDog* newHotDog() {
        touch(centre(scene->btnHotDog));
        engine::NodeArray* list = scene->hotDogOnPlateArr;
        return list->empty() ? nullptr : list->atAs<HotDog>(list->size() - 1);
    }
    Buttons* saladButton(const std::string& salad) const {
        if (salad == "leave") return scene->btnLeave;
        if (salad == "cucumber") return scene->btnCucumber;
        if (salad == "tomato") return scene->btnTomato;
        return scene->btnOnion;
    }

    OrderGrid* window(int n) const {
        OrderGrid* windows[] = {scene->orderGrid1, scene->orderGrid2, scene->orderGrid3,
                                scene->orderGrid4};
        return windows[n - 1];
    }
    engine::NodeArray* orderOf(int n) const {
        engine::NodeArray* orders[] = {scene->orderOfGrid1, scene->orderOfGrid2,
                                       scene->orderOfGrid3, scene->orderOfGrid4};
        return orders[n - 1];
    }
    // Replaces window n's order by the given ids (the windows deal random orders).
    void setOrder(int n, std::initializer_list<int> ids) {
        engine::NodeArray* order = orderOf(n);
        for (const auto& item : *order)
            item->removeFromParent();
        order->clear();
        for (int id : ids) {
            engine::Ref<engine::Sprite> item = engine::Sprite::create();
            item->setTag(id);
            window(n)->addChild(item);
            order->pushBack(item);
        }
    }

    int count(const std::string& effect) const {
        int n = 0;
        for (const std::string& played : effectsPlayed())
            n += played == effect ? 1 : 0;
        return n;
    }

    PlayingScene* scene = nullptr;
    engine::Vec2 finger;
};
