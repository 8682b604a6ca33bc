// LevelInfo: the current level's settings (number, customers, clock, and what is unlocked).
#pragma once

// Carries the settings of one level as plain values. The setters store what they are given without
// checking it, so ranges are the caller's concern. applyLevelRow fills an object from the level
// table, and recordWin later reads the level number and clock length back to work out and store
// the stars. A fresh object is level 1 with no customers, no time and nothing unlocked.
class LevelInfo {
  public:
    // Only the level number is set at construction; the level selection fills the rest.
    LevelInfo() = default;

    void setLevelNum(int v) { levelNum = v; }
    int getLevelNum() const { return levelNum; }
    void setNumOfCustomer(int v) { numOfCustomer = v; }
    int getNumOfCustomer() const { return numOfCustomer; }
    // The whole clock in seconds, not what is left of it; at 0 or below, starsForTimeLeft gives
    // one star without dividing.
    void setLevelTime(float v) { levelTime = v; }
    float getLevelTime() const { return levelTime; }
    void setNumOfUnlockBurgerPlate(int v) { numOfUnlockBurgerPlate = v; }
    int getNumOfUnlockBurgerPlate() const { return numOfUnlockBurgerPlate; }
    void setNumOfUnlockHotDogPlate(int v) { numOfUnlockHotDogPlate = v; }
    int getNumOfUnlockHotDogPlate() const { return numOfUnlockHotDogPlate; }
    void setNumOfUnlockGrill(int v) { numOfUnlockGrill = v; }
    int getNumOfUnlockGrill() const { return numOfUnlockGrill; }
    void setNumOfUnlockPane(int v) { numOfUnlockPane = v; }
    int getNumOfUnlockPane() const { return numOfUnlockPane; }
    // Counts from the front of the tray's order: 4 unlocks its first four foods.
    void setNumOfUnlockCookingFood(int v) { numOfUnlockCookingFood = v; }
    int getNumOfUnlockCookingFood() const { return numOfUnlockCookingFood; }
    void setNumOfUnlockIcecream(int v) { numOfUnlockIcecream = v; }
    int getNumOfUnlockIcecream() const { return numOfUnlockIcecream; }
    void setNumOfUnlockCoffee(int v) { numOfUnlockCoffee = v; }
    int getNumOfUnlockCoffee() const { return numOfUnlockCoffee; }
    // Counts from the front of the salad table: 3 means leave, cucumber and tomato.
    void setNumOfUnlockSalad(int v) { numOfUnlockSalad = v; }
    int getNumOfUnlockSalad() const { return numOfUnlockSalad; }
    void setPizzaUnLock(bool v) { pizzaUnLock = v; }
    bool isPizzaUnLock() const { return pizzaUnLock; }
    void setFriesUnLock(bool v) { friesUnLock = v; }
    bool isFriesUnLock() const { return friesUnLock; }
    void setIsSandwitchUnLock(bool v) { isSandwitchUnLock = v; }
    bool IsSandwitchUnLock() const { return isSandwitchUnLock; }

  private:
    int levelNum = 1;
    int numOfCustomer = 0;
    float levelTime = 0;
    int numOfUnlockBurgerPlate = 0;
    int numOfUnlockHotDogPlate = 0;
    int numOfUnlockGrill = 0;
    int numOfUnlockPane = 0;
    int numOfUnlockCookingFood = 0;
    int numOfUnlockIcecream = 0;
    int numOfUnlockCoffee = 0;
    int numOfUnlockSalad = 0;
    bool pizzaUnLock = false;
    bool friesUnLock = false;
    bool isSandwitchUnLock = false;
};
