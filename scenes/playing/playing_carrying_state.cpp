// PlayingScene: the `carrying` part of the state dump: which drag-state fields hold something,
// with the carried item's name and tag, so that a replayed gesture can be checked mid-way.
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"

namespace {

void writeCarried(engine::JsonWriter& out, const char* field, const engine::Node* item) {
    out.key(field);
    if (!item) {
        out.null();
        return;
    }
    out.beginObject();
    out.key("name").value(item->getName());
    out.key("tag").value(item->getTag());
    out.endObject();
}

} // namespace

void PlayingScene::writeCarryingState(engine::JsonWriter& out) const {
    out.key("carrying").beginObject();
    using kitchen_gesture::stationFields;
    writeCarried(out, "servingItem", servingItem);
    for (const kitchen_gesture::StationFields& kind : stationFields())
        writeCarried(out, kind.rawFoodName, this->*kind.rawFood);
    writeCarried(out, "selectedSalad", selectedSalad);
    writeCarried(out, "selectedKetchup", selectedKetchup);
    for (const kitchen_gesture::StationFields& kind : stationFields())
        writeCarried(out, kind.pickedName, this->*kind.picked);
    for (const kitchen_gesture::StationFields& kind : stationFields())
        out.key(kind.touchedName).value(this->*kind.touched);
    out.endObject();
}
