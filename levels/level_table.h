// The forty-five levels: how many customers, how long, and what each level unlocks.
#pragma once

#include <array>

#include "levels/level_info.h"

struct LevelRow {
    int levelNum;
    int numOfCustomer;
    float levelTime;
    int numOfUnlockCookingFood;
    int numOfUnlockGrill;
    int numOfUnlockPane;
    int numOfUnlockHotDogPlate;
    int numOfUnlockBurgerPlate;
    int numOfUnlockSalad;
    bool pizzaUnLock;
    bool friesUnLock;
    bool isSandwitchUnLock;
};

constexpr int kLevelCount = 45;

// Row n - 1 is level n.
const std::array<LevelRow, kLevelCount>& levelTable();

// Writes row n (1 to 45) into the record through its setters, in the order the level selection
// uses. False, with a logged error and the record untouched, for a level outside the table.
bool applyLevelRow(int n, LevelInfo& info);

// True for 1 to kLevelCount; otherwise false, with a logged error naming the level.
bool levelInTable(int n);
