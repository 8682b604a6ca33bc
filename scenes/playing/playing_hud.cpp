// PlayingScene: the heads-up display, the start of play, the level clock and the two ends of a
// level.
#include "levels/level_stars.h"
#include "scenes/loading_scene.h"
#include "scenes/playing/playing_feedback.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/scene_furniture.h"
#include "scenes/selection_scene.h"
#include "services/game_nodes.h"

namespace {

const char* const kFont = "fonts/arial.ttf";
constexpr float kFontSize = 20;

// Callers set LoadingScene::sceneNum before coming here. If the scene can't be created, the error
// is logged and the kitchen stays on screen.
void showLoadingScene() {
    engine::Ref<engine::Scene> next = LoadingScene::createScene();
    if (!next) {
        engine::logError("PlayingScene: the loading scene could not be created");
        return;
    }
    engine::Director::getInstance().replaceScene(next, 0.5f);
}

} // namespace

// When no burst is returned, particle keeps the value it had.
void PlayingScene::showParitcles() {
    if (engine::ParticleSystem* burst = addSuccessStars(this, visibleSize)) particle = burst;
}

void PlayingScene::buildHud() {
    engine::Ref<engine::Sprite> clockNode = makeSprite("playingScene/clock.png");
    clockNode->setPosition(226.12f, 287.66f);
    addChild(clockNode, 5);
    clock = clockNode;

    engine::Ref<engine::Label> timeLabel =
        makeLabel(std::to_string(remainingTime), kFont, kFontSize);
    // clockChanged in the feedback code resets this label to 1.5 before each pulse and ends there,
    // so the two values must change together.
    timeLabel->setScale(1.5f);
    timeLabel->setTextColor(engine::Color4B{255, 0, 0, 255});
    timeLabel->setBoldness(1); // read at a glance: the font file has one (regular) weight
    timeLabel->setPosition(51.24f, 31.09f);
    // A child of the clock, so its position is measured from the clock picture's corner and not
    // from the screen's.
    clock->addChild(timeLabel);
    levelTimeLabel = timeLabel;

    engine::Ref<engine::Sprite> box = makeSprite("playingScene/box.png");
    const engine::Size boxSize = box->getContentSize();
    // Half the picture in from the right and top edges, which sets the box flush in that corner.
    box->setPosition(visibleSize.width - boxSize.width / 2,
                     visibleSize.height - boxSize.height / 2);
    addChild(box, 10);
    customerBox = box;

    engine::Ref<engine::Label> total =
        makeLabel(std::to_string(SelectionScene::levelInfo->getNumOfCustomer()), kFont, kFontSize);
    total->setScale(1.2f);
    total->setBoldness(1);
    total->setPosition(100.33f, 21.14f);
    customerBox->addChild(total);
    totalCustomerLabel = total;

    engine::Ref<engine::Label> served =
        makeLabel(std::to_string(servedCustomers), kFont, kFontSize);
    // The same 1.2 is the resting scale of the bump in customerServed; a different value here
    // would make the label jump at the first serve.
    served->setScale(1.2f);
    served->setBoldness(1);
    served->setPosition(61.47f, 37.63f);
    customerBox->addChild(served);
    servedCustomerLabel = served;
}

void PlayingScene::startSound() {
    engine::Director::getInstance().getAudio().playEffect("sound/game start.mp3");
    enableTouchHandlers(true);
    // Both ends of the level stop the clock by this key.
    schedule([this](float dt) { decreaseTime(dt); }, 1.0f, "decreaseTime");
}

// One tick a second. From 11 to 10 the label shows 10, the clock reddens and the ticking starts;
// from 1 to 0 the clock goes white again, the ticking stops and the level is lost.
void PlayingScene::decreaseTime(float dt) {
    (void)dt;
    remainingTime -= 1;
    if (levelTimeLabel) levelTimeLabel->setString(std::to_string(remainingTime));
    kitchen_feedback::clockChanged(*this);
    engine::AudioEngine& audio = engine::Director::getInstance().getAudio();
    if (remainingTime == 10) clockTickingSoundId = audio.playEffect("sound/clock ticking.mp3");
    if (remainingTime > 0) return;
    audio.stopEffect(clockTickingSoundId);
    gameOver();
}

void PlayingScene::levelCompleted() {
    engine::Director& director = engine::Director::getInstance();
    director.getAudio().playEffect("Ballon Popup Sounds/level completion.mp3");
    recordWin(*SelectionScene::levelInfo, remainingTime);
    // Without this, a later tick could still bring the time to zero and call gameOver on a level
    // already won.
    unschedule("decreaseTime");
    director.getAudio().stopEffect(clockTickingSoundId);
    // Chosen before the loading scene is created: 2 after a win, 3 after a loss.
    LoadingScene::sceneNum = 2;
    showLoadingScene();
}

void PlayingScene::gameOver() {
    unschedule("decreaseTime");
    engine::Director::getInstance().getAudio().stopEffect(clockTickingSoundId);
    LoadingScene::sceneNum = 3;
    showLoadingScene();
}

// Shows the count without changing it, so servedCustomers must be raised first.
void PlayingScene::updateServedCustomerLabel() {
    if (servedCustomerLabel) servedCustomerLabel->setString(std::to_string(servedCustomers));
}

void PlayingScene::hideMenuChild(float dt) {
    (void)dt;
    for (engine::Node* button :
         {static_cast<engine::Node*>(homeBtn), static_cast<engine::Node*>(soundBtn),
          static_cast<engine::Node*>(volumeBtn)})
        if (button) button->setVisible(false);
}
