// The names of the kitchen's nodes that more than one part of the game finds a node by: the
// playing scene gives them, and its touch code, the bot, the bench and the tests look the nodes
// up again by them. Each name is written here once. The tray items' names are rows of the food
// table (kitchen/foods.h), the pans' and grills' names rows of the station table
// (kitchen/station_kinds.h), the salad buttons' names rows of the salad table (kitchen/salads.h)
// and the machines' cups rows of the side-machine table (kitchen/side_machines.h); those tables
// take their names from here.
#pragma once

namespace node_names {

// --- shelf buttons: a new empty dish, a pizza to carry; cheese does nothing ---
inline constexpr char kBurgerButton[] = "btnBurger";
inline constexpr char kSandwichButton[] = "btnSandwitch";
inline constexpr char kHotDogButton[] = "btnHotDog";
inline constexpr char kPizzaButton[] = "btnPizza";
inline constexpr char kCheeseButton[] = "btnCheez";

// --- salad buttons ---
inline constexpr char kLeavesButton[] = "btnLeave";
inline constexpr char kCucumberButton[] = "btnCucumber";
inline constexpr char kTomatoButton[] = "btnTomato";
inline constexpr char kOnionButton[] = "btnOnion";

// --- the ketchup bottles; a hot dog's ketchup layer is named after its bottle ---
inline constexpr char kRedKetchup[] = "ketchupRed";
inline constexpr char kYellowKetchup[] = "ketchupYellow";

// --- what is carried to an order window besides dishes and direct-serve food ---
inline constexpr char kCarriedFries[] = "fries";
inline constexpr char kCarriedPizza[] = "pizza";
inline constexpr char kCarriedCoffee[] = "coffeeCup";
inline constexpr char kCarriedIcecream[] = "icecream";

// --- the side machines: each has one cup, whose fill shows that it is full ---
inline constexpr char kCoffeeMachine[] = "coffeeMachine1";
inline constexpr char kCoffeeCup[] = "cup1ForCoffeeMachine1";
inline constexpr char kCoffeeFill[] = "coffeTop";
inline constexpr char kCoffeePouring[] = "coffee";
inline constexpr char kIcecreamCup[] = "cup1ForIcecreamMachine1";
inline constexpr char kIcecreamFill[] = "vanela";
inline constexpr char kIcecreamPouring[] = "ice";
inline constexpr char kIcecreamHandle[] = "handl1ForIcreameMachine1";

// --- dishes: the bottom layer of a burger or sandwich ---
inline constexpr char kDishBottom[] = "downLayer";

// --- the dustbin: its lid takes what is dragged over it; the hint hand points into it ---
inline constexpr char kDustbinLid[] = "dustBinCap";
inline constexpr char kDustbinHint[] = "hand";

// --- plates: number 1 is the front plate of its row ---
inline constexpr char kBurgerPlate1[] = "btnUnlockBurgerPlate1";
inline constexpr char kBurgerPlate2[] = "btnUnlockBurgerPlate2";
inline constexpr char kBurgerPlate3[] = "btnUnlockBurgerPlate3";
inline constexpr char kHotDogPlate1[] = "btnUnlockHotDogPlate1";
inline constexpr char kHotDogPlate2[] = "btnUnlockHotDogPlate2";
inline constexpr char kHotDogPlate3[] = "btnUnlockHotDogPlate3";

// --- order windows: the customer standing in one, and its sad face ---
inline constexpr char kCustomer[] = "character";
inline constexpr char kSadFace[] = "sad";

} // namespace node_names
