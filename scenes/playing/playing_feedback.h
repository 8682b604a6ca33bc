// How the kitchen answers the player beyond its rules, so that each moment is seen, heard and, on
// a phone, felt: a served dish pops off its window; a customer served closes the window with a
// pop and a rising "+1" while the counter bumps; a dish a window does not want shakes the window;
// a ring around food on a pan or grill fills as it cooks and then as it nears burning, crackling
// and pulsing two seconds before; the clock reddens and pulses through its last ten seconds.
// These add nodes, actions and sounds of their own; the kitchen's nodes end as they began.
#pragma once

#include "scenes/playing/playing_scene.h"

namespace kitchen_feedback {

// Names of the nodes added here.
inline constexpr const char* kServedPop = "servedPop";
inline constexpr const char* kWindowPop = "windowPop";
inline constexpr const char* kPlusOne = "plusOne";
inline constexpr const char* kCookingRing = "cookingRing";

// The sheet of the ring's frames: "cookRing1.png" to "cookRing16.png" (raw to cooked) and
// "burnRing1.png" to "burnRing16.png" (cooked to burnt).
inline constexpr const char* kRingSheet = "playingScene/cookingFood/ring/ring.plist";
inline constexpr int kRingSteps = 16;
// How long before burning the crackle plays and the ring starts to pulse.
inline constexpr float kWarningBeforeBurn = 2.0f;

// Vibrations, in milliseconds: a tap for a serve, a longer buzz for a wrong dish or a burn.
inline constexpr int kServeBuzz = 25;
inline constexpr int kWrongDishBuzz = 70;
inline constexpr int kBurnBuzz = 90;

// A dish of `orderItem`'s window order was served: the order's picture pops (grows and fades in
// a quarter of a second). Call it while the item still stands on its window.
void dishServed(PlayingScene& scene, const engine::Node* orderItem);
// The window's customer is served: the window closes with a pop, a "+1" rises from it and the
// served counter bumps. Call it once the window is hidden and the counter updated.
void customerServed(PlayingScene& scene, const OrderGrid* window);
// A carried dish was let go over window `gridNum` (1 to 4), whose order does not want it.
void wrongDish(PlayingScene& scene, OrderGrid* window, int gridNum);

// Raw food has landed on a pan or grill: its ring fills until the food is cooked.
void startCookingRing(PlayingScene& scene, Food* food);
// The food is cooked: the ring fills again in red until it burns, with the crackle and the pulse
// two seconds before.
void startBurningRing(PlayingScene& scene, Food* food);
// The food has burnt: the ring goes and the burn is heard.
void foodBurnt(PlayingScene& scene, Food* food);

// The level clock has shown a new value.
void clockChanged(PlayingScene& scene);

} // namespace kitchen_feedback
