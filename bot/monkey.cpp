// Monkey: the gesture mix.
#include "bot/monkey.h"

#include <cstdio>
#include <vector>

#include "bot/kitchen_view.h"
#include "scenes/playing/playing_interaction.h"

namespace autoplay {

namespace {

// Plays random gestures, one per call of next(), and returns a text that tells what was queued. In
// a running kitchen the bot may take the turn first; otherwise several fingers act together or a
// single finger makes one weighted random gesture. Points come from anywhere on the screen, from a
// drawn node, or from the kitchen's own sources and targets, with drawn nodes as the fallback when
// there is no kitchen. All choices draw from the one random_, so adding, dropping or reordering a
// draw changes everything that follows for the same seed.
constexpr float kWidth = 960, kHeight = 640;

// Walks the tree depth first. A hidden node takes its whole subtree with it, while a node without
// size or off the screen is only left out itself and its children are still visited.
void collectDrawn(const engine::Node* node, std::vector<const engine::Node*>& out) {
    if (!node->isVisible()) return;
    const engine::Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        const engine::Rect box = worldBox(node);
        if (box.intersectsRect({0, 0, kWidth, kHeight})) out.push_back(node);
    }
    for (const auto& child : node->getChildren())
        collectDrawn(child.get(), out);
}

std::string at(engine::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}

} // namespace

engine::Vec2 Monkey::anywhere() {
    // Values in braces are evaluated left to right, so x takes the first draw and y the second on
    // every compiler.
    return {static_cast<float>(random_.unit() * kWidth),
            static_cast<float>(random_.unit() * kHeight)};
}

engine::Vec2 Monkey::onSomething() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    std::vector<const engine::Node*> drawn;
    if (scene) collectDrawn(scene, drawn);
    // Keeps below() from being asked to choose among zero nodes. The choice below is by node, not
    // by area, so a small button is as likely as a full-screen background.
    if (drawn.empty()) return anywhere();
    const engine::Rect box = worldBox(drawn[random_.below(drawn.size())]);
    // Mostly the middle; sometimes anywhere on it, edges included.
    if (random_.below(3) == 0)
        return {box.origin.x + static_cast<float>(random_.unit()) * box.size.width,
                box.origin.y + static_cast<float>(random_.unit()) * box.size.height};
    return {box.getMidX(), box.getMidY()};
}

engine::Vec2 Monkey::kitchenSource() {
    const PlayingScene* scene = runningPlayingScene();
    if (!scene) return onSomething();
    const std::vector<const engine::Node*> sources = gestureStarts(*scene);
    if (sources.empty()) return onSomething();
    return worldCentre(sources[random_.below(sources.size())]);
}

engine::Vec2 Monkey::kitchenTarget() {
    const PlayingScene* scene = runningPlayingScene();
    if (!scene) return onSomething();
    const std::vector<const engine::Node*> targets = dropTargets(*scene);
    // Even with targets at hand, one drop in six goes anywhere, so carried items also land where
    // nothing takes them.
    if (targets.empty() || random_.below(6) == 0) return anywhere();
    // A carried item floats above the finger: aim the finger below the target.
    const engine::Vec2 centre = worldCentre(targets[random_.below(targets.size())]);
    return {centre.x, centre.y - kitchen_gesture::kRaise};
}

std::vector<engine::Vec2> Monkey::pathBetween(engine::Vec2 from, engine::Vec2 to) {
    std::vector<engine::Vec2> path{from};
    // Now and then a detour through another point on the way.
    if (random_.below(4) == 0) path.push_back(anywhere());
    path.push_back(to);
    return path;
}

