// The kitchen's cooking stations, one row per kind (pans, grills): the fire each burns with, the
// area a dragged raw food must be over, and its numbered stations with where each stands and
// where a food lies on it. A new kind is a value of `StationKind` and a row here.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/base/geometry.h"
#include "kitchen/foods.h"

// One station of a kind.
struct StationPlace {
    const char* name;
    const char* picture;
    engine::Vec2 position;
    engine::Vec2 firePosition;
    float fireScale;
    float frameDelay;     // of the fire's animation
    engine::Size hitSize; // the drop area, in the station's space
    engine::Vec2 hitPosition;
    engine::Vec2 foodSpot; // where a food lies on it
};

struct StationKindInfo {
    StationKind kind;
    // The station's child that a dragged raw food must be over; never drawn.
    const char* dropAreaName;
    // The fire: a sprite sheet whose frames `firePattern` 1..fireFrames loop.
    const char* fireSheet;
    const char* fireFirstFrame;
    const char* firePattern;
    int fireFrames;
    // Whether a food put on it shows white smoke while it cooks.
    bool smokes;
    // Whether its foods may go into hot dogs (those the food table marks so); burgers and
    // sandwiches take a food by the food's own marks alone.
    bool hotDogs;
    // Back to front (the last is number 1, the front one), so that the front ones draw over the
    // back ones when made in this order.
    std::span<const StationPlace> places;
};

// Every kind, in the order the kitchen builds and serves them.
std::span<const StationKindInfo> stationKinds();
const StationKindInfo& stationKind(StationKind kind);
// The spot of a food on the station of that name (an unknown name: the back station's spot).
engine::Vec2 foodSpotOn(StationKind kind, const std::string& stationName);
