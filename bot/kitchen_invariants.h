// What must hold in the kitchen between two gestures, whatever the player did: the plates', pans'
// and grills' empty flags follow what stands on them; everything on them is in its list and every
// list entry is in the scene; the served count stays within the level's customers; and nothing
// a gesture carried is left in the hand.
#pragma once

#include <string>
#include <vector>

class PlayingScene;

namespace autoplay {

// Every rule that is broken, one sentence each; empty when all hold.
std::vector<std::string> kitchenViolations(const PlayingScene& scene);

} // namespace autoplay
