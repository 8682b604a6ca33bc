// Food: one piece of food that is carried, cooked or put into a dish (raw cooking items, salad
// pieces, cooked pieces), with the flags that tell the kitchen what it may do with it.
#pragma once

#include "engine/scene/sprite.h"

class Food : public engine::Sprite {
  public:
    // `path` is an image file path. Null when the picture can't be loaded.
    static engine::Ref<Food> createWithSpriteFrameName(const char* path);
    ~Food() override;
    const char* typeName() const override { return "Food"; }

    void SetIsDirectFood(bool v) { isDirectFood = v; }
    bool getIsDirectFood() const { return isDirectFood; }
    void SetCanDrag(bool v) { canDrag = v; }
    bool getCanDrag() const { return canDrag; }
    void SetIsCoocked(bool v) { isCoocked = v; }
    bool getIsCoocked() const { return isCoocked; }
    void SetIsBurned(bool v) { isBurned = v; }
    bool getIsBurned() const { return isBurned; }
    void SetIsBurgerFood(bool v) { isBurgerFood = v; }
    bool getIsBurgerFood() const { return isBurgerFood; }
    void SetIsHotDogFood(bool v) { isHotDogFood = v; }
    bool getIsHotDogFood() const { return isHotDogFood; }
    void SetIsSandwitchFood(bool v) { isSandwitchFood = v; }
    bool getIsSandwitchFood() const { return isSandwitchFood; }

  private:
    // Served on its own once cooked, without a plate.
    bool isDirectFood = false;
    // May be lifted from its pan or grill (it has finished cooking).
    bool canDrag = false;
    bool isCoocked = false;
    bool isBurned = false;
    // Which dishes the cooked food may go into.
    bool isBurgerFood = false;
    bool isHotDogFood = false;
    bool isSandwitchFood = false;
};
