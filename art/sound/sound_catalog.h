// Which sound is made for which file of the game: each path the game plays maps to a recipe
// that synthesises it, already levelled and ready for encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sound/clip.h"

namespace art::sound {

enum class SoundKind { Effect, Voice, Music };

struct Recipe {
    std::string_view path; // as the game names it, e.g. "sound/click.mp3"
    SoundKind kind;
    Clip (*make)();
};

// nullptr when no sound is designed for the path.
const Recipe* findRecipe(std::string_view relPath);
const std::vector<Recipe>& recipes();

// Every sound peaks at the same level, leaving headroom for the player's mixing.
inline constexpr double kEffectPeakDb = -3.0;
inline constexpr double kMusicPeakDb = -3.0;
// Sustained sounds (frying, pouring, music) would sound far louder than a click at the same
// peak, so their body is held under these RMS ceilings; music sits lower, as it plays under
// the effects.
inline constexpr double kEffectRmsCeilingDb = -13.0;
inline constexpr double kMusicRmsCeilingDb = -17.0;

// The recipe's clip, levelled for its kind.
Clip makeLevelled(const Recipe& recipe);

} // namespace art::sound
