// Which sound is made for which file of the game: each path the game plays maps to a recipe
// that synthesises it, already levelled and ready for encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sound/clip.h"

namespace art::sound {

enum class SoundKind { Effect, Voice, Music };

// The mix: every sound belongs to one group, levelled to the group's loudness. Voices and
// feedback effects lead; sustained kitchen sounds and the clock sit a little under them; the
// hover beep, heard on every drag highlight, is soft; music plays clearly under all of them.
// Effects and voices peak at about -6 dB, so that a serve's bell and the thanks spoken with it
// stay under full scale even where their peaks meet; the sustained sounds' crackles and ticks
// are tamed so they keep their loudness under that ceiling (voices are tamed as they are made).
enum class MixGroup { Voice, Effect, Ambience, Soft, Music };

struct MixLevel {
    double rmsDb;      // the body's loudness (active RMS, near-silence left out), dB full scale
    double peakDb;     // never above this; short sharp sounds reach it before their RMS target
    double tameDb = 0; // peaks standing far above the body are first turned down by up to this
};

// The mix plan, in one place.
constexpr MixLevel mixLevel(MixGroup g) {
    switch (g) {
    case MixGroup::Voice:
        return {-16.0, -6.5};
    case MixGroup::Effect:
        return {-18.0, -6.0};
    case MixGroup::Ambience:
        return {-21.0, -6.0, 6.0};
    case MixGroup::Soft:
        return {-27.0, -12.0};
    case MixGroup::Music:
        return {-26.0, -9.0};
    }
    return {-20.0, -3.0};
}

struct Recipe {
    std::string_view path; // as the game names it, e.g. "sound/click.mp3"
    SoundKind kind;
    MixGroup group;
    Clip (*make)();
};

// nullptr when no sound is designed for the path.
const Recipe* findRecipe(std::string_view relPath);
const std::vector<Recipe>& recipes();

// The recipe's clip, levelled for its mix group.
Clip makeLevelled(const Recipe& recipe);

} // namespace art::sound
