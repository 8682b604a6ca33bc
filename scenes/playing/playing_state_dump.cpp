// PlayingScene: the `playing` object of the program's state dump: the level, the clock, the
// windows and their orders, what lies on pans, grills and plates, the tray and the order pool.
#include "kitchen/node_names.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"

namespace {

// Looks at direct children only, in child order, and picks by dynamic type. That is how a food is
// found on a station that also carries a plain fire sprite and a hit area.
template <class T> T* firstChildOf(const engine::Node* parent) {
    if (!parent) return nullptr;
    for (const auto& child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

// Each key is written even when the window or its order is null: the window then reads as hidden,
// with scale 0, a null character and an empty list, so readers can rely on a fixed shape.
void writeWindow(engine::JsonWriter& out, const OrderGrid* grid, const engine::NodeArray* order) {
    out.beginObject();
    out.key("visible").value(grid && grid->isVisible());
    // The vertical scale reveals the highlight: serving picks the window whose scale equals
    // kWindowHighlight and sets it back to kNormalScale.
    out.key("scaleY").value(static_cast<double>(grid ? grid->getScaleY() : 0.0f));
    out.key("character");
    // The customer's tag is its kind, the same number that selects a child's or another voice when
    // a dish is served.
    const engine::Node* body = grid ? grid->getChildByName(node_names::kCustomer) : nullptr;
    if (body)
        out.value(body->getTag());
    else
        out.null();
    out.key("order").beginArray();
    // Served dishes are erased from this array, so the list shows the tags still wanted, and a tag
    // appears twice if two such dishes are open.
    if (order)
        for (const auto& item : *order)
            out.value(item->getTag());
    out.endArray();
    out.endObject();
}

// A null station is reported as hidden, empty and of scale 0, which keeps its place in the list.
void writeStation(engine::JsonWriter& out, const PaneAndGrill* station) {
    out.beginObject();
    out.key("visible").value(station && station->isVisible());
    // This is the station's own flag, while the food below is found by searching its children. The
    // two are read independently, so the dump can show them disagreeing.
    out.key("empty").value(!station || station->getIsEmpty());
    out.key("scale").value(static_cast<double>(station ? station->getScale() : 0.0f));
    out.key("food");
    if (const Food* food = firstChildOf<Food>(station)) {
        out.beginObject();
        out.key("name").value(food->getName());
        out.key("cooked").value(food->getIsCoocked());
        out.key("burned").value(food->getIsBurned());
        out.key("canDrag").value(food->getCanDrag());
        out.endObject();
    } else {
        out.null();
    }
    out.endObject();
}

void writePlate(engine::JsonWriter& out, const Plate* plate, const engine::NodeArray* sandwiches) {
    out.beginObject();
    out.key("visible").value(plate && plate->isVisible());
    out.key("empty").value(!plate || plate->getIsEmpty());
    out.key("item");
    // A burger is searched for first, so if a plate held both kinds only the burger would be
    // reported.
    const engine::Sprite* item = firstChildOf<Burger>(plate);
    if (!item) item = firstChildOf<HotDog>(plate);
    if (item) {
        // A sandwich has no type of its own here: it is found as a Burger and told apart only by
        // being in the sandwich list. With a null list it would be written as a burger.
        const char* kind = dynamic_cast<const HotDog*>(item)          ? "hotDog"
                           : sandwiches && sandwiches->contains(item) ? "sandwich"
                                                                      : "burger";
        out.beginObject();
        out.key("kind").value(kind);
        out.key("holds").beginArray();
        for (const auto& part : item->getChildren())
            out.value(part->getName());
        out.endArray();
        out.key("tag").value(item->getTag());
        // These three keys exist for hot dogs only; readers must not expect them on the other
        // kinds.
        if (const auto* hotDog = dynamic_cast<const HotDog*>(item)) {
            out.key("leave").value(hotDog->getIsContainedLeave());
            out.key("sausage").value(hotDog->getIsContainedHotDogCookingFood());
            out.key("ketchup").value(hotDog->getIsContainedKetchup());
        }
        out.endObject();
    } else {
        out.null();
    }
    out.endObject();
}

} // namespace

// Writes a key first, so the caller must already have an object open. Without a chosen level, the
// level number and customer count are written as 0.
void PlayingScene::writeState(engine::JsonWriter& out) const {
    const LevelInfo* level = SelectionScene::levelInfo;
    out.key("playing").beginObject();
    out.key("level").value(level ? level->getLevelNum() : 0);
    out.key("remainingTime").value(remainingTime);
    out.key("servedCustomers").value(servedCustomers);
    out.key("numOfCustomer").value(level ? level->getNumOfCustomer() : 0);

    out.key("windows").beginArray();
    writeWindow(out, orderGrid1, orderOfGrid1);
    writeWindow(out, orderGrid2, orderOfGrid2);
    writeWindow(out, orderGrid3, orderOfGrid3);
    writeWindow(out, orderGrid4, orderOfGrid4);
    out.endArray();

    // Stations are read through the numbered fields, so entry 0 is station 1. An unfilled field
    // must be null, which writeStation turns into a hidden, empty entry.
    for (const kitchen_gesture::StationFields& kind : kitchen_gesture::stationFields()) {
        out.key(kind.dumpKey).beginArray();
        for (PaneAndGrill* PlayingScene::*station : kind.numbered)
            writeStation(out, this->*station);
        out.endArray();
    }

    out.key("burgerPlates").beginArray();
    for (const Plate* plate : {unlockBurgerPlate1, unlockBurgerPlate2, unlockBurgerPlate3})
        writePlate(out, plate, sandwitchOnPlateArr);
    out.endArray();
    out.key("hotDogPlates").beginArray();
    for (const Plate* plate : {unlockHotDogPlate1, unlockHotDogPlate2, unlockHotDogPlate3})
        writePlate(out, plate, sandwitchOnPlateArr);
    out.endArray();

    // How far the tray's strip is scrolled (points; 0 at its start, negative further on).
    out.key("trayScroll")
        .value(static_cast<double>(
            cookingItemScrollView ? cookingItemScrollView->getInnerContainerPosition().x : 0.0f));
    out.key("tray").beginArray();
    // Tray items of locked foods exist but are invisible, so the filter leaves the usable ones: a
    // level that opens three foods lists the first three names.
    if (unlockCookingItemArr)
        for (const auto& item : *unlockCookingItemArr)
            if (item->isVisible()) out.value(item->getName());
    out.endArray();

    out.key("pool").beginArray();
    if (orderItemPool)
        for (const auto& prototype : *orderItemPool)
            out.value(prototype->getTag());
    out.endArray();

    out.key("backdropDay").value(isDay);
    // Called while the playing object is still open, so what it writes lands inside that object;
    // moving it below endObject would change the dump's structure.
    writeCarryingState(out);
    out.endObject();
}
