/*
 * Turns touches into presses of menu items. A menu registers one swallowing touch listener on
 * entering and removes it on leaving; a touch's start picks an item through itemAt, its moves
 * shift the highlight, and its end clears the state and may run the item's call-back. `tracking_`
 * and `active_` carry one finger's gesture between those calls, and `active_` is null while a
 * tracked finger is off the items.
 */
#include "engine/scene/menu.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/listeners.h"
#include "engine/scene/touch_area.h"

namespace engine {

// --- MenuItem ---

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ref<MenuItem> keep(this);
    MenuCallback callback = callback_; // the call-back may replace itself
    callback(this);
}

// --- MenuItemImage ---

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                         const std::string& selectedFile, MenuCallback callback) {
    Ref<Sprite> normal = Sprite::create(normalFile);
    if (!normal) return nullptr; // the texture cache has logged the path
    Ref<Sprite> selected;
    if (!selectedFile.empty()) {
        selected = Sprite::create(selectedFile);
        if (!selected) {
            logWarning("MenuItemImage: selected picture '%s' missing; showing '%s' instead",
                       selectedFile.c_str(), normalFile.c_str());
        }
    }
    // Reached when no selected file was named or its load failed. The normal picture gets a second
    // sprite because both become children and are shown in turn.
    if (!selected) selected = Sprite::create(normalFile);

    Ref<MenuItemImage> item = makeRef<MenuItemImage>();
    item->setCallback(std::move(callback));
    // The normal picture alone sets the size, and with it the box that itemAt tests first.
    item->setContentSize(normal->getContentSize());
    // The pictures fill the item: placed by their lower-left corners at the item's origin.
    for (Sprite* s : {normal.get(), selected.get()}) {
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(0, 0);
        item->addChild(s);
    }
    selected->setVisible(false);
    // The local references end with this function, so these bare pointers rely on both sprites
    // staying children of the item.
    item->normal_ = normal.get();
    item->selectedImage_ = selected.get();
    return item;
}

void MenuItemImage::selected() {
    MenuItem::selected();
    if (selectedImage_) {
        normal_->setVisible(false);
        selectedImage_->setVisible(true);
    }
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    normal_->setVisible(true);
    if (selectedImage_) selectedImage_->setVisible(false);
}

// --- Menu ---

Ref<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Ref<Menu> Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Ref<Menu> menu = makeRef<Menu>();
    for (MenuItem* item : items) {
        if (!item) {
            logError("Menu::create: null item");
            continue;
        }
        menu->addItem(item);
    }
    return menu;
}

Menu::Menu() { setContentSize(EngineContext::get().frame().visibleSize); }

Menu::~Menu() {
    if (listener_) EngineContext::get().dispatcher().removeListener(listener_.get());
}

void Menu::onEnter() {
    Node::onEnter();
    // Entering again without an exit must not register a second listener.
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) { return onBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onEnded(t, false); };
    listener_->onTouchCancelled = [this](Touch* t) { onEnded(t, true); };
    EngineContext::get().dispatcher().addTouchListener(listener_, this);
}

void Menu::onExit() {
    if (listener_) {
        EngineContext::get().dispatcher().removeListener(listener_.get());
        listener_.reset();
    }
    // A gesture cut short by leaving the scene ends without activation, and the item is not left
    // highlighted for the next entry.
    if (active_) active_->unselected();
    active_.reset();
    tracking_ = false;
    Node::onExit();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // Topmost first: the reverse of draw order. A touch on an item's picture takes the topmost
    // such item; one beside them all the item whose touch area holds it and whose centre is
    // nearest.
    const std::vector<Node*>& children = sortedChildren();
    std::vector<MenuItem*> items;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
        // Touch areas are weighed only after every picture has missed, so a lower item whose
        // picture is hit beats a higher one with only its touch area there.
        items.push_back(item);
    }
    std::vector<Rect> boxes;
    boxes.reserve(items.size());
    for (const MenuItem* item : items)
        boxes.push_back(worldBoxOf(item));
    // `boxes` runs parallel to `items`, so the picked index leads straight back to its item; a
    // negative one means no item was picked.
    const int picked = pickTouchTarget(boxes, worldPoint);
    return picked < 0 ? nullptr : items[size_t(picked)];
}

bool Menu::onBegan(Touch* touch) {
    // While one finger is tracked, a second is refused here and so cannot disturb `active_`.
    if (!enabled_ || tracking_ || !isRunning()) return false;
    // One hidden ancestor is enough to refuse the touch, so the walk goes from the menu up to the
    // root.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    active_ = item;
    item->selected();
    return true;
}

void Menu::onMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemAt(touch->getLocation());
    // Also true when the finger stays off the items, with both sides null. Tracking goes on there,
    // so sliding back onto an item highlights it again.
    if (item == active_.get()) return;
    if (active_) active_->unselected();
    active_ = item;
    if (item) item->selected();
}

// Press A, slide to B and lift there: onMoved has made B active, so B is activated and A is not.
void Menu::onEnded(Touch* touch, bool cancelled) {
    if (!tracking_) return;
    Ref<Menu> keep(this); // the call-back may take the menu out of the scene
    // The gesture is closed before the call-back can run, so an onExit it causes finds no active
    // item to unselect.
    tracking_ = false;
    Ref<MenuItem> item = std::move(active_);
    active_.reset();
    if (!item) return;
    item->unselected();
    // Only a finger lifted on the item works it.
    if (!cancelled && enabled_ && itemAt(touch->getLocation()) == item.get()) item->activate();
}

} // namespace engine
