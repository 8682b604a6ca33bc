// Shared pieces of the kitchen gesture: hit tests, spots on plates and stations, removal of an
// item from the kitchen, the dustbin and the highlights.
#include "scenes/playing/playing_interaction.h"

#include "kitchen/node_names.h"
#include "kitchen/table_rows.h"
#include "services/game_nodes.h"

namespace kitchen_gesture {

namespace {

struct NamedSpot {
    const char* name;
    engine::Vec2 spot;
};

// Plate 1 is the front plate; the spots follow the perspective of the pictures.
const NamedSpot kBurgerSpots[] = {
    // clang-format off
    {node_names::kBurgerPlate1, {46.63f, 61.98f}},
    {node_names::kBurgerPlate2, {43.25f, 61.98f}},
    {node_names::kBurgerPlate3, {41.56f, 59.98f}},
    // clang-format on
};
const NamedSpot kHotDogSpots[] = {
    // clang-format off
    {node_names::kHotDogPlate1, {50.00f, 42.01f}},
    {node_names::kHotDogPlate2, {46.63f, 38.02f}},
    {node_names::kHotDogPlate3, {44.94f, 38.02f}},
    // clang-format on
};

// Leaves spot untouched when the name has no row, so a caller must check the result before using
// it.
bool findSpot(std::span<const NamedSpot> spots, const std::string& name, engine::Vec2& spot) {
    const NamedSpot* entry = findRow(spots, &NamedSpot::name, name);
    if (entry) spot = entry->spot;
    return entry != nullptr;
}

// Pointers to members let one loop serve pans and grills alike. The rows keep the order of the
// kinds, and the first one is also the fallback of stationFieldsOf.
const StationFields kStationFields[] = {
    {StationKind::Pan,
     &PlayingScene::paneArr,
     {&PlayingScene::pane1, &PlayingScene::pane2, &PlayingScene::pane3, &PlayingScene::pane4},
     &PlayingScene::paneFoodArr,
     &PlayingScene::rawFoodForPane,
     &PlayingScene::paneFoodPicked,
     &PlayingScene::isPaneFoodTouched,
     &LevelInfo::getNumOfUnlockPane,
     "pans",
     "paneFoodArr",
     "rawFoodForPane",
     "paneFoodPicked",
     "isPaneFoodTouched"},
    {StationKind::Grill,
     &PlayingScene::grillArr,
     {&PlayingScene::grill1, &PlayingScene::grill2, &PlayingScene::grill3, &PlayingScene::grill4},
     &PlayingScene::grillFoodArr,
     &PlayingScene::rawFoodForGrill,
     &PlayingScene::grillFoodPicked,
     &PlayingScene::isGrillFoodTouched,
     &LevelInfo::getNumOfUnlockGrill,
     "grills",
     "grillFoodArr",
     "rawFoodForGrill",
     "grillFoodPicked",
     "isGrillFoodTouched"},
};

// Resets a dish whose scale is exactly the highlight's; one at another scale, for instance in the
// middle of an animation, is left alone.
void unhighlight(engine::NodeArray* dishes) {
    if (!dishes) return;
    for (const auto& dish : *dishes)
        if (dish->getScale() == kDishHighlight) dish->setScale(kNormalScale);
}

} // namespace

std::span<const StationFields> stationFields() { return kStationFields; }

// A kind without a row gets the pan's fields, so the reference is valid for any argument.
const StationFields& stationFieldsOf(StationKind kind) {
    const StationFields* fields =
        findRow<StationFields>(kStationFields, &StationFields::kind, kind);
    return fields ? *fields : kStationFields[0];
}

// A node's position is stored in its parent's space, so the parent does the conversion. Without a
// parent the position is returned as it stands, and a null node gives the origin.
engine::Vec2 worldPosition(const engine::Node* node) {
    if (!node) return {};
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 inParentSpace(const engine::Node* node, engine::Vec2 world) {
    const engine::Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(world) : world;
}

// The point is brought into the parent's space because the bounding box is measured there. A null
// node contains nothing, which lets callers pass a failed lookup straight in.
bool containsWorldPoint(const engine::Node* node, engine::Vec2 world) {
    return node && node->getBoundingBox().containsPoint(inParentSpace(node, world));
}

bool burgerSpotOnPlate(const std::string& plateName, engine::Vec2& spot) {
    return findSpot(kBurgerSpots, plateName, spot);
}

bool hotDogSpotOnPlate(const std::string& plateName, engine::Vec2& spot) {
    return findSpot(kHotDogSpots, plateName, spot);
}

// Null for a machine that is neither the coffee nor the ice cream one; callers need to allow for
// that.
engine::Sprite* sideMachineNode(const PlayingScene& scene, const SideMachine& machine) {
    if (machine.orderId == kCoffeeId) return scene.coffeeMachine;
    if (machine.orderId == kIcecreamId) return scene.icecreamMachine;
    return nullptr;
}

std::string stagePicture(const std::string& path, const char* stage) {
    std::string picture = path;
    const size_t at = picture.find("1.png");
    // The five characters replaced are the digit and its extension: "bun1.png" with "2.png" gives
    // "bun2.png", and "bun11.png" gives "bun12.png". A path without "1.png" comes back unchanged.
    if (at != std::string::npos) picture.replace(at, 5, stage);
    return picture;
}

// Finds the station through the item's parent, so it must run while the item still hangs there.
// Once the item has been removed or moved to another parent, the old plate or pan would stay
// marked as occupied.
void freeStationUnder(engine::Node* item) {
    engine::Node* parent = item ? item->getParent() : nullptr;
    if (auto* plate = dynamic_cast<Plate*>(parent))
        plate->setIsEmpty(true);
    else if (auto* station = dynamic_cast<PaneAndGrill*>(parent))
        station->setIsEmpty(true);
}

// Does not mark the plate or station as empty; a caller that wants it free calls freeStationUnder
// first, while the parent is still known.
void removeFromKitchen(PlayingScene& scene, engine::Node* item) {
    if (!item) return;
    // The lists may hold the last count on the item; keep it alive until it has left the tree.
    engine::Ref<engine::Node> keep(item);
    // The item may be in any one of these lists or in none, so each is tried instead of working
    // out what kind of dish it is. Lists not yet created are skipped.
    for (const StationFields& kind : stationFields())
        if (engine::NodeArray* foods = scene.*kind.foods) foods->eraseObject(item);
    for (engine::NodeArray* list : {scene.burgerOnPlateArr.get(), scene.hotDogOnPlateArr.get(),
                                    scene.sandwitchOnPlateArr.get()})
        if (list) list->eraseObject(item);
    item->removeFromParent();
}

// The lid alone is the target, not the whole bin. With no bin or no lid the answer is false.
bool isOverDustbin(const PlayingScene& scene, engine::Vec2 world) {
    const engine::Node* lid =
        scene.dustBin ? scene.dustBin->getChildByName(node_names::kDustbinLid) : nullptr;
    return containsWorldPoint(lid, world);
}

// The sound plays even when there is no lid to animate.
void playBinning(PlayingScene& scene) {
    engine::Director::getInstance().getAudio().playEffect("sound/metal_bin_lid_close.mp3");
    engine::Node* lid =
        scene.dustBin ? scene.dustBin->getChildByName(node_names::kDustbinLid) : nullptr;
    if (lid) lid->runAction(scene.animation("cap%d.png", 4, 0.1f));
}

void playHighlightBeep() {
    engine::Director::getInstance().getAudio().playEffect("sound/multimedia_beep.mp3");
}

// The highlight scale is what marks the drop target, so this must come after the release has read
// it; called earlier, the carried item would find no target.
void resetHighlights(PlayingScene& scene) {
    // Windows are compared and reset by vertical scale alone, as their highlight stretches them in
    // that direction only. Fields without a window are skipped.
    for (engine::Node* window : {static_cast<engine::Node*>(scene.orderGrid1),
                                 static_cast<engine::Node*>(scene.orderGrid2),
                                 static_cast<engine::Node*>(scene.orderGrid3),
                                 static_cast<engine::Node*>(scene.orderGrid4)})
        if (window && window->getScaleY() == kWindowHighlight) window->setScaleY(kNormalScale);
    // Goes through the stations themselves; the food on them is not rescaled here.
    for (const StationFields& kind : stationFields()) {
        engine::NodeArray* stations = scene.*kind.stations;
        if (!stations) continue;
        for (const auto& station : *stations)
            if (station->getScale() == kStationHighlight) station->setScale(kNormalScale);
    }
    unhighlight(scene.burgerOnPlateArr);
    unhighlight(scene.sandwitchOnPlateArr);
    unhighlight(scene.hotDogOnPlateArr);
}

} // namespace kitchen_gesture
