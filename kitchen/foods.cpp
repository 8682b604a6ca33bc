// The food table.
#include "kitchen/foods.h"

#include <iterator>

#include "kitchen/table_rows.h"

namespace {

// Keeps the kitchen's cookable foods in one constant table and gives access to its rows by
// position, food name or tray item name. Lookups by position hand out pointers into that table, so
// callers own nothing and the rows stay valid for the whole run.
constexpr StationKind kPan = StationKind::Pan;
constexpr StationKind kGrill = StationKind::Grill;

// Row order is the index that trayFood() takes, so inserting or moving a row shifts the later
// ones. In these rows a nonzero tag goes only with a direct food, which has all three dish flags
// false.
constexpr TrayFood kTrayFoods[] = {
    // clang-format off
    // food            pictures                                        tray item                 locked tray item       station burger sandw. hotDog direct tag
    {"hotDog",       "playingScene/cookingFood/hotDog/",       "btnHotDogUnLock",       "btnHotDogLock",       kGrill, false, false, true,  false, 0},
    {"chickenPiece", "playingScene/cookingFood/chickenPiece/", "btnChickenPieceUnLock", "btnChickenPiece",     kPan,   true,  true,  false, false, 0},
    {"fishPeice",    "playingScene/cookingFood/fishPeice/",    "btnFishPeiceUnLock",    "btnFishPeiceLock",    kPan,   true,  false, false, false, 0},
    {"seaFood1",     "playingScene/cookingFood/seaFood/1/",    "btnSeaFood1UnLock",     "btnSeaFood1Lock",     kGrill, true,  true,  false, false, 0},
    {"fish",         "playingScene/cookingFood/fish/",         "btnFishUnLock",         "btnFish",             kPan,   false, false, false, true,  30},
    {"chickenLeg",   "playingScene/cookingFood/chickenLeg/",   "btnChickenLegUnLock",   "btnChickenLeg",       kPan,   false, false, false, true,  28},
    {"chickenFull",  "playingScene/cookingFood/chickenFull/",  "btnChickenFullUnLock",  "btnChickenFullLock",  kGrill, false, false, false, true,  29},
    {"seaFood2",     "playingScene/cookingFood/seaFood/2/",    "btnSeaFood2UnLock",     "btnSeaFood2Lock",     kPan,   false, false, false, true,  31},
    // clang-format on
};

} // namespace

// With eight rows, index 7 gives seaFood2 and 8 gives null; a negative number converted to size_t
// also ends up past the end.
const TrayFood* trayFood(size_t index) {
    return index < std::size(kTrayFoods) ? &kTrayFoods[index] : nullptr;
}

size_t trayFoodCount() { return std::size(kTrayFoods); }

const TrayFood* trayFoodNamed(const std::string& foodName) {
    return findRow<TrayFood>(kTrayFoods, &TrayFood::foodName, foodName);
}

const TrayFood* trayFoodOfItem(const std::string& trayName) {
    return findRow<TrayFood>(kTrayFoods, &TrayFood::trayName, trayName);
}

// Joins without adding a separator, so each row's folder must end in a slash; file must not be
// null.
std::string foodPicture(const TrayFood& food, const char* file) {
    return std::string(food.pictures) + file;
}
