// The kitchen's menu: every dish by the order id that windows ask for and dishes carry, and the
// raw foods of the tray. The kitchen names a dish's id from these when it is picked up, and the
// bot reads them to know what an order wants.
#pragma once

#include <string>

enum class DishKind { Burger, Sandwich, HotDog, Instant, Direct };

// Order ids of the items that have no recipe of their own.
constexpr int kIcecreamId = 22;
constexpr int kCoffeeId = 25;
constexpr int kFriesId = 26;
constexpr int kPizzaId = 27;

// What an order id asks for.
struct Recipe {
    int id;
    DishKind kind;
    const char* salad;   // burgers and sandwiches: the salad piece; hot dogs: "leave"
    const char* food;    // the cooked food (burgers, sandwiches, hot dogs, direct-serve food)
    const char* ketchup; // hot dogs: "ketchupYellow", "ketchupRed" or null (none)
};

// Null for an id no dish carries.
const Recipe* recipeFor(int id);
// The id a complete dish is served as, from the names of its parts (an empty ketchup: none);
// 0 when it is incomplete or no dish of the menu.
int dishOrderId(DishKind kind, const std::string& salad, const std::string& food,
                const std::string& ketchup);

// A raw cooking item of the tray and the food it becomes in the hand.
struct TrayFood {
    const char* trayName; // the tray item's node
    const char* picture;  // the raw food
    const char* foodName;
    bool burgerFood, sandwichFood, hotDogFood, directFood;
    int tag;       // the order id of a direct-serve food; 0: served only inside a dish
    bool forGrill; // false: cooks on a pan
};

// The tray's foods, in the tray's order; null past the end.
const TrayFood* trayFood(size_t index);
// Null for a food the tray does not hold.
const TrayFood* trayFoodNamed(const std::string& foodName);
const TrayFood* trayFoodOfItem(const std::string& trayName);