// Queues one gesture on the given finger: of 100 rolls, 20 tap, 55 drag, 15 drag and cancel, 10
// press long. The text gives a drag's two ends but not a detour between them.
std::string Monkey::oneFinger(Finger& finger, bool kitchen) {
    const uint64_t roll = random_.below(100);
    if (roll < 20) {
        const engine::Vec2 p = onSomething();
        finger.tap(p, static_cast<int>(random_.below(20)));
        return "tap at " + at(p);
    }
    if (roll < 75) {
        const engine::Vec2 from = kitchen ? kitchenSource() : onSomething();
        const engine::Vec2 to = kitchen ? kitchenTarget() : onSomething();
        // One draw after the other: as two arguments of one call their order would be the
        // compiler's, and a seed would play another run under another compiler.
        const int hold = static_cast<int>(random_.below(15));
        finger.drag(pathBetween(from, to), hold);
        return "drag " + at(from) + " onto " + at(to);
    }
    if (roll < 90) {
        const engine::Vec2 from = kitchen ? kitchenSource() : onSomething();
        const engine::Vec2 to = kitchen ? kitchenTarget() : anywhere();
        finger.dragThenCancel(pathBetween(from, to));
        return "drag " + at(from) + " towards " + at(to) + ", cancelled";
    }
    const engine::Vec2 p = onSomething();
    finger.tap(p, 50 + static_cast<int>(random_.below(150)));
    return "long press at " + at(p);
}

std::string Monkey::severalFingers(bool kitchen) {
    ++severalFingers_;
    // Three fingers give 2 + 0 or 1, so two or three take part. Needs at least two in fingers_,
    // which next() checks before calling.
    const size_t count = 2 + random_.below(fingers_.size() - 1);
    std::string what = std::to_string(count) + " fingers:";
    for (size_t i = 0; i < count; ++i) {
        // Each starts a few frames apart, in any order: the first down is not always finger 1.
        Finger& finger = fingers_[i];
        finger.pause(static_cast<int>(random_.below(30)));
        what += " [" + std::to_string(i + 1) + "] " + oneFinger(finger, kitchen);
    }
    return what;
}

std::string Monkey::next() {
    const PlayingScene* kitchen = runningPlayingScene();
    // Outside a kitchen the test stops at the null pointer and draws nothing. With botShare_ at
    // 30, rolls 0 to 29 go to the bot; if it has no move, the turn is spent on a one-frame pause
    // rather than on a random gesture.
    if (kitchen && random_.below(100) < botShare_) {
        if (bot_.move(*kitchen)) return "the bot's move: " + bot_.lastMove();
        finger_.pause(1);
        return "the bot waits";
    }
    if (fingers_.size() > 1 && random_.below(100) < (kitchen ? 30u : 15u))
        return severalFingers(kitchen != nullptr);
    // Each limit is cumulative, so a gesture's share is the gap to the limit before it: drags
    // between kitchen points run from 52 to 79, 28 in 100, and waiting gets the last 5. To change
    // one share, shift all later limits too.
    const uint64_t roll = random_.below(100);
    if (roll < 20) {
        const engine::Vec2 p = anywhere();
        finger_.tap(p, static_cast<int>(random_.below(4)));
        return "tap " + at(p);
    }
    if (roll < 40) {
        const engine::Vec2 p = onSomething();
        finger_.tap(p, static_cast<int>(random_.below(4)));
        return "tap on something at " + at(p);
    }
    if (roll < 52) {
        const engine::Vec2 from = anywhere(), to = anywhere();
        const int hold = static_cast<int>(random_.below(15)); // drawn first, as above
        finger_.drag(pathBetween(from, to), hold);
        return "drag " + at(from) + " to " + at(to);
    }
    if (roll < 80) {
        const engine::Vec2 from = kitchen ? kitchenSource() : onSomething();
        const engine::Vec2 to = kitchen ? kitchenTarget() : onSomething();
        const int hold = static_cast<int>(random_.below(15)); // drawn first, as above
        finger_.drag(pathBetween(from, to), hold);
        return "drag " + at(from) + " onto " + at(to);
    }
    if (roll < 88) {
        const engine::Vec2 from = kitchen ? kitchenSource() : onSomething();
        const engine::Vec2 to = kitchen ? kitchenTarget() : anywhere();
        finger_.dragThenCancel(pathBetween(from, to));
        return "drag " + at(from) + " towards " + at(to) + ", cancelled";
    }
    if (roll < 92) {
        const engine::Vec2 p = onSomething();
        finger_.tap(p, 50 + static_cast<int>(random_.below(250)));
        return "long press at " + at(p);
    }
    if (roll < 95) {
        finger_.back();
        return "back key";
    }
    // From 10 to 309 frames.
    const int frames = 10 + static_cast<int>(random_.below(300));
    finger_.pause(frames);
    return "wait " + std::to_string(frames) + " frames";
}

} // namespace autoplay
