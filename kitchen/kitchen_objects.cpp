// Factories of the kitchen object classes: each builds its sprite from an image file.
#include "kitchen/kitchen_objects.h"

#include "engine/base/log.h"

namespace {

// Builds the kitchen's sprite classes from image files. Each factory below passes its path and its
// class name to this one template, which logs and gives null for a null path and otherwise lets
// the engine create a sprite of exactly type T. That concrete class matters, because the touch
// code tells a node's kind from it. The class name is used for the log line alone.
template <class T> engine::Ref<T> createFromImageFile(const char* path, const char* className) {
    // Stops a null before it reaches the engine's loader; an empty path is not null and goes on to
    // it.
    if (!path) {
        engine::logError("%s: no image path given", className);
        return nullptr;
    }
    return engine::createSpriteFromFile<T>(path);
}

} // namespace

// Despite the method's name, `path` is an image file and not a frame of a sprite sheet, here and
// in the factories below.
engine::Ref<Food> Food::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<Food>(path, "Food");
}
Food::~Food() = default;

engine::Ref<Burger> Burger::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<Burger>(path, "Burger");
}
Burger::~Burger() = default;

engine::Ref<HotDog> HotDog::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<HotDog>(path, "HotDog");
}
HotDog::~HotDog() = default;

engine::Ref<Plate> Plate::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<Plate>(path, "Plate");
}
Plate::~Plate() = default;

engine::Ref<PaneAndGrill> PaneAndGrill::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<PaneAndGrill>(path, "PaneAndGrill");
}
PaneAndGrill::~PaneAndGrill() = default;

engine::Ref<Buttons> Buttons::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<Buttons>(path, "Buttons");
}
Buttons::~Buttons() = default;

engine::Ref<Ketchup> Ketchup::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<Ketchup>(path, "Ketchup");
}
Ketchup::~Ketchup() = default;

engine::Ref<CoffeeMachine> CoffeeMachine::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<CoffeeMachine>(path, "CoffeeMachine");
}
CoffeeMachine::~CoffeeMachine() = default;

engine::Ref<IcecreamMachine> IcecreamMachine::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<IcecreamMachine>(path, "IcecreamMachine");
}
IcecreamMachine::~IcecreamMachine() = default;

engine::Ref<OrderGrid> OrderGrid::createWithSpriteFrameName(const char* path) {
    return createFromImageFile<OrderGrid>(path, "OrderGrid");
}
OrderGrid::~OrderGrid() = default;
