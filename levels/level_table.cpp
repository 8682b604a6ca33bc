// The level table and the operation that applies a row to the current level record.
#include "levels/level_table.h"

#include "engine/base/log.h"

namespace {

// Level, customers, seconds, cooking items, grills, pans, hot-dog plates, burger plates,
// salad kinds, pizza, fries, sandwich.
constexpr std::array<LevelRow, kLevelCount> kLevels = {{
    // clang-format off
    {1, 4, 100, 4, 2, 2, 1, 1, 2, false, true, false},
    {2, 5, 120, 4, 2, 2, 1, 1, 2, false, true, false},
    {3, 6, 140, 4, 2, 2, 1, 1, 2, false, true, false},
    {4, 7, 160, 4, 2, 2, 1, 1, 2, false, true, false},
    {5, 9, 180, 5, 2, 2, 2, 2, 2, false, true, false},
    {6, 10, 200, 5, 2, 2, 2, 2, 2, false, true, false},
    {7, 11, 220, 5, 2, 2, 2, 2, 2, false, true, false},
    {8, 12, 240, 5, 2, 2, 2, 2, 2, false, true, false},
    {9, 13, 260, 5, 2, 2, 2, 2, 2, false, true, false},
    {10, 15, 280, 5, 3, 2, 2, 2, 2, false, true, false},
    {11, 16, 300, 5, 3, 2, 2, 2, 2, false, true, false},
    {12, 17, 320, 5, 3, 2, 2, 2, 2, false, true, false},
    {13, 18, 330, 5, 3, 2, 2, 2, 2, false, true, false},
    {14, 19, 340, 5, 3, 2, 2, 2, 2, false, true, false},
    {15, 20, 360, 5, 3, 3, 2, 2, 2, false, true, false},
    {16, 21, 380, 5, 3, 3, 2, 2, 2, false, true, false},
    {17, 22, 400, 5, 3, 3, 2, 2, 2, false, true, false},
    {18, 23, 400, 5, 3, 3, 2, 2, 2, false, true, false},
    {19, 24, 410, 5, 3, 3, 2, 2, 2, false, true, false},
    {20, 24, 420, 6, 3, 3, 2, 3, 2, false, true, false},
    {21, 25, 430, 6, 3, 3, 2, 3, 2, false, true, false},
    {22, 26, 460, 6, 3, 3, 2, 3, 2, false, true, false},
    {23, 27, 480, 6, 3, 3, 2, 3, 2, false, true, false},
    {24, 28, 500, 6, 3, 3, 2, 3, 2, false, true, false},
    {25, 29, 520, 6, 3, 3, 3, 3, 3, false, true, false},
    {26, 30, 540, 6, 3, 3, 3, 3, 3, false, true, true},
    {27, 31, 560, 6, 3, 3, 3, 3, 3, false, true, true},
    {28, 32, 580, 6, 3, 3, 3, 3, 3, false, true, true},
    {29, 33, 600, 6, 3, 3, 3, 3, 3, false, true, true},
    {30, 34, 620, 6, 4, 4, 3, 3, 3, false, true, true},
    {31, 35, 640, 6, 4, 4, 3, 3, 4, false, true, true},
    {32, 37, 660, 6, 4, 4, 3, 3, 4, false, true, true},
    {33, 38, 670, 6, 4, 4, 3, 3, 4, false, true, true},
    {34, 39, 690, 6, 4, 4, 3, 3, 4, false, true, true},
    {35, 40, 710, 6, 4, 4, 3, 3, 4, false, true, true},
    {36, 41, 730, 7, 4, 4, 3, 3, 4, false, true, true},
    {37, 42, 750, 7, 4, 4, 3, 3, 4, false, true, true},
    {38, 43, 770, 7, 4, 4, 3, 3, 4, false, true, true},
    {39, 44, 790, 7, 4, 4, 3, 3, 4, false, true, true},
    {40, 45, 810, 7, 4, 4, 3, 3, 4, true, true, true},
    {41, 46, 830, 7, 4, 4, 3, 3, 4, true, true, true},
    {42, 47, 850, 7, 4, 4, 3, 3, 4, true, true, true},
    {43, 48, 870, 7, 4, 4, 3, 3, 4, true, true, true},
    {44, 49, 880, 7, 4, 4, 3, 3, 4, true, true, true},
    {45, 52, 900, 8, 4, 4, 3, 3, 4, true, true, true},
    // clang-format on
}};

} // namespace

// Tests the number alone and relies on the rows above being numbered from 1 without a gap. A
// number outside the range is logged here, so callers need not log it again.
bool levelInTable(int n) {
    if (n >= 1 && n <= kLevelCount) return true;
    engine::logError("level %d is not in the level table (1 to %d)", n, kLevelCount);
    return false;
}

// Gives the constant table by reference, without a copy. Indexes start at 0, so level n stands at
// n - 1.
const std::array<LevelRow, kLevelCount>& levelTable() { return kLevels; }

// Overwrites the record with the row of level n, or leaves it untouched and returns false when
// there is no such level. The ice cream and coffee counts are not part of this copy and keep the
// values the record already had.
bool applyLevelRow(int n, LevelInfo& info) {
    // Has to come before the index below: for n = 0, n - 1 is -1, which the cast would turn into a
    // huge index.
    if (!levelInTable(n)) return false;
    // Rows are taken by position, level 1 from index 0 and level 45 from index 44, so each row
    // must stand at the place its number names.
    const LevelRow& row = kLevels[static_cast<size_t>(n - 1)];
    info.setLevelNum(row.levelNum);
    // The star shares are measured against this: of level 1's 100 seconds, 50 left earn three
    // stars and 25 left earn two.
    info.setLevelTime(row.levelTime);
    info.setNumOfCustomer(row.numOfCustomer);
    info.setNumOfUnlockCookingFood(row.numOfUnlockCookingFood);
    // The rows list grills before pans and hot-dog plates before burger plates. Level 10, for
    // example, has 3 grills and 2 pans.
    info.setNumOfUnlockGrill(row.numOfUnlockGrill);
    info.setNumOfUnlockPane(row.numOfUnlockPane);
    info.setNumOfUnlockHotDogPlate(row.numOfUnlockHotDogPlate);
    info.setNumOfUnlockBurgerPlate(row.numOfUnlockBurgerPlate);
    // Stays at 2 through level 24, rises to 3 at level 25 and to 4 at level 31, which adds the
    // onion.
    info.setNumOfUnlockSalad(row.numOfUnlockSalad);
    // Pizza opens at level 40 and the sandwich at level 26, while fries are open in every row.
    info.setPizzaUnLock(row.pizzaUnLock);
    info.setFriesUnLock(row.friesUnLock);
    info.setIsSandwitchUnLock(row.isSandwitchUnLock);
    return true;
}
