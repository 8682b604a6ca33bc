// AutoplayBot: plays a level of the kitchen as a quick player would, through the finger alone.
// Between gestures it reads the kitchen and picks the most useful next move: hand over cooked
// food before it burns, serve what is ready, throw burnt food away, start cooking what the open
// orders will need (a little ahead of the plates), set out buns, add salad and ketchup.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "bot/finger.h"
#include "bot/kitchen_view.h"

class PlayingScene;

namespace autoplay {

class AutoplayBot {
  public:
    explicit AutoplayBot(Finger& finger) : finger_(finger) {}

    // Plans and queues the next gesture when the finger is free. Call once per frame, before the
    // finger's tick.
    void update(const PlayingScene& scene);
    // Queues the most useful gesture now, if there is one (and the kitchen takes touches).
    bool move(const PlayingScene& scene);
    // What the last queued gesture was for.
    const std::string& lastMove() const { return journal_.empty() ? none_ : journal_.back(); }

    // How many orders beyond the free plates get their food cooked in advance.
    int lookahead = 1;

    struct Counts {
        int served = 0;  // dishes handed to a window
        int cooked = 0;  // raw food put on a pan or grill
        int binned = 0;  // things thrown away
        int scrolls = 0; // tray slides
        int gestures = 0;
    };
    const Counts& counts() const { return counts_; }
    // The last moves, one a line, for a failure message.
    std::string journal() const;

  private:
    struct Demand;
    struct Plan;
    void makePlan(const PlayingScene& scene, Plan& plan) const;
    // The first of the steps below that finds a move queues it.
    bool act(const PlayingScene& scene, const Plan& plan);

    // The station kinds that had no free station for a food an order wants.
    using StationShortage = std::array<bool, kStationKindCount>;
    bool putCookedFoodIntoDishes(const PlayingScene& scene, const Plan& plan);
    bool serveWhatIsReady(const PlayingScene& scene, const Plan& plan);
    static const engine::Node* servingSource(const PlayingScene& scene, const Plan& plan,
                                             const Demand& demand);
    bool binBurntFood(const PlayingScene& scene, const Plan& plan);
    bool startCooking(const PlayingScene& scene, const Plan& plan, StationShortage& shortage);
    bool setOutNewDishes(const PlayingScene& scene, const Plan& plan);
    bool addSaladAndKetchup(const PlayingScene& scene, const Plan& plan);
    bool freePlatesOfUnwantedDishes(const PlayingScene& scene, const Plan& plan);
    bool freeStationsOfUnwantedFood(const PlayingScene& scene, const Plan& plan,
                                    const StationShortage& shortage);

    bool carry(const PlayingScene& scene, const engine::Node* from, engine::Vec2 drop,
               const std::string& what, int restFrames = -1);
    bool carryToDish(const PlayingScene& scene, const engine::Node* from, const engine::Node* dish,
                     const std::string& what);
    bool carryToWindow(const PlayingScene& scene, const engine::Node* from,
                       const engine::Node* window, const std::string& what);
    bool bin(const PlayingScene& scene, const engine::Node* item, const std::string& what);
    bool tapButton(const PlayingScene& scene, const engine::Node* button, const std::string& what);
    // Raw food from the tray onto a free station; false when the tray must first be slid or settle.
    bool cook(const PlayingScene& scene, const std::string& food);
    void note(const std::string& line);

    Finger& finger_;
    Counts counts_;
    std::deque<std::string> journal_;
    std::string none_;
};

} // namespace autoplay
