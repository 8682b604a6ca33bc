// Safe construction of pictures, labels and frame animations.
#include "services/game_nodes.h"

#include <string_view>

#include "engine/engine.h"

namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The size test must come first: with a shorter text the unsigned subtraction would wrap round and
// compare would throw.
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The picture drawn past the design area is left out of the content size, and the quad is
// shifted by the difference between the two sides, so the sprite is placed as before.
void keepOverhangOutside(engine::Sprite* sprite, const Overhang& o) {
    engine::Texture* texture = sprite->getTexture();
    const engine::Size whole = sprite->getContentSize();
    // With a 1200 by 700 picture, 100 over at left and right and 50 at the top, the core is 1000
    // by 650 and the shift below is (0, 25), which leaves the extra 50 all on the top side.
    const engine::Size core(whole.width - o.left - o.right, whole.height - o.top - o.bottom);
    // Without a texture, or when the overhang would use up the whole size, the sprite stays as it
    // is.
    if (!texture || !(core.width > 0) || !(core.height > 0)) return;
    engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrame::create(
        texture, sprite->getTextureRect(), false,
        engine::Vec2((o.right - o.left) / 2, (o.top - o.bottom) / 2), core);
    sprite->setSpriteFrame(frame.get());
}

} // namespace

Overhang backdropOverhang(const std::string& file) {
    // Among the tutorial pictures only one-digit pages match: "tutorials/3.png" has 15 characters
    // with the digit at index 10, while "tutorials/skip.png" has 18 and gets no overhang.
    const float s = kSideOverhang, e = kEndOverhang;
    // Whole-screen pictures go on every way.
    if (file == "Privacy_Policy/privacy.png" || file == "main/bg2.png" ||
        file == "playingScene/bg/shelf1.png" || startsWith(file, "loading scene/bg/") ||
        (startsWith(file, "tutorials/") && file.size() == 15 && endsWith(file, ".png") &&
         file[10] >= '1' && file[10] <= '9'))
        return {s, s, e, e};
    // The seaside strips: the sky at the top goes on upwards, the sand that reaches the bottom
    // downwards.
    const bool seaside = startsWith(file, "main/bg/") || startsWith(file, "selection/bg/") ||
                         startsWith(file, "playingScene/bg/bg/day/");
    if (!seaside) return {};
    if (endsWith(file, "/sky.png")) return {s, s, e, 0};
    // Must stay ahead of the next test, which this name would also match and so lose its bottom
    // overhang.
    if (file == "selection/bg/sand.png") return {s, s, 0, e};
    if (endsWith(file, "/water.png") || endsWith(file, "/sand.png")) return {s, s, 0, 0};
    return {};
}

engine::Ref<engine::Sprite> makeSprite(const std::string& file) {
    engine::Ref<engine::Sprite> sprite;
    if (!file.empty()) sprite = engine::Sprite::create(file);
    if (!sprite) return engine::Sprite::create();
    const Overhang overhang = backdropOverhang(file);
    if (overhang.any()) keepOverhangOutside(sprite.get(), overhang);
    return sprite;
}

// Applies the same overhang as makeSprite, so a swapped backdrop is measured like a newly made
// one. False means the sprite was null or the texture was not set.
bool setBackdropTexture(engine::Sprite* sprite, const std::string& file) {
    if (!sprite || !sprite->setTexture(file)) return false;
    const Overhang overhang = backdropOverhang(file);
    if (overhang.any()) keepOverhangOutside(sprite, overhang);
    return true;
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
    // Without the font the label still exists and carries its text, so later calls on it work.
    label = engine::makeRef<engine::Label>();
    label->initEmpty();
    label->setString(text);
    return label;
}

void loadSpriteSheet(const std::string& plistFile) {
    engine::Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(plistFile);
}

// Replaces only the first %d, without padding: "tutorials/%d.png" with 2 gives "tutorials/2.png".
// A pattern without %d comes back unchanged.
std::string formatNumbered(const std::string& pattern, int n) {
    std::string out = pattern;
    size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
    return out;
}

// Frames are numbered from 1 to count. A missing one is skipped, which shortens the animation by
// one delay.
engine::Ref<engine::FiniteTimeAction> frameAnimation(const std::string& pattern, int count,
                                                     float delay) {
    engine::SpriteFrameCache& cache = engine::Director::getInstance().getSpriteFrameCache();
    engine::Ref<engine::Animation> animation = engine::Animation::create(delay);
    for (int i = 1; i <= count; ++i) {
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(formatNumbered(pattern, i)))
            animation->addSpriteFrame(frame);
    }
    // With no frames at all, a plain wait of the full length keeps a surrounding sequence in time:
    // 8 frames at 0.1 s wait 0.8 s. A count of 0 or less waits one delay.
    if (animation->getFrames().empty())
        return engine::DelayTime::create(delay * static_cast<float>(count > 0 ? count : 1));
    return engine::Animate::create(animation);
}
