// Menus of image buttons. A Menu claims (and swallows) a touch that begins on one of its enabled,
// visible items; the item shows its selected picture while the finger is on it and its call-back
// runs when the finger lifts on it.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/scene/sprite.h"

namespace engine {

class TouchListener;
struct Touch;
class MenuItem;
using MenuCallback = std::function<void(MenuItem* item)>;

class MenuItem : public Node {
  public:
    MenuItem();
    const char* typeName() const override { return "MenuItem"; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    // Runs the call-back (the item stays alive during it even if the menu is released).
    virtual void activate();

  private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
  public:
    // Null when the normal picture can't be loaded; a missing selected picture falls back to the
    // normal one (logged).
    static Ref<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuCallback callback);
    const char* typeName() const override { return "MenuItemImage"; }
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    void selected() override;
    void unselected() override;

  private:
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
};

// A plain node (anchor (0, 0), placed by its lower-left corner) whose items are positioned in its
// own space.
class Menu : public Node {
  public:
    static Ref<Menu> create(std::initializer_list<MenuItem*> items);
    static Ref<Menu> createWithItems(const std::vector<MenuItem*>& items);
    Menu();
    ~Menu() override;
    const char* typeName() const override { return "Menu"; }
    void addItem(MenuItem* item) { addChild(item); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

  private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool onBegan(Touch* touch);
    void onMoved(Touch* touch);
    void onEnded(Touch* touch, bool cancelled);
    Ref<TouchListener> listener_;
    Ref<MenuItem> active_;
    bool enabled_ = true;
    bool tracking_ = false; // one finger at a time works the menu
};

} // namespace engine
