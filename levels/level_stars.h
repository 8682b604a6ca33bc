// Stars: a won level earns one to three from the share of its clock still left, and the best of
// each level is kept in the store under a key of its own, beside the progress.
#pragma once

#include <string>

#include "levels/level_info.h"

inline constexpr int kMaxStars = 3;

// The share of the level clock that must still be left for two and for three stars; any win
// earns one. A practised player (the autoplay bot at a human pace) keeps 53 % to 70 % of every
// level's clock, so three stars ask for play close to that on the tightest levels.
inline constexpr double kTwoStarsShareLeft = 0.25;
inline constexpr double kThreeStarsShareLeft = 0.50;

// The stars of a win with `secondsLeft` of a `levelTime`-second clock left: 1 to 3.
int starsForTimeLeft(int secondsLeft, float levelTime);

// The store key of level n's best: "stars.n".
std::string bestStarsKey(int levelNum);

// Level n's best stars in the store, 0 (never won, or a store from before stars) to 3.
int bestStars(int levelNum);

// Records a won level: its best stars rise to `stars`, and the progress advances as
// storeLevelWon does; whatever changed is flushed once. False when the save failed.
bool storeLevelResult(int levelNum, int stars);
// The win of `level` with `secondsLeft` on its clock: its stars become the last earned and are
// stored with the progress. Winning again with the clock where it was changes nothing.
void recordWin(const LevelInfo& level, int secondsLeft);

// The stars the last won level earned in this run, for the level-completed scene: 0 until a
// level is won.
int lastEarnedStars();
void setLastEarnedStars(int stars);
