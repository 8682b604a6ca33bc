// The kitchen's menu tables.
#include "kitchen/recipes.h"

#include "kitchen/node_names.h"
#include "kitchen/table_rows.h"

namespace {

// Translates between order ids and dishes in both directions: recipeFor goes from an id to its
// row, dishOrderId from the names of a dish's parts back to the id. The ids skip 23 and 24, so a
// row is found by its id field and not by its index. Parts are compared as exact text, so
// spellings such as "fishPeice" must stay equal to the names the pieces carry.
constexpr Recipe kRecipes[] = {
    // clang-format off
    {1, DishKind::Burger, "leave", "chickenPiece", nullptr},
    {2, DishKind::Burger, "onion", "chickenPiece", nullptr},
    {3, DishKind::Burger, "cucumber", "chickenPiece", nullptr},
    {4, DishKind::Burger, "tomato", "chickenPiece", nullptr},
    {5, DishKind::Burger, "leave", "fishPeice", nullptr},
    {6, DishKind::Burger, "onion", "fishPeice", nullptr},
    {7, DishKind::Burger, "cucumber", "fishPeice", nullptr},
    {8, DishKind::Burger, "tomato", "fishPeice", nullptr},
    {9, DishKind::Burger, "cucumber", "seaFood1", nullptr},
    {10, DishKind::Burger, "onion", "seaFood1", nullptr},
    {11, DishKind::Burger, "leave", "seaFood1", nullptr},
    {12, DishKind::Sandwich, "leave", "seaFood1", nullptr},
    {13, DishKind::Sandwich, "onion", "seaFood1", nullptr},
    {14, DishKind::Sandwich, "cucumber", "seaFood1", nullptr},
    {15, DishKind::Sandwich, "cucumber", "chickenPiece", nullptr},
    {16, DishKind::Sandwich, "tomato", "chickenPiece", nullptr},
    {17, DishKind::Sandwich, "onion", "chickenPiece", nullptr},
    {18, DishKind::Sandwich, "leave", "chickenPiece", nullptr},
    {19, DishKind::HotDog, "leave", "hotDog", nullptr},
    {20, DishKind::HotDog, "leave", "hotDog", node_names::kYellowKetchup},
    {21, DishKind::HotDog, "leave", "hotDog", node_names::kRedKetchup},
    {kIcecreamId, DishKind::Instant, nullptr, nullptr, nullptr},
    {kCoffeeId, DishKind::Instant, nullptr, nullptr, nullptr},
    {kFriesId, DishKind::Instant, nullptr, nullptr, nullptr},
    {kPizzaId, DishKind::Instant, nullptr, nullptr, nullptr},
    {28, DishKind::Direct, nullptr, "chickenLeg", nullptr},
    {29, DishKind::Direct, nullptr, "chickenFull", nullptr},
    {30, DishKind::Direct, nullptr, "fish", nullptr},
    {31, DishKind::Direct, nullptr, "seaFood2", nullptr},
    // clang-format on
};

} // namespace

// The pointer refers to the static table, so nobody has to release it. Id 0, the answer of
// dishOrderId for no dish, has no row and gives null.
const Recipe* recipeFor(int id) { return findRow<Recipe>(kRecipes, &Recipe::id, id); }

int dishOrderId(DishKind kind, const std::string& salad, const std::string& food,
                const std::string& ketchup) {
    if (salad.empty() || food.empty()) return 0;
    for (const Recipe& recipe : kRecipes) {
        // The kind is tested first because Instant and Direct rows hold a null salad, which must
        // not be compared with a std::string.
        if (recipe.kind != kind || salad != recipe.salad || food != recipe.food) continue;
        // A row's null ketchup counts as empty text: a hot dog of "leave" and "hotDog" is 19
        // without ketchup, 20 with "ketchupYellow" and 21 with "ketchupRed".
        if (ketchup == (recipe.ketchup ? recipe.ketchup : "")) return recipe.id;
    }
    return 0;
}
