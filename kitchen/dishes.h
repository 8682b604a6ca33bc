// Dishes being assembled on plates: a burger or sandwich (Burger) and a hot-dog bun (HotDog),
// each remembering what has gone into it.
#pragma once

#include "engine/scene/sprite.h"

class Burger : public engine::Sprite {
  public:
    // `path` is an image file path. Null when the picture can't be loaded.
    static engine::Ref<Burger> createWithSpriteFrameName(const char* path);
    ~Burger() override;
    const char* typeName() const override { return "Burger"; }

    void setIsContainedSalad(bool v) { isContainedSalad = v; }
    bool getIsContainedSalad() const { return isContainedSalad; }
    void setIsContainedCookingFood(bool v) { isContainedCookingFood = v; }
    bool getIsContainedCookingFood() const { return isContainedCookingFood; }

  private:
    bool isContainedSalad = false;
    bool isContainedCookingFood = false;
};

class HotDog : public engine::Sprite {
  public:
    static engine::Ref<HotDog> createWithSpriteFrameName(const char* path);
    ~HotDog() override;
    const char* typeName() const override { return "HotDog"; }

    void setIsContainedLeave(bool v) { isContainedLeave = v; }
    bool getIsContainedLeave() const { return isContainedLeave; }
    void setIsContainedHotDogCookingFood(bool v) { isContainedHotDogCookingFood = v; }
    bool getIsContainedHotDogCookingFood() const { return isContainedHotDogCookingFood; }
    void setIsContainedKetchup(bool v) { isContainedKetchup = v; }
    bool getIsContainedKetchup() const { return isContainedKetchup; }

  private:
    bool isContainedLeave = false;
    bool isContainedHotDogCookingFood = false;
    bool isContainedKetchup = false;
};
