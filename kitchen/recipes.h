// The kitchen's menu: every dish by the order id that windows ask for and dishes carry. The
// kitchen names a dish's id from these when it is picked up, and the bot reads them to know what
// an order wants.
#pragma once

#include <string>

enum class DishKind { Burger, Sandwich, HotDog, Instant, Direct };

// Order ids of the items that have no recipe of their own.
constexpr int kIcecreamId = 22;
constexpr int kCoffeeId = 25;
constexpr int kFriesId = 26;
constexpr int kPizzaId = 27;

// The pizza and sandwich buttons stand dimmed at this opacity until a level unlocks them; a
// touch takes one only above kUsableButtonOpacity.
constexpr int kLockedButtonOpacity = 130;
constexpr int kUsableButtonOpacity = 190;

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
