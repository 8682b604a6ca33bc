// Monkey: random gestures from a seed, in whatever scene runs: taps anywhere and on what is
// drawn, drags between random points and from kitchen items onto stations, plates, dishes,
// windows and the bin, drags the system cancels, long presses, the back key, several fingers at
// once each doing one of these, and in the kitchen now and then a move of the bot's. Its own
// generator (never the game's) makes a seed replay the same run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bot/autoplay_bot.h"
#include "bot/finger.h"

namespace autoplay {

// SplitMix64: small, fast and the same on every platform.
class MonkeyRandom {
  public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, n); 0 for n of 0.
    uint64_t below(uint64_t n) { return n ? next() % n : 0; }
    // In [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

  private:
    uint64_t state_;
};

class Monkey {
  public:
    // The seed also sets how often the bot moves: never, one gesture in ten or one in three, so
    // that some runs lose their levels and some win them. `fingers` (at least one, finger 1
    // first, each with its own touch id) outlive the monkey; the bot plays with finger 1.
    Monkey(uint64_t seed, std::vector<Finger>& fingers)
        : random_(seed), fingers_(fingers), finger_(fingers.front()), bot_(fingers.front()),
          botShare_(kBotShares[seed % 3]) {}

    // Queues the next gesture; call when every finger is free. Returns what it will do, for the
    // failure message.
    std::string next();

    // Gestures that put two or more fingers down together.
    unsigned long long severalFingerGestures() const { return severalFingers_; }

  private:
    engine::Vec2 anywhere();
    // The middle (or another point) of something drawn in the running scene, or anywhere.
    engine::Vec2 onSomething();
    // A point to pick something up in the kitchen, and a place to drop it; anywhere elsewhere.
    engine::Vec2 kitchenSource();
    engine::Vec2 kitchenTarget();
    std::vector<engine::Vec2> pathBetween(engine::Vec2 from, engine::Vec2 to);
    // One finger's share of a gesture of several: a tap, a drag, a cancelled drag or a long press.
    std::string oneFinger(Finger& finger, bool kitchen);
    std::string severalFingers(bool kitchen);

    MonkeyRandom random_;
    std::vector<Finger>& fingers_;
    Finger& finger_;
    // Now and then the bot's move instead: it fills the kitchen with dishes and food in every
    // state and sometimes wins, which random touches alone never do.
    AutoplayBot bot_;
    static constexpr uint64_t kBotShares[] = {0, 10, 35}; // per cent of the kitchen's gestures
    uint64_t botShare_;
    unsigned long long severalFingers_ = 0;
};

} // namespace autoplay
