// TutorialScene: the page timeline and the skip button.
#include "scenes/tutorial_scene.h"

#include "engine/scene/touch_area.h"
#include "scenes/main_scene.h"
#include "services/game_nodes.h"

// Shows four stacked pages one after another and then moves to the main menu. init() builds every
// page and starts a short timer; from there each page's action sequence ends by calling the step
// that shows the next, and the last one replaces the scene. The skip button leaves by its own
// route at any moment. pageShowing, set as each page begins, is what the state dump reports.
engine::Ref<TutorialScene> TutorialScene::create() { return engine::createLayer<TutorialScene>(); }

engine::Ref<engine::Scene> TutorialScene::createScene() {
    return engine::Scene::createWith(create().get());
}

bool TutorialScene::init() {
    if (!initSkeleton()) return false;
    hideAddBanner();

    // Each page takes 0.5 + 6 + 0.5 = 7 s, so the four take 28 s after the 0.2 s start delay.
    displayTime = 6;
    fadeTime = 0.5f;

    engine::AudioEngine& audio = engine::Director::getInstance().getAudio();
    audio.stopAllEffects();
    audio.playBackgroundMusic("tutorials/bg.mp3", true);

    for (int i = 0; i < 4; ++i) {
        engine::Ref<engine::Sprite> page = makeSprite(formatNumbered("tutorials/%d.png", i + 1));
        page->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        // The pages lie on top of each other at the same z order, so the later ones must start
        // transparent or they would cover the first.
        if (i > 0) page->setOpacity(0);
        addChild(page, 0);
        tutorialPages[static_cast<size_t>(i)] = page;
    }

    scheduleOnce([this](float dt) { showT1(dt); }, 0.2f, "showT1");

    engine::Ref<engine::Sprite> skip = makeSprite("tutorials/skip.png");
    skip->setPosition(892.65f, 543.89f);
    addChild(skip, 2);
    skip->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.9f)})));
    skipBtn = skip;

    setKeypadEnabled(true);
    return true;
}

// Pages count from 1 and the array from 0, so page 4 is entry 3; the number is not checked. The
// next step runs only after the fade-out, so two pages never fade across each other.
void TutorialScene::showPage(int page, std::function<void()> next) {
    engine::Sprite* sprite = tutorialPages[static_cast<size_t>(page - 1)];
    pageShowing = page;
    sprite->runAction(engine::Sequence::create(
        {engine::FadeIn::create(fadeTime), engine::DelayTime::create(displayTime),
         engine::FadeOut::create(fadeTime), engine::CallFunc::create(std::move(next))}));
}

void TutorialScene::showT1(float dt) {
    (void)dt;
    showPage(1, [this] { showT2(); });
}

void TutorialScene::showT2() {
    showPage(2, [this] { showT3(); });
}

void TutorialScene::showT3() {
    showPage(3, [this] { showT4(); });
}

void TutorialScene::showT4() {
    showPage(4, [this] { goToMainScene(); });
}

void TutorialScene::goToMainScene() {
    engine::Director::getInstance().replaceScene(MainScene::createScene(), 0.5f);
}

bool TutorialScene::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    // The button answers within its touch area, a little larger than its picture.
    if (skipBtn->isVisible() && engine::touchAreaOf(skipBtn->getBoundingBox()).containsPoint(p)) {
        // Straight to the main menu: no cross-fade, no click.
        engine::Director::getInstance().replaceScene(MainScene::createScene());
    }
    // The touch is claimed whether or not it was on the button.
    return true;
}

void TutorialScene::writeState(engine::JsonWriter& out) const {
    // pageShowing starts at 1, so the index is valid before the first page is shown; an entry not
    // yet filled is null and reports opacity 0.
    const engine::Sprite* page = tutorialPages[static_cast<size_t>(pageShowing - 1)];
    out.key("tutorial").beginObject();
    out.key("page").value(pageShowing);
    out.key("opacity").value(page ? static_cast<int>(page->getOpacity()) : 0);
    out.endObject();
}
