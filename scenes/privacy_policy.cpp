// PrivacyPolicy: the notice and its two buttons.
#include "scenes/privacy_policy.h"

#include "scenes/tutorial_scene.h"
#include "services/game_nodes.h"
#include "services/web_addresses.h"

// Shows a notice picture with two plain sprites as buttons and finds out which one was touched by
// testing their boxes, without an engine menu. init() builds the sprites, adds them as children,
// which keeps them alive, and stores plain pointers for onTouchBegan() to read. So touches may
// arrive only after init() has succeeded.
engine::Ref<PrivacyPolicy> PrivacyPolicy::create() { return engine::createLayer<PrivacyPolicy>(); }

engine::Ref<engine::Scene> PrivacyPolicy::createScene() {
    return engine::Scene::createWith(create().get());
}

namespace {

constexpr const char* kNotice = "Privacy_Policy/privacy.png";
constexpr const char* kOk = "Privacy_Policy/ok_button.png";
constexpr const char* kPrivacy = "Privacy_Policy/privacy_button.png";

} // namespace

// The list is built on the first call and kept, so the returned reference stays valid. It uses the
// same constants as init(), which keeps the two in agreement.
const std::vector<std::string>& PrivacyPolicy::pictures() {
    static const std::vector<std::string> paths = {kNotice, kOk, kPrivacy};
    return paths;
}

bool PrivacyPolicy::init() {
    if (!initSkeleton()) return false;
    hideAddBanner();

    engine::Ref<engine::Sprite> notice = makeSprite(kNotice);
    notice->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(notice, 0);
    noticeSprite = notice;

    engine::Ref<engine::Sprite> ok = makeSprite(kOk);
    ok->setPosition(334.04f, 201.20f);
    ok->setScale(1.5f);
    addChild(ok, 0);
    okBtn = ok;

    engine::Ref<engine::Sprite> privacy = makeSprite(kPrivacy);
    privacy->setPosition(630.18f, 201.20f);
    privacy->setScale(1.5f);
    addChild(privacy, 0);
    privacyBtn = privacy;

    setKeypadEnabled(true);
    return true;
}

bool PrivacyPolicy::onTouchBegan(engine::Touch* touch) {
    // The boxes below are in this layer's space, so the touch has to be converted first.
    engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    engine::Director& director = engine::Director::getInstance();
    if (okBtn->isVisible() && okBtn->getBoundingBox().containsPoint(p)) {
        director.replaceScene(TutorialScene::createScene(), 0.2f);
    } else if (privacyBtn->isVisible() && privacyBtn->getBoundingBox().containsPoint(p)) {
        director.openURL(WebAddresses::privacyUrl());
    }
    return true;
}
