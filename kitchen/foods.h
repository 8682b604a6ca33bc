// The raw foods the kitchen cooks, one row each, in the tray's order: which station kind cooks
// a food, which dishes it goes into once cooked, the tray item that hands it out and the folder
// of its pictures. A new food on an existing station kind is one row here plus its pictures.
#pragma once

#include <cstddef>
#include <string>

// What a raw food cooks on. A further kind of station is a further value here and a row of the
// station table (kitchen/station_kinds.h).
enum class StationKind { Pan, Grill };
inline constexpr size_t kStationKindCount = 2;

// A raw cooking item of the tray and the food it becomes in the hand.
struct TrayFood {
    const char* foodName;
    // The food's pictures: "1.png" raw, "2.png" cooked, "3.png" burnt, "tray.png" and
    // "trayLock.png" its tray item unlocked and locked.
    const char* pictures;
    const char* trayName;       // the unlocked tray item's node
    const char* lockedTrayName; // the locked tray item's node
    StationKind station;
    bool burgerFood, sandwichFood, hotDogFood, directFood;
    int tag; // the order id of a direct-serve food; 0: served only inside a dish
};

// The tray's foods, in the tray's order (levels unlock a prefix of it); null past the end.
const TrayFood* trayFood(size_t index);
size_t trayFoodCount();
// Null for a food the tray does not hold.
const TrayFood* trayFoodNamed(const std::string& foodName);
const TrayFood* trayFoodOfItem(const std::string& trayName);
// One of the food's pictures, `file` in its folder ("1.png", "tray.png", ...).
std::string foodPicture(const TrayFood& food, const char* file);
