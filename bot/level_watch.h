// LevelWatch: follows one attempt at a level from the outside, frame by frame, and sums it up
// as the level's line and a row of the balance report.
#pragma once

#include <string>

#include "bot/autoplay_bot.h"

class PlayingScene;

namespace autoplay {

struct LevelOutcome {
    int level = 0;
    bool won = false;
    int timeGiven = 0;      // seconds on the level clock
    int timeUsed = 0;       // clock seconds gone when the last customer was served; all when lost
    double playSeconds = 0; // simulated seconds from the start of play to that moment
    int served = 0;         // customers served
    int customers = 0;      // customers to serve
    int stars = 0;          // the stars the game awarded the win; 0 when lost
    AutoplayBot::Counts counts;
    long residentKb = -1; // the program's memory once the level's scene was let go (flow runs)
    long heapInUseKb = -1;
    double wallSeconds = 0;
    std::string journal; // the bot's last moves, kept for a lost level

    int margin() const { return timeGiven - timeUsed; }
    // "level 7: won, used 183 of 220 s, served 11 of 11"
    std::string line() const;
};

class LevelWatch {
  public:
    // Called every frame while the level's scene runs.
    void observe(const PlayingScene& scene, double now);
    bool seen() const { return seen_; }
    // The attempt so far.
    const LevelOutcome& current() const { return outcome_; }
    // The attempt, once its scene has gone; `won` as the game decided it.
    LevelOutcome outcome(bool won) const;

  private:
    bool seen_ = false;
    LevelOutcome outcome_;
    double playStart_ = -1;
    bool finished_ = false;
};

} // namespace autoplay
