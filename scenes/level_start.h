// Starting a level from the level table: the current level record is refilled and the playing
// scene follows.
#pragma once

// Starts level n from the level selection: click, a fresh record in SelectionScene::levelInfo
// filled from the table, and a 0.5 s cross-fade to a new playing scene. A level outside the
// table is logged and ignored.
void startLevelFromTable(int n);

// Replaces SelectionScene::levelInfo with a fresh record filled from row n, without sound or
// scene change (the program's --start playing --level N). False for a level outside the table.
bool resetLevelRecordFromTable(int n);
