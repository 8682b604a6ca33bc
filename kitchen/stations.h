// The fixed pieces of the kitchen: plates, pans and grills (which know whether something stands
// on them), and the marker classes of buttons, ketchup bottles, machines and order windows, which
// let the touch code tell a node's kind from the node itself.
#pragma once

#include "engine/scene/sprite.h"

class Plate : public engine::Sprite {
  public:
    // `path` is an image file path. Null when the picture can't be loaded.
    static engine::Ref<Plate> createWithSpriteFrameName(const char* path);
    ~Plate() override;
    const char* typeName() const override { return "Plate"; }
    void setIsEmpty(bool v) { isEmpty = v; }
    bool getIsEmpty() const { return isEmpty; }

  private:
    bool isEmpty = true;
};

class PaneAndGrill : public engine::Sprite {
  public:
    static engine::Ref<PaneAndGrill> createWithSpriteFrameName(const char* path);
    ~PaneAndGrill() override;
    const char* typeName() const override { return "PaneAndGrill"; }
    void setIsEmpty(bool v) { isEmpty = v; }
    bool getIsEmpty() const { return isEmpty; }

  private:
    bool isEmpty = true;
};

class Buttons : public engine::Sprite {
  public:
    static engine::Ref<Buttons> createWithSpriteFrameName(const char* path);
    ~Buttons() override;
    const char* typeName() const override { return "Buttons"; }
};

class Ketchup : public engine::Sprite {
  public:
    static engine::Ref<Ketchup> createWithSpriteFrameName(const char* path);
    ~Ketchup() override;
    const char* typeName() const override { return "Ketchup"; }
};

class CoffeeMachine : public engine::Sprite {
  public:
    static engine::Ref<CoffeeMachine> createWithSpriteFrameName(const char* path);
    ~CoffeeMachine() override;
    const char* typeName() const override { return "CoffeeMachine"; }
};

class IcecreamMachine : public engine::Sprite {
  public:
    static engine::Ref<IcecreamMachine> createWithSpriteFrameName(const char* path);
    ~IcecreamMachine() override;
    const char* typeName() const override { return "IcecreamMachine"; }
};

class OrderGrid : public engine::Sprite {
  public:
    static engine::Ref<OrderGrid> createWithSpriteFrameName(const char* path);
    ~OrderGrid() override;
    const char* typeName() const override { return "OrderGrid"; }
};
