// The side-machine table.
#include "kitchen/side_machines.h"

#include "kitchen/node_names.h"
#include "kitchen/recipes.h"
#include "kitchen/table_rows.h"

namespace {

using namespace node_names;

// Describes the coffee and ice cream machines as data, handed out whole by sideMachines or one row
// at a time by sideMachineFor. Order ids come from the recipes and node names from node_names, so
// an order, its cup and the code that looks the cup up use the same values. Fields a row leaves
// out keep their defaults: the coffee row has a null handleName and so no lever, the ice cream row
// a null machineName. The initializers must follow the order in which SideMachine declares its
// fields.
const SideMachine kMachines[] = {
    {
        .orderId = kCoffeeId,
        .machinePicture = "playingScene/coffee/dispenser1.png",
        .machinePosition = {888.49f, 290.58f},
        .machineName = kCoffeeMachine,
        .cupName = kCoffeeCup,
        .cupPicture = "playingScene/coffee/cup.png",
        .cupPosition = {-5.69f, 53.97f},
        .cupZ = 0,
        .fillName = kCoffeeFill,
        .fillPicture = "playingScene/coffee/coffee1.png",
        .fillPosition = {31.94f, 41.95f},
        .carriedName = kCarriedCoffee,
        .carriedFillNamed = true,
        .refillSound = "sound/toilet_basin_tap_on_water_run_and_switch_off.mp3",
        .pourSheet = "playingScene/coffee/coffee.plist",
        .pourFirstFrame = "coffee1.png",
        .pourPattern = "coffee%d.png",
        .pourName = kCoffeePouring,
        .pourPosition = {1.56f, 65.91f},
    },
    {
        .orderId = kIcecreamId,
        .machinePicture = "playingScene/ice cream/1flavour/machine.png",
        .machinePosition = {60.00f, 282.59f},
        .handleName = kIcecreamHandle,
        .handlePicture = "playingScene/ice cream/1flavour/handle.png",
        .handlePosition = {61.81f, 92.89f},
        // Turns about a point near its lower end when pulled.
        .handleAnchor = {0.5f, 0.1f},
        .handlePulled = -30,
        .cupName = kIcecreamCup,
        .cupPicture = "playingScene/ice cream/1flavour/cup1.png",
        .cupPosition = {65.18f, 25.00f},
        .cupZ = 2,
        .fillName = kIcecreamFill,
        .fillPicture = "playingScene/ice cream/1flavour/vanela.png",
        .fillPosition = {15.06f, 35.96f},
        .carriedName = kCarriedIcecream,
        .carriedFillNamed = false,
        .refillSound = "sound/sports_drinking_bottle_fill_with_water_from_tap.mp3",
        .pourSheet = "playingScene/ice cream/1flavour/icecream.plist",
        .pourFirstFrame = "ice1.png",
        .pourPattern = "ice%d.png",
        .pourName = kIcecreamPouring,
        .pourPosition = {64.00f, 48.94f},
    },
};

} // namespace

// The span looks at the static table itself, so it stays valid as long as the program runs.
std::span<const SideMachine> sideMachines() { return kMachines; }

// Id 25 gives the coffee row and 22 the ice cream row; an instant item without a machine, such as
// kFriesId, gives null.
const SideMachine* sideMachineFor(int orderId) {
    return findRow<SideMachine>(kMachines, &SideMachine::orderId, orderId);
}
