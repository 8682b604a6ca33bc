// The station table.
#include "kitchen/station_kinds.h"

#include "kitchen/table_rows.h"

namespace {

// Holds the pans and grills with their fires, and answers by kind or by kind and station name.
// Each row of kKinds points at its kind's array of places, so a lookup goes from the kind to its
// row and from there to a station. Both arrays run from number 4 at the back to number 1 at the
// front.
constexpr StationPlace kPanes[] = {
    // clang-format off
    {"pane4", "playingScene/pane/4.png", {684.95f, 267.58f}, {35.31f, 10.00f}, 0.9f, 0.02f, {65, 37}, {34.88f, 23.01f}, {34.81f, 24.04f}},
    {"pane3", "playingScene/pane/3.png", {701.82f, 223.65f}, {37.00f, 8.00f}, 0.95f, 0.02f, {65, 37}, {38.25f, 23.01f}, {36.50f, 24.04f}},
    {"pane2", "playingScene/pane/2.png", {718.69f, 179.72f}, {37.00f, 8.00f}, 1.0f, 0.02f, {65, 37}, {36.56f, 25.00f}, {38.19f, 24.04f}},
    {"pane1", "playingScene/pane/1.png", {733.88f, 133.80f}, {40.37f, 8.00f}, 1.0f, 0.02f, {70, 42}, {39.94f, 27.00f}, {39.88f, 24.04f}},
    // clang-format on
};

constexpr StationPlace kGrills[] = {
    // clang-format off
    {"grill4", "playingScene/grill/4.png", {600.58f, 271.57f}, {30.25f, 21.98f}, 0.87f, 1.2f, {64, 43}, {34.88f, 30.99f}, {31.44f, 32.03f}},
    {"grill3", "playingScene/grill/3.png", {612.39f, 227.64f}, {31.94f, 21.98f}, 0.9f, 1.3f, {69, 44}, {34.88f, 30.99f}, {34.81f, 32.03f}},
    {"grill2", "playingScene/grill/2.png", {625.89f, 177.72f}, {35.31f, 23.98f}, 1.0f, 1.1f, {75, 44}, {38.25f, 34.99f}, {36.50f, 34.03f}},
    {"grill1", "playingScene/grill/1.png", {639.39f, 127.81f}, {35.31f, 25.97f}, 1.0f, 1.0f, {79, 48}, {41.63f, 36.98f}, {39.88f, 34.03f}},
    // clang-format on
};

// The values after the frame pattern are fireFrames, smokes and hotDogs: pans loop 2 frames and
// smoke, grills loop 3 and may feed hot dogs.
const StationKindInfo kKinds[] = {
    {StationKind::Pan, "rectForPane", "playingScene/pane/flame/flame.plist", "flame1.png",
     "flame%d.png", 2, true, false, kPanes},
    {StationKind::Grill, "rectForGrill", "playingScene/grill/coal.plist", "coal1.png", "coal%d.png",
     3, false, true, kGrills},
};

} // namespace

std::span<const StationKindInfo> stationKinds() { return kKinds; }

const StationKindInfo& stationKind(StationKind kind) {
    const StationKindInfo* info = findRow<StationKindInfo>(kKinds, &StationKindInfo::kind, kind);
    // A kind without a row is treated as a pan, so the reference is valid for any value.
    return info ? *info : kKinds[0];
}

engine::Vec2 foodSpotOn(StationKind kind, const std::string& stationName) {
    const std::span<const StationPlace> places = stationKind(kind).places;
    const StationPlace* place = findRow(places, &StationPlace::name, stationName);
    // "pane9" would get the spot of pane4, (34.81, 24.04). front() needs at least one station in
    // each kind's list.
    return (place ? *place : places.front()).foodSpot;
}
