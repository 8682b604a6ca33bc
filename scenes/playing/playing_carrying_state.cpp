// PlayingScene: the `carrying` part of the state dump: which drag-state fields hold something,
// with the carried item's name and tag, so that a replayed gesture can be checked mid-way.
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
    writeCarried(out, "servingItem", servingItem);
    writeCarried(out, "rawFoodForPane", rawFoodForPane);
    writeCarried(out, "rawFoodForGrill", rawFoodForGrill);
    writeCarried(out, "selectedSalad", selectedSalad);
    writeCarried(out, "selectedKetchup", selectedKetchup);
    writeCarried(out, "paneFoodPicked", paneFoodPicked);
    writeCarried(out, "grillFoodPicked", grillFoodPicked);
    out.key("isPaneFoodTouched").value(isPaneFoodTouched);
    out.key("isGrillFoodTouched").value(isGrillFoodTouched);
    out.endObject();
}
