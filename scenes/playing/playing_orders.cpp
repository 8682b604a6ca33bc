// PlayingScene: the pool of dishes a level may ask for, and the four order windows with their
// random orders of one to three dishes.
#include "kitchen/foods.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"
#include "services/game_nodes.h"

namespace {

struct WindowSpec {
    const char* name;
    engine::Vec2 position;
};

const WindowSpec kWindows[] = {
    // clang-format off
    {"orderGrid1", {105.51f, 437.59f}},
    {"orderGrid2", {310.57f, 435.60f}},
    {"orderGrid3", {539.25f, 437.59f}},
    {"orderGrid4", {761.19f, 437.59f}},
    // clang-format on
};

// A served window stays in the tree, hidden and no longer named by its field: its customer's
// blinking and glancing would run unseen for the rest of the level.
void stopActionsOfTree(engine::Node* node) {
    node->stopAllActions();
    for (const auto& child : node->getChildren())
        stopActionsOfTree(child.get());
}

std::string demandPicture(int orderId) {
    return "playingScene/demands/" + std::to_string(orderId) + ".png";
}

} // namespace

void PlayingScene::creatingShafelArrForOrder() {
    const LevelInfo& level = *SelectionScene::levelInfo;
    orderItemPool = engine::NodeArray::createWithCapacity(32);
    auto add = [this](std::initializer_list<int> ids) {
        for (int id : ids) {
            engine::Ref<engine::Sprite> prototype = makeSprite(demandPicture(id));
            prototype->setTag(id);
            orderItemPool->pushBack(prototype);
        }
    };

    // Burgers, sandwiches and hot dogs, by the salad kinds open.
    const int salads = level.getNumOfUnlockSalad();
    if (salads >= 1 && salads <= 4) {
        add({1, 5, 11});
        if (level.IsSandwitchUnLock()) {
            add({12, 18});
            if (salads >= 2) add({14, 15});
            if (salads >= 3) add({16});
            if (salads == 4) add({13, 17});
        }
        add({19, 20, 21});
        if (salads >= 2) add({3, 7, 9});
        if (salads >= 3) add({4, 8});
        if (salads == 4) add({2, 6, 10});
    }

    const int icecreams = level.getNumOfUnlockIcecream();
    if (icecreams == 1 || icecreams == 2) add({22});
    const int coffees = level.getNumOfUnlockCoffee();
    if (coffees == 1 || coffees == 2) add({25});
    if (level.isFriesUnLock()) add({26});
    if (level.isPizzaUnLock()) add({27});

    // Dishes served straight off the stove: those of the tray's open prefix, in the tray's order.
    const int cookingFoods = level.getNumOfUnlockCookingFood();
    if (cookingFoods >= 1 && static_cast<size_t>(cookingFoods) <= trayFoodCount()) {
        for (size_t i = 0; i < static_cast<size_t>(cookingFoods); ++i)
            if (const TrayFood* food = trayFood(i); food->directFood) add({food->tag});
    }
}

OrderGrid*& PlayingScene::orderGridField(int gridNum) {
    switch (gridNum) {
    case 1:
        return orderGrid1;
    case 2:
        return orderGrid2;
    case 3:
        return orderGrid3;
    default:
        return orderGrid4;
    }
}

engine::Ref<engine::NodeArray>* PlayingScene::orderListField(int gridNum) {
    switch (gridNum) {
    case 1:
        return &orderOfGrid1;
    case 2:
        return &orderOfGrid2;
    case 3:
        return &orderOfGrid3;
    case 4:
        return &orderOfGrid4;
    default:
        return nullptr;
    }
}

engine::Vec2 kitchen_gesture::orderWindowPosition(int gridNum) {
    if (gridNum < 1 || gridNum > 4) return {};
    return kWindows[gridNum - 1].position;
}

void PlayingScene::createOrderGrid1() { createOrderGrid(1); }
void PlayingScene::createOrderGrid2() { createOrderGrid(2); }
void PlayingScene::createOrderGrid3() { createOrderGrid(3); }
void PlayingScene::createOrderGrid4() { createOrderGrid(4); }

void PlayingScene::createOrderGrid(int gridNum) {
    if (gridNum < 1 || gridNum > 4) return;
    const WindowSpec& layout = kWindows[gridNum - 1];
    engine::Director::getInstance().getAudio().playEffect("sound/customer served - 3.mp3");

    // A served window was hidden and stays in the tree, still; the field now names the new one.
    if (OrderGrid* served = orderGridField(gridNum)) stopActionsOfTree(served);
    engine::Ref<OrderGrid> grid = makeGameSprite<OrderGrid>("playingScene/demands/window.png");
    orderGridField(gridNum) = grid;
    grid->setPosition(layout.position);
    grid->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0, 0),
         engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1))}));
    grid->setName(layout.name);
    addChild(grid, 1);
    addCharacterToGrid(grid);
    generateRandomOrder(gridNum);
}

void PlayingScene::generateRandomOrder(int gridNum) {
    engine::Ref<engine::NodeArray>* listField = orderListField(gridNum);
    OrderGrid* grid = listField ? orderGridField(gridNum) : nullptr;
    if (!grid) return;

    const int dishes = 1 + static_cast<int>(engine::gameRandom().next() % 3);
    engine::Ref<engine::NodeArray> list = engine::NodeArray::createWithCapacity(4);
    *listField = list;

    // Every window shows the same picture, so window 1's size places the slots of all four.
    const engine::Size size = (orderGrid1 ? orderGrid1 : grid)->getContentSize();
    const float third = size.height / 3;
    const float slotY[] = {third / 2 + third + third, third / 2 + third, third / 2};

    for (int slot = 0; slot < dishes; ++slot) {
        auto* prototype = dynamic_cast<engine::Sprite*>(orderItemPool->getRandomObject());
        if (!prototype) continue;
        const std::string& file = prototype->getResourceName();
        engine::Ref<engine::Sprite> item =
            file.empty() ? engine::Sprite::create() : makeSprite(file);
        item->setTag(prototype->getTag());
        item->setPosition(size.width / 2, slotY[slot]);
        grid->addChild(item);
        list->pushBack(item);
    }
}
