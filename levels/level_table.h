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

// Starts level n from the level selection: click, a fresh record in SelectionScene::levelInfo
// filled from the table, and a 0.5 s cross-fade to a new playing scene. A level outside the
// table is logged and ignored.
void startLevelFromTable(int n);

// Replaces SelectionScene::levelInfo with a fresh record filled from row n, without sound or
// scene change (the program's --start playing --level N). False for a level outside the table.
bool resetLevelRecordFromTable(int n);
