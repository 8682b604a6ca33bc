// FurnishedLayer: the common skeleton, touch defaults, back key and positioning aid.
#include "scenes/scene_furniture.h"

#include "levels/progress.h"
#include "services/game_nodes.h"
#include "services/host_bridge.h"

// Supplies the base layer and small helpers that the menu scenes share. A scene calls
// initSkeleton() first, because later layout reads the visibleSize it stores; after that, touches
// reach the virtual handlers, which by default only serve the positioning aid. The free functions
// build nodes and hand them to a parent, which then keeps them alive.
bool FurnishedLayer::initSkeleton() {
    if (!engine::Layer::init()) return false;
    visibleSize = engine::Director::getInstance().getVisibleSize();
    enableTouchHandlers(false);
    return true;
}

bool FurnishedLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

void FurnishedLayer::onTouchMoved(engine::Touch* touch) { dragPositioningNode(touch); }

void FurnishedLayer::onTouchEnded(engine::Touch* touch) {
    (void)touch;
    logPositioningNode();
}

void FurnishedLayer::onTouchCancelled(engine::Touch* touch) { (void)touch; }

void FurnishedLayer::onKeyReleased(engine::KeyCode key) { HostBridge::onKeyReleased(key); }

void FurnishedLayer::dragPositioningNode(engine::Touch* touch) {
    // With no node chosen, as is the default, the aid does nothing.
    if (!dragNode || !touch) return;
    // Adding the movement, not jumping to the touch point, keeps the node's distance from the
    // finger.
    dragNode->setPosition(dragNode->getPosition() + touch->getDelta());
}

void FurnishedLayer::logPositioningNode() {
    if (!dragNode) return;
    engine::logDebug("X: %f, %f  ", static_cast<double>(dragNode->getPositionX()),
                     static_cast<double>(dragNode->getPositionY()));
}

engine::Ref<engine::FiniteTimeAction> FurnishedLayer::animation(const char* format, int count,
                                                                float delay) {
    return frameAnimation(format ? format : "", count, delay);
}

void FurnishedLayer::showAddBanner() { HostBridge::showAddBanner(); }

void FurnishedLayer::hideAddBanner() { HostBridge::hideAddBanner(); }

engine::ParticleSystem* addSuccessStars(engine::Node* layer, engine::Size visible) {
    engine::Ref<engine::ParticleSystem> stars =
        engine::ParticleSystem::create("particles/giftShopSuccessStars.plist");
    // The result can be null, so callers that keep it must test it before each use.
    if (!stars) return nullptr;
    stars->setPosition(visible.width / 2, visible.height / 2);
    stars->setDuration(1);
    stars->setScale(3);
    layer->addChild(stars, 30);
    stars->resetSystem();
    return stars.get();
}

void addSaveNotice(engine::Node* layer) {
    const std::string text = saveNoticeText();
    if (text.empty() || !layer) return;
    engine::Ref<engine::Label> label = engine::Label::createWithTTF(text, "fonts/arial.ttf", 22);
    if (!label) return; // the log has said it already
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Size textSize = label->getContentSize();
    engine::Ref<engine::Sprite> strip = engine::Sprite::create();
    // The margins are shared by both sides: 12 on the left and right, 5 above and below. A text of
    // 300 by 25 gets a strip of 324 by 35.
    strip->setTextureRect(engine::Rect(0, 0, textSize.width + 24, textSize.height + 10));
    strip->setColor(engine::Color3B{40, 20, 20});
    strip->setOpacity(210);
    // Half the strip's height below the top puts its upper edge exactly on the border.
    strip->setPosition(visible.width / 2, visible.height - strip->getContentSize().height / 2);
    strip->setName("saveNotice");
    // The label is a child of the strip, so its centre is given in the strip's space.
    label->setPosition(strip->getContentSize().width / 2, strip->getContentSize().height / 2);
    strip->addChild(label);
    layer->addChild(strip, 1000);
}

engine::Ref<engine::MenuItem> makeMenuItem(const char* normal, const char* selected,
                                           engine::MenuCallback callback) {
    // The callback is passed without a move because the fallback below may still need it.
    engine::Ref<engine::MenuItem> item = engine::MenuItemImage::create(normal, selected, callback);
    if (item) return item;
    item = engine::makeRef<engine::MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

void pulseForever(engine::Node* node) {
    if (!node) return;
    // Both scales are absolute, so rounds don't add up: each ends at 0.9 and the next grows from
    // there. One round takes 1 s.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.9f)})));
}
