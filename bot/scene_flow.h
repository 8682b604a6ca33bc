// SceneFlow: walks the game's menus as a player does, by touch: accepts the privacy notice, skips
// the tutorial, presses play, waits out the loading, turns the selection's boards to a level and
// starts it, and after a level presses next or replay on the result scene.
#pragma once

#include <string>

#include "bot/finger.h"

namespace engine {
class Node;
}

namespace autoplay {

class SceneFlow {
  public:
    explicit SceneFlow(Finger& finger) : finger_(finger) {}

    enum class AfterResult { Next, Replay };
    // One step towards playing `level`, when the finger is free (nothing happens in the playing
    // scene, which is the bot's). False when the way is shut: the level is not open.
    bool update(int level, AfterResult after);
    const std::string& error() const { return error_; }

  private:
    // Taps the middle of `node` once the scene has settled, and not again for a while.
    void tapOnce(const engine::Node* node);

    Finger& finger_;
    const void* scene_ = nullptr; // the scene the waits count in
    int framesInScene_ = 0;
    int framesSinceTap_ = 0;
    std::string error_;
};

} // namespace autoplay
