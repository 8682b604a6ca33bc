// Safe construction of pictures, labels and frame animations.
#include "services/game_nodes.h"

#include "engine/engine.h"

engine::Ref<engine::Sprite> makeSprite(const std::string& file) {
    engine::Ref<engine::Sprite> sprite;
    if (!file.empty()) sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Ref<engine::Sprite> makeFrameSprite(const std::string& frameName) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Ref<engine::Label> makeLabel(const std::string& text, const std::string& fontFile,
                                     float fontSize) {
    engine::Ref<engine::Label> label =
        engine::Label::createWithTTF(text, fontFile, fontSize, engine::Size(0, 0),
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (label) return label;
    label = engine::makeRef<engine::Label>();
    label->initEmpty();
    label->setString(text);
    return label;
}

void loadSpriteSheet(const std::string& plistFile) {
    engine::Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(plistFile);
}

std::string formatNumbered(const std::string& pattern, int n) {
    std::string out = pattern;
    size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
    return out;
}

engine::Ref<engine::FiniteTimeAction> frameAnimation(const std::string& pattern, int count,
                                                     float delay) {
    engine::SpriteFrameCache& cache = engine::Director::getInstance().getSpriteFrameCache();
    engine::Ref<engine::Animation> animation = engine::Animation::create(delay);
    for (int i = 1; i <= count; ++i) {
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(formatNumbered(pattern, i)))
            animation->addSpriteFrame(frame);
    }
    if (animation->getFrames().empty())
        return engine::DelayTime::create(delay * static_cast<float>(count > 0 ? count : 1));
    return engine::Animate::create(animation);
}
