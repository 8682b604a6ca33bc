// LevelCompleted: the won level's result screen.
#include "scenes/level_completed.h"

#include "levels/level_stars.h"
#include "services/game_nodes.h"

namespace {

// Where the panel's three star sockets sit, in the title picture's own space, and how large each
// star is drawn there: the middle one stands higher and larger.
struct StarSocket {
    engine::Vec2 at;
    float scale;
};
constexpr StarSocket kSockets[] = {
    {{188, 228}, 0.8f},
    {{260, 238}, 1.0f},
    {{332, 228}, 0.8f},
};
// The first star lights once the scene's cross-fade is over; the next ones follow at this pace.
constexpr float kFirstStarDelay = 0.55f;
constexpr float kStarInterval = 0.3f;

} // namespace

engine::Ref<LevelCompleted> LevelCompleted::create() {
    return engine::createLayer<LevelCompleted>();
}

engine::Ref<engine::Scene> LevelCompleted::createScene() {
    return engine::Scene::createWith(create().get());
}

bool LevelCompleted::init() {
    if (!initResult("LastScene/level-completed.png", [this] {
            engine::Director::getInstance().getAudio().playEffect("sound/sparkle.mp3");
            showParitcles();
        }))
        return false;
    lightEarnedStars();
    return true;
}

void LevelCompleted::showParitcles() {
    if (engine::ParticleSystem* stars = addSuccessStars(this, visibleSize)) starParticles = stars;
}

void LevelCompleted::lightEarnedStars() {
    earnedStars = lastEarnedStars();
    if (!titleSprite) return;
    for (int i = 0; i < kMaxStars; ++i) {
        const StarSocket& socket = kSockets[i];
        engine::Ref<engine::Sprite> star = makeSprite("LastScene/star.png");
        star->setName("earnedStar" + std::to_string(i + 1));
        star->setPosition(socket.at);
        titleSprite->addChild(star, 1);
        earnedStarSprites[static_cast<size_t>(i)] = star.get();
        if (i >= earnedStars) {
            star->setVisible(false);
            continue;
        }
        // Each star springs out of its socket in turn.
        star->setScale(0);
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kFirstStarDelay + kStarInterval * static_cast<float>(i)),
             engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, socket.scale), 0.4f)}));
    }
}

void LevelCompleted::writeState(engine::JsonWriter& out) const {
    ResultScene::writeState(out);
    out.key("stars").value(earnedStars);
}
