// The player's stored progress: one integer under SelectionScene::UNLOCK_LEVEL_NUM, one more
// than the highest level won (0 or absent: none won yet).
#pragma once

#include <string>

// The store key of the progress (SelectionScene::UNLOCK_LEVEL_NUM is this same text).
inline constexpr const char* kUnlockLevelNumKey = "1";

// Records a won level: stores levelNum + 1 and flushes when that is not below what is stored;
// an older level won again never lowers the progress. False when the save failed
// (progressSaveProblem() says why; the progress is still kept for this run).
bool storeLevelWon(int levelNum);

// Why progress is not being saved, in a few words ("disk full"); empty while saving works.
std::string progressSaveProblem();
// The notice the scenes show while saving fails; empty while it works.
std::string saveNoticeText();

// The stored progress, 0 when absent.
int storedProgress();

// The highest open level for a stored progress: level 1 is always open, and the value caps at
// the last level.
int highestOpenLevel(int progress);
