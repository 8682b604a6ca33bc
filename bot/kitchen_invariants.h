// What must hold in the kitchen, whatever the player did with however many fingers: the plates',
// pans' and grills' empty flags follow what stands on them; everything on them is in its list and
// every list entry is in the scene; the served count stays within the level's customers; no item
// stands loose in the kitchen unless the gesture in progress holds it; and between two gestures
// nothing is left in the hand, nothing highlighted. In every scene, nothing is paused while the
// scene runs and no finger is down.
#pragma once

#include <string>
#include <vector>

class PlayingScene;

namespace engine {
class Scene;
}

namespace autoplay {

// Every rule that is broken between two gestures, one sentence each; empty when all hold.
std::vector<std::string> kitchenViolations(const PlayingScene& scene);
// The rules that hold while a gesture is in progress too: what stands on plates, pans and grills,
// the lists, the served count, and no loose or paused item but what the gesture carries.
std::vector<std::string> kitchenViolationsDuringGesture(const PlayingScene& scene);
// With no finger down: the engine is not paused, and no node of the running scene is.
std::vector<std::string> pauseViolations(const engine::Scene* running);

} // namespace autoplay
