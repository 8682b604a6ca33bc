// PlayingScene: serving at the order windows. The carried item is offered to the highlighted
// window; a dish whose order id is on that window's order is crossed off, the customer reacts,
// and a completed order counts a served customer, closes the window and brings the next customer
// while the level needs more. Serving the last customer wins the level.
#include <string>

#include "kitchen/node_names.h"
#include "levels/level_stars.h"
#include "scenes/playing/playing_feedback.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"

namespace kitchen_gesture {

namespace {

struct Window {
    OrderGrid* grid;
    engine::NodeArray* order;
    void (PlayingScene::*reopen)();
};

bool isChild(int customerKind) {
    switch (customerKind) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 9:
        return true;
    default:
        return false;
    }
}

// The customer's sad face hides for 1 to 2 seconds and the customer thanks with a voice of its
// kind. Both draws are made even without a customer, so that the orders dealt later stay the same.
void customerReacts(OrderGrid* grid) {
    engine::Node* customer = grid->getChildByName(node_names::kCustomer);
    const float pause = 1.0f + static_cast<float>(engine::gameRandom().nextUnit());
    if (engine::Node* sad = customer ? customer->getChildByName(node_names::kSadFace) : nullptr) {
        sad->runAction(
            engine::Sequence::create({engine::FadeOut::create(0), engine::DelayTime::create(pause),
                                      engine::FadeIn::create(0)}));
    }
    const int kind = customer ? customer->getTag() : engine::Node::kInvalidTag;
    std::string voice;
    if (isChild(kind))
        voice = "sound/child/" + std::to_string(engine::gameRandom().next() % 7 + 1) + ".mp3";
    else
        voice =
            "sound/untitled folder/" + std::to_string(engine::gameRandom().next() % 6 + 1) + ".mp3";
    engine::Director::getInstance().getAudio().playEffect(voice);
}

void orderCompleted(PlayingScene& scene, const Window& window) {
    const int customers =
        SelectionScene::levelInfo ? SelectionScene::levelInfo->getNumOfCustomer() : 0;
    scene.servedCustomers += 1;
    window.grid->setVisible(false);
    if (scene.servedCustomers == customers) {
        // The level is won now: the clock stops at once, so that it cannot run out during the
        // half second before the win is announced and send a won level down the lost route, and
        // the win is stored at once, so that leaving the kitchen (Home, or the program ended in
        // the background) during that half second keeps it. The half second is the sound's and
        // the scene change's.
        scene.unschedule("decreaseTime");
        if (SelectionScene::levelInfo) recordWin(*SelectionScene::levelInfo, scene.remainingTime);
        PlayingScene* self = &scene;
        scene.runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f),
             engine::CallFunc::create([self] { self->levelCompleted(); })}));
    }
    if (scene.servedCustomers <= customers) scene.updateServedCustomerLabel();
    kitchen_feedback::customerServed(scene, window.grid);
    if (scene.servedCustomers + 4 <= customers) {
        PlayingScene* self = &scene;
        auto reopen = window.reopen;
        scene.runAction(engine::Sequence::create(
            {engine::DelayTime::create(scene.timeForNextCustomer),
             engine::CallFunc::create([self, reopen] { (self->*reopen)(); })}));
    }
}

} // namespace

bool serveCarriedItem(PlayingScene& scene) {
    engine::Node* item = scene.servingItem;
    if (!item) return false;
    const Window windows[] = {
        // clang-format off
        {scene.orderGrid1, scene.orderOfGrid1, &PlayingScene::createOrderGrid1},
        {scene.orderGrid2, scene.orderOfGrid2, &PlayingScene::createOrderGrid2},
        {scene.orderGrid3, scene.orderOfGrid3, &PlayingScene::createOrderGrid3},
        {scene.orderGrid4, scene.orderOfGrid4, &PlayingScene::createOrderGrid4},
        // clang-format on
    };
    const Window* target = nullptr;
    for (const Window& window : windows) {
        if (window.grid && window.grid->getScaleY() == kWindowHighlight) {
            target = &window;
            break;
        }
    }
    if (!target) return false;
    target->grid->setScaleY(kNormalScale);
    if (!target->order) return false;

    engine::Node* wanted = nullptr;
    for (const auto& orderItem : *target->order) {
        if (orderItem->getTag() == item->getTag()) {
            wanted = orderItem;
            break;
        }
    }
    if (!wanted) {
        // A closed window's empty order wants nothing, but only an open one answers.
        if (target->grid->isVisible() && !target->order->empty())
            kitchen_feedback::wrongDish(scene, target->grid,
                                        static_cast<int>(target - windows) + 1);
        return false;
    }

    engine::Director::getInstance().getAudio().playEffect(
        "sound/small_decorative_bell_ring_version_4.mp3");
    freeStationUnder(item);
    engine::Ref<engine::Node> keepWanted(wanted);
    kitchen_feedback::dishServed(scene, wanted);
    target->order->eraseObject(wanted);
    wanted->removeFromParent();
    removeFromKitchen(scene, item);
    scene.servingItem = nullptr;
    customerReacts(target->grid);
    if (target->order->empty()) orderCompleted(scene, *target);
    return true;
}

} // namespace kitchen_gesture
